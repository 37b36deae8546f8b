// OpenAL for the tests without sound hardware: openal-soft's "wave" backend, configured for this
// process by a config file in a private folder (ALSOFT_CONF), writes the mixed output as 16-bit
// mono at 44100 Hz into a WAV file that a test can read while it grows. The device is opened once
// per process, through kxAudioManager_init.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "kxAudioManager.h"
#include "kxTestWav.h"
#include "kxaudio.h"

class kxTestAudio {
 public:
  static constexpr int kRate = 44100;

  // True once the manager runs on the wave backend.
  static bool ready() { return instance().ready_; }
  // The wave backend's output file.
  static const std::string& output() { return instance().output_; }
  // A private folder for the test's own files, removed at exit.
  static const std::string& folder() { return instance().folder_; }

  ~kxTestAudio() {
    if (ready_) kxAudioManager_cleanup();
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }

 private:
  kxTestAudio() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kxaudio-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    folder_ = pattern;
    output_ = folder_ + "/out.wav";
    const std::string config = folder_ + "/alsoft.conf";
    kxTestWav::write(config, "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\nfrequency = " +
                                 std::to_string(kRate) + "\n[wave]\nfile = " + output_ + "\n");
    setenv("ALSOFT_CONF", config.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    kxaudioClassInit();
    ready_ = kxAudioManager_init();
  }
  static kxTestAudio& instance() {
    static kxTestAudio audio;
    return audio;
  }

  std::string folder_;
  std::string output_;
  bool ready_ = false;
};
