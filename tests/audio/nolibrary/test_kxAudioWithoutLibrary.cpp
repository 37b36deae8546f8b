// The audio module loads OpenAL when sound is first used. Where the library cannot be loaded, or
// lacks a function the module calls, sound is off as without a device and one line of the log
// names the library. This program does not link OpenAL: each case runs in a child process whose
// dynamic loader finds a stand-in library first, through LD_LIBRARY_PATH.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "../kxTestSilentAudio.h"
#include "kxLc.h"
#include "kxTestTempTree.h"

namespace {

// How many lines of the file hold the text.
int linesHolding(const std::string& path, const std::string& text) {
  std::ifstream in(path);
  int count = 0;
  for (std::string line; std::getline(in, line);) count += line.find(text) != std::string::npos;
  return count;
}

// Runs the silent-audio checks where the loader finds the folder's libopenal.so.1 first, and
// expects the log to name the library once with the text logged.
void expectSilentWith(const std::string& folder, const std::string& logged) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child process is started afresh with this environment, so its loader sees the folder.
  const char* before = std::getenv("LD_LIBRARY_PATH");
  const std::string kept = before ? before : "";
  setenv("LD_LIBRARY_PATH", folder.c_str(), 1);
  EXPECT_EXIT(
      {
        int failures = 0;
        {
          const kxTestTempTree folder;
          const std::string log = folder.path("audio.log");
          kxLc_openLogFile(log.c_str());
          failures = kxTestSilentAudio_failures();
          kxLc_closeLogFile();
          if (linesHolding(log, logged) != 1) {
            std::ifstream in(log);
            std::stringstream text;
            text << in.rdbuf();
            std::fprintf(stderr, "failed: the log names the library once with \"%s\":\n%s", logged.c_str(),
                         text.str().c_str());
            failures++;
          }
        }
        std::exit(failures);
      },
      testing::ExitedWithCode(0), "");
  if (before) {
    setenv("LD_LIBRARY_PATH", kept.c_str(), 1);
  } else {
    unsetenv("LD_LIBRARY_PATH");
  }
}

TEST(AudioWithoutLibrary, AFileThatIsNoLibraryLeavesSoundOff) {
  expectSilentWith(KX_TEST_NOT_OPENAL_DIR, "kxaudio -> cannot load libopenal.so.1 (");
}

TEST(AudioWithoutLibrary, ALibraryLackingAFunctionLeavesSoundOff) {
  expectSilentWith(KX_TEST_STUB_OPENAL_DIR, "kxaudio -> libopenal.so.1 lacks alGenBuffers: sound is off");
}

}  // namespace
