// Feeds arbitrary bytes to the WAV reader as sounds are loaded: from a file into an OpenAL buffer
// (openal-soft's "null" backend, so no sound device is needed).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kxAudioBuffer.h"
#include "kxAudioManager.h"
#include "kxaudio.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("ALSOFT_DRIVERS", "null", 1);
  kxaudioClassInit();
  kxAudioManager_init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "fuzz_wav_" + std::to_string(getpid()) + ".wav";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  kxOOP_release(kxAudioBuffer_load(path.c_str()));
  std::remove(path.c_str());
  return 0;
}
