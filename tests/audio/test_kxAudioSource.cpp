/*
 * Each test gets a kxAudioSource loaded from a silent file. Setters are expected to reach OpenAL
 * at once, unlike the listener's values. The manager's active set is expected to track play, pause
 * and stop. The shared kxAudioBuffer is expected to be reference counted, so its OpenAL buffer
 * lives exactly as long as some source holds it. Leaks of OpenAL source names are caught by
 * probing the next free name.
 */
#include <AL/al.h>
#include <gtest/gtest.h>

#include <string>

#include "kxAudioBuffer.h"
#include "kxAudioManager.h"
#include "kxAudioSource.h"
#include "kxPtrSet.h"
#include "kxTestAudio.h"

namespace {

class AudioSource : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kxTestAudio::ready());
    // Silent, so that no test but the tone's puts sound into the output.
    const std::string path = kxTestAudio::folder() + "/silence.wav";
    // 16000 bytes of 16-bit mono at 8000 Hz is 8000 samples, one second of silence.
    kxTestWav::write(path, kxTestWav::wav({1, 1, 8000, 16, ""}, kxTestWav::silence(16000)));
    source = kxAudioSource_load(path.c_str());
    ASSERT_NE(source, nullptr);
  }
  void TearDown() override { kxOOP_release(source); }

  // A source counts as active while the manager's source set holds it.
  static bool active(kxAudioSource* s) { return kxSet_find(kxAudioManager_getSources(), s) != nullptr; }
  static kxInt32 activeCount() { return kxContainer_getSize(kxAudioManager_getSources()); }

  kxAudioSource* source = nullptr;
};

TEST_F(AudioSource, StartsWithItsDefaults) {
  EXPECT_EQ(kxAudioSource_getGain(source), 1.0);
  EXPECT_EQ(kxAudioSource_getPitch(source), 1.0);
  EXPECT_FALSE(kxAudioSource_isLooped(source));
  const kxVector3* p = kxAudioSource_getPosition(source);
  const kxVector3* v = kxAudioSource_getVelocity(source);
  EXPECT_EQ((std::vector<double>{p->x, p->y, p->z, v->x, v->y, v->z}), std::vector<double>(6, 0.0));
  EXPECT_EQ(kxAudioSource_getState(source), kxAudioSource_Initial);
  // The test expects a newly loaded source to start with no references, while it holds the only
  // one on its buffer.
  EXPECT_EQ(source->refCount, 0u);
  ASSERT_NE(source->buffer, nullptr);
  EXPECT_EQ(source->buffer->refCount, 1u) << "the source holds the buffer's only reference";
  ALint attached = 0;
  alGetSourcei(source->alSource, AL_BUFFER, &attached);
  EXPECT_EQ(static_cast<kxUInt32>(attached), source->buffer->alBuffer);
}

TEST_F(AudioSource, SettersReachOpenAL) {
  const kxVector3 position{1, -2, 3};
  const kxVector3 velocity{0.5, 0, -4};
  kxAudioSource_setPosition(source, &position);
  kxAudioSource_setVelocity(source, &velocity);
  kxAudioSource_setGain(source, 0.25);
  kxAudioSource_setPitch(source, 1.5);
  kxAudioSource_setLooped(source, true);
  ALfloat p[3], v[3], gain = 0, pitch = 0;
  ALint looping = 0;
  alGetSourcefv(source->alSource, AL_POSITION, p);
  alGetSourcefv(source->alSource, AL_VELOCITY, v);
  alGetSourcef(source->alSource, AL_GAIN, &gain);
  alGetSourcef(source->alSource, AL_PITCH, &pitch);
  alGetSourcei(source->alSource, AL_LOOPING, &looping);
  EXPECT_EQ((std::vector<float>{p[0], p[1], p[2], v[0], v[1], v[2]}), (std::vector<float>{1, -2, 3, 0.5f, 0, -4}));
  EXPECT_EQ(gain, 0.25f);
  EXPECT_EQ(pitch, 1.5f);
  EXPECT_EQ(looping, AL_TRUE);
  EXPECT_EQ(kxAudioSource_getPosition(source)->y, -2);
  EXPECT_TRUE(kxAudioSource_isLooped(source));
}

