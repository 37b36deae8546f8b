#include <AL/al.h>
#include <AL/alc.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "kxAudioListener.h"
#include "kxAudioManager.h"
#include "kxAudioSource.h"
#include "kxTestAudio.h"
#include "kxTestHangLimit.h"
#include "kxTestSilentAudio.h"
#include "kxal.h"

namespace {

using Clock = std::chrono::steady_clock;

// Reports a failed check of a child process on its standard error and marks the exit code.
int failures = 0;
void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "failed: %s\n", what);
    failures++;
  }
}

// The manager's lifecycle ends for good with cleanup, so each scenario runs in a process of its
// own (gtest re-runs this program for the one test).
class AudioManagerLifecycle : public testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(AudioManagerLifecycle, InitOpensOnceAndCleanupIsForGood) {
  EXPECT_EXIT(
      {
        setenv("ALSOFT_DRIVERS", "null", 1);
        kxaudioClassInit();
        check(kxAudioManager_getSources() == nullptr, "no set before init");
        check(kxAudioManager_init(), "first init");
        ALCcontext* context = alcGetCurrentContext();
        check(context != nullptr && kxAudioManager_getSources() != nullptr, "a current context and a set");
        check(kxAudioManager_init() && alcGetCurrentContext() == context, "second init keeps the first context");
        kxAudioManager_cleanup();
        check(kxAudioManager_getSources() == nullptr && alcGetCurrentContext() == nullptr, "cleanup closes all");
        check(!kxAudioManager_init() && alcGetCurrentContext() == nullptr, "init after cleanup stays off");
        std::exit(failures);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(AudioManagerLifecycle, WithoutADeviceTheProgramGoesOnSilently) {
  EXPECT_EXIT(
      {
        setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
        std::exit(kxTestSilentAudio_failures());
      },
      testing::ExitedWithCode(0), "");
}

// A run of sound in the output: where it starts and ends, in samples.
struct SoundRun {
  size_t begin, end;
};

// The first run of samples louder than threshold at or after from, once at least 10 ms of quiet
// follow it (the output may still be growing); nothing before that.
std::optional<SoundRun> finishedRun(const std::vector<int16_t>& s, size_t from, int threshold) {
  size_t begin = from;
  while (begin < s.size() && std::abs(s[begin]) < threshold) begin++;
  if (begin == s.size()) return std::nullopt;
  const size_t quiet = kxTestAudio::kRate / 100;
  size_t last = begin;
  for (size_t i = begin; i < s.size(); i++) {
    if (std::abs(s[i]) >= threshold) last = i;
    if (i - last >= quiet) return SoundRun{begin, last + 1};
  }
  return std::nullopt;
}

// The frequency of the run from its rising zero crossings, interpolated between samples.
double frequencyOf(const std::vector<int16_t>& s, SoundRun run) {
  std::vector<double> crossings;
  for (size_t i = run.begin + 1; i < run.end; i++) {
    if (s[i - 1] < 0 && s[i] >= 0) crossings.push_back(static_cast<double>(i - 1) + s[i - 1] / double(s[i - 1] - s[i]));
  }
  if (crossings.size() < 2) return 0;
  return (crossings.size() - 1) * kxTestAudio::kRate / (crossings.back() - crossings.front());
}

// Waits for condition, checking every few milliseconds, until the deadline.
template <class F>
bool pollUntil(F condition, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (!condition()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST(AudioOutput, ToneComesOutOfTheWaveBackend) {
  ASSERT_TRUE(kxTestAudio::ready());
  alListenerf(AL_GAIN, 1);
  const std::string path = kxTestAudio::folder() + "/tone.wav";
  const double seconds = 0.1;
  kxTestWav::write(path, kxTestWav::wav({1, 1, kxTestAudio::kRate, 16, ""},
                                        kxTestWav::tone(440, kxTestAudio::kRate, seconds, 12000)));
  kxAudioSource* source = kxAudioSource_load(path.c_str());
  ASSERT_NE(source, nullptr);

  // Everything in the file now was mixed before the tone started.
  const size_t from = kxTestWav::samplesOf(kxTestWav::read(kxTestAudio::output())).size();
  kxAudioSource_play(source);
  EXPECT_TRUE(pollUntil([&] { return kxAudioSource_getState(source) == kxAudioSource_Stopped; }, kxTestHangLimit));
  std::vector<int16_t> samples;
  std::optional<SoundRun> run;
  // The backend writes the output in blocks: wait until the tone and some quiet after it are out.
  EXPECT_TRUE(pollUntil(
      [&] {
        samples = kxTestWav::samplesOf(kxTestWav::read(kxTestAudio::output()));
        run = finishedRun(samples, from, 1000);
        return run.has_value();
      },
      kxTestHangLimit));
  kxOOP_release(source);
  ASSERT_TRUE(run.has_value());
  const double length = double(run->end - run->begin) / kxTestAudio::kRate;
  EXPECT_NEAR(length, seconds, 0.01);
  EXPECT_NEAR(frequencyOf(samples, *run), 440, 2);
  int peak = 0;
  for (size_t i = run->begin; i < run->end; i++) peak = std::max(peak, std::abs(int(samples[i])));
  EXPECT_GT(peak, 6000);
}

}  // namespace
