// What a program sees of the audio module when sound is off: init fails at each try, no sound
// loads, the listener's update records the failed call, and pause and resume do nothing. The
// manager's lifecycle is for good, so the checks run in a child process of their own.
#pragma once

#include <cstdio>
#include <string>

#include "kxAudioListener.h"
#include "kxAudioManager.h"
#include "kxAudioSource.h"
#include "kxTestTempTree.h"
#include "kxTestWav.h"
#include "kxal.h"
#include "kxaudio.h"

// Runs the checks and returns how many failed, each named on standard error.
inline int kxTestSilentAudio_failures() {
  int failures = 0;
  auto check = [&](bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "failed: %s\n", what);
    failures++;
  };
  kxaudioClassInit();
  check(!kxAudioManager_init(), "init reports failure");
  check(!kxAudioManager_init(), "a second try fails the same way");
  check(kxAudioManager_getSources() != nullptr, "the set exists");
  {
    const kxTestTempTree folder;
    const std::string path = folder.path("silence.wav");
    kxTestWav::write(path, kxTestWav::wav({}, kxTestWav::silence(100)));
    check(kxAudioSource_load(path.c_str()) == nullptr, "no source without a device");
  }
  kxAudioListener* listener = kxAudioListener_ctor(nullptr, true);
  kxAudioManager_update();
  check(__al_error_code == AL_INVALID_OPERATION, "the failed call is recorded");
  kxAudioManager_pause();
  kxAudioManager_resume();
  kxOOP_release(listener);
  return failures;
}
