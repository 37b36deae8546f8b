/*
 * Compares OpenAL's listener, read directly, with the module's kxAudioListener. SetUp writes
 * distinctive values into OpenAL, so a test can tell whether the module sent anything. The tests
 * expect values to reach OpenAL only when kxAudioManager_update runs, and only while a listener is
 * current. TearDown releases the test's listener and restores a fresh context's values, so later
 * output tests are unaffected.
 */
#include <AL/al.h>
#include <gtest/gtest.h>

#include <vector>

#include "kxAudioListener.h"
#include "kxAudioManager.h"
#include "kxTestAudio.h"

namespace {

// OpenAL's listener as a flat list: gain, forward, up, velocity, position.
std::vector<float> openALListener() {
  // AL_ORIENTATION is six floats: the forward vector, then the up vector.
  ALfloat gain = 0, orientation[6] = {}, velocity[3] = {}, position[3] = {};
  alGetListenerf(AL_GAIN, &gain);
  alGetListenerfv(AL_ORIENTATION, orientation);
  alGetListenerfv(AL_VELOCITY, velocity);
  alGetListenerfv(AL_POSITION, position);
  std::vector<float> all{gain};
  all.insert(all.end(), orientation, orientation + 6);
  all.insert(all.end(), velocity, velocity + 3);
  all.insert(all.end(), position, position + 3);
  return all;
}

// Puts values into OpenAL's listener directly, bypassing the module.
void setOpenALListener(float gain, const std::vector<float>& orientation, const std::vector<float>& velocity,
                       const std::vector<float>& position) {
  alListenerf(AL_GAIN, gain);
  alListenerfv(AL_ORIENTATION, orientation.data());
  alListenerfv(AL_VELOCITY, velocity.data());
  alListenerfv(AL_POSITION, position.data());
}

// SetUp's values in openALListener's order: gain 0.5, forward (0,0,-1), up (1,0,0), velocity
// (2,2,2), position (3,3,3).
const std::vector<float> kOdd{0.5f, 0, 0, -1, 1, 0, 0, 2, 2, 2, 3, 3, 3};
// A new listener is expected to send gain 1, forward (1,0,0), up (0,1,0), and zero velocity and
// position.
const std::vector<float> kDefaults{1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};

class AudioListener : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kxTestAudio::ready());
    setOpenALListener(0.5f, {0, 0, -1, 1, 0, 0}, {2, 2, 2}, {3, 3, 3});
  }
  // Leaves OpenAL's listener as a fresh context has it, for the tests that listen to the output.
  void TearDown() override {
    kxOOP_release(listener);
    setOpenALListener(1, {0, 0, -1, 0, 1, 0}, {0, 0, 0}, {0, 0, 0});
  }
  // Tests that release it themselves reset it to null, so TearDown does not release it a second
  // time.
  kxAudioListener* listener = nullptr;
};

TEST_F(AudioListener, UpdateWithoutListenerChangesNothing) {
  ASSERT_EQ(kxAudioListener_getInstance(), nullptr);
  kxAudioManager_update();
  EXPECT_EQ(openALListener(), kOdd);
}

TEST_F(AudioListener, NewListenerSendsItsDefaultsOnUpdate) {
  listener = kxAudioListener_ctor(nullptr, true);
  EXPECT_EQ(kxAudioListener_getInstance(), listener);
  EXPECT_EQ(openALListener(), kOdd) << "creating a listener sends nothing";
  kxAudioManager_update();
  EXPECT_EQ(openALListener(), kDefaults);
}

TEST_F(AudioListener, ValuesReachOpenALOnlyOnUpdate) {
  listener = kxAudioListener_ctor(nullptr, true);
  const kxVector3 position{1, 2, 3}, velocity{-1, 0, 1}, forward{0, 0, 1}, up{0, -1, 0};
  kxAudioListener_setGain(listener, 0.25);
  kxAudioListener_setPosition(listener, &position);
  kxAudioListener_setVelocity(listener, &velocity);
  kxAudioListener_setOrientationForward(listener, &forward);
  kxAudioListener_setOrientationUp(listener, &up);
  EXPECT_EQ(kxAudioListener_getGain(listener), 0.25);
  EXPECT_EQ(kxAudioListener_getPosition(listener)->z, 3);
  EXPECT_EQ(openALListener(), kOdd);
  kxAudioManager_update();
  // Expected: gain 0.25, forward (0,0,1), up (0,-1,0), velocity (-1,0,1), position (1,2,3), in
  // that order.
  EXPECT_EQ(openALListener(), (std::vector<float>{0.25f, 0, 0, 1, 0, -1, 0, -1, 0, 1, 1, 2, 3}));
}

// Releasing the newest listener leaves no current one, even while the older one still exists.
TEST_F(AudioListener, NewestIsCurrentAndDestroyingItLeavesNone) {
  kxAudioListener* first = kxAudioListener_ctor(nullptr, true);
  listener = kxAudioListener_ctor(nullptr, true);
  EXPECT_EQ(kxAudioListener_getInstance(), listener);
  kxOOP_release(listener);
  listener = nullptr;
  EXPECT_EQ(kxAudioListener_getInstance(), nullptr);
  kxOOP_release(first);
  EXPECT_EQ(kxAudioListener_getInstance(), nullptr);
}

}  // namespace