TEST_F(AudioSource, ChangingTheVectorInPlaceDoesNotReachOpenAL) {
  // The getter returns the source's stored vector; writing through it changes only the module's
  // copy, and OpenAL keeps its 0.
  kxAudioSource_getPosition(source)->x = 7;
  ALfloat p[3];
  alGetSourcefv(source->alSource, AL_POSITION, p);
  EXPECT_EQ(p[0], 0.0f);
}

TEST_F(AudioSource, ActiveSetFollowsPlayStopAndPause) {
  kxAudioSource_setLooped(source, true);  // keeps playing whatever the test's pace
  const kxInt32 before = activeCount();
  kxAudioSource_play(source);
  // A second play is expected not to add a duplicate, so the count rises by one.
  kxAudioSource_play(source);
  EXPECT_EQ(activeCount(), before + 1);
  EXPECT_EQ(kxAudioSource_getState(source), kxAudioSource_Playing);
  kxAudioSource_pause(source);
  EXPECT_TRUE(active(source));
  EXPECT_EQ(kxAudioSource_getState(source), kxAudioSource_Paused);
  kxAudioSource_resume(source);
  EXPECT_EQ(kxAudioSource_getState(source), kxAudioSource_Playing);
  // goToStart is expected to rewind to Initial even from Playing.
  kxAudioSource_goToStart(source);
  EXPECT_EQ(kxAudioSource_getState(source), kxAudioSource_Initial);
  kxAudioSource_play(source);
  kxAudioSource_stop(source);
  EXPECT_FALSE(active(source));
  EXPECT_EQ(kxAudioSource_getState(source), kxAudioSource_Stopped);
  kxAudioSource_resume(source);
  EXPECT_EQ(kxAudioSource_getState(source), kxAudioSource_Stopped) << "resume plays only a paused source";
}

TEST_F(AudioSource, ManagerPausesAndResumesActiveSources) {
  kxAudioSource_setLooped(source, true);
  kxAudioSource_play(source);
  kxAudioManager_pause();
  EXPECT_EQ(kxAudioSource_getState(source), kxAudioSource_Paused);
  kxAudioManager_resume();
  EXPECT_EQ(kxAudioSource_getState(source), kxAudioSource_Playing);
  kxAudioSource_stop(source);
}

TEST_F(AudioSource, DestroyingTheOnlySourceDeletesTheBuffer) {
  kxAudioSource_play(source);
  const ALuint buffer = source->buffer->alBuffer;
  const ALuint name = source->alSource;
  EXPECT_TRUE(alIsBuffer(buffer));
  kxOOP_release(source);
  // The pointer is only used as a key here; it is no longer dereferenced.
  EXPECT_FALSE(kxSet_find(kxAudioManager_getSources(), source));
  source = nullptr;
  EXPECT_FALSE(alIsBuffer(buffer));
  EXPECT_FALSE(alIsSource(name));
}

TEST_F(AudioSource, BufferSharedBySourcesLivesUntilTheLastGoes) {
  // The second source starts empty and is attached to the same buffer under its own OpenAL source
  // name, which should add a reference to the buffer.
  kxAudioSource* second = kxAudioSource_ctor(nullptr, true);
  ALuint name = 0;
  alGenSources(1, &name);
  kxAudioSource_attach(second, source->buffer, name);
  const ALuint buffer = source->buffer->alBuffer;
  kxOOP_release(source);
  source = nullptr;
  EXPECT_TRUE(alIsBuffer(buffer));
  kxOOP_release(second);
  EXPECT_FALSE(alIsBuffer(buffer));
}

TEST_F(AudioSource, BadFilesGiveNoSource) {
  const std::string path = kxTestAudio::folder() + "/three.wav";
  kxTestWav::write(path, kxTestWav::wav({1, 3, 8000, 16, ""}, kxTestWav::silence(600)));
  // Probing the next free source name before and after the failed loads shows whether any failure
  // generated a source and failed to delete it.
  ALuint probe = 0;
  alGenSources(1, &probe);
  alDeleteSources(1, &probe);
  EXPECT_EQ(kxAudioSource_load(path.c_str()), nullptr);
  EXPECT_EQ(kxAudioSource_load((kxTestAudio::folder() + "/none.wav").c_str()), nullptr);
  EXPECT_EQ(kxAudioSource_loadf(nullptr), nullptr);
  ALuint next = 0;
  alGenSources(1, &next);
  alDeleteSources(1, &next);
  EXPECT_EQ(next, probe) << "no OpenAL source is left behind";
}

}  // namespace
