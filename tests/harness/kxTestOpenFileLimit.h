// A window program started under low limits of open files (set by prlimit before it starts), at
// each limit from the lowest its own code runs at up to the first that shows its window: at each
// it either shows the window exactly as it does without a limit, or ends with 1 saying on
// standard error, and in its log, what it could not open with "Too many open files", its
// temporary folder left empty. Never a window without its text, never a wrong cause.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "kxE2E.h"
#include "kxTestTempTree.h"

struct kxTestWindowProgram {
  std::string executable;
  // The line it prints once its first frame is on the screen, and its window's title.
  std::string ready, title;
};

// The lowest limit the program's own code runs at: below it the loader cannot map its libraries.
inline constexpr int kxTestOpenFileLimit_Lowest = 6;
// A limit every program of the project shows its window at.
inline constexpr int kxTestOpenFileLimit_Highest = 24;

// Starts the program, under limit descriptors when it is not 0, with its temporaries in a folder
// of its own (TMPDIR) and standard error kept apart; the folder for temporaries.
inline std::string kxTestOpenFileLimit_start(kxE2EProgram& program, const kxTestWindowProgram& what, int limit) {
  EXPECT_TRUE(program.makeFolder());
  const std::string temporaries = program.folder() + "/tmp";
  std::filesystem::create_directories(temporaries);
  kxE2EProgram::Options options;
  options.env = {"TMPDIR=" + temporaries};
  options.errors = program.folder() + "/errors.txt";
  std::string executable = what.executable;
  if (limit > 0) {
    options.args = {"--nofile=" + std::to_string(limit) + ":" + std::to_string(limit), what.executable};
    executable = "/usr/bin/prlimit";
  }
  EXPECT_TRUE(program.start(executable, options));
  return temporaries;
}

// How many pixels of two shots differ; every pixel when their sizes do.
inline int kxTestOpenFileLimit_differing(const kxE2EShot& a, const kxE2EShot& b) {
  if (a.width() != b.width() || a.height() != b.height()) return std::max(a.width() * a.height(), 1);
  int differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) differing += a.at(x, y) == b.at(x, y) ? 0 : 1;
  }
  return differing;
}

// The program's window without a limit, once its first frame is shown; the pointer waits away
// from where windows open, as for every start of the test.
inline testing::AssertionResult kxTestOpenFileLimit_reference(const kxTestWindowProgram& what, kxE2EShot* shot) {
  if (kxE2E_run({"xdotool", "mousemove", "1200", "1000"}) != 0) return testing::AssertionFailure() << "no pointer";
  kxE2EProgram program;
  kxTestOpenFileLimit_start(program, what, 0);
  testing::AssertionResult shown = program.waitFor(what.ready);
  if (shown) shown = program.findWindow(what.title);
  if (shown) shown = program.screenshot(".unlimited", shot);
  return shown;
}

// Starts the program at each limit from the lowest on until one shows its window, which must be
// the reference's pixels; every limit before it must end the program with 1 and the line. The
// limit that showed the window, 0 when none did.
inline int kxTestOpenFileLimit_startUpToTheWindow(const kxTestWindowProgram& what, const kxE2EShot& reference) {
  const std::regex named("kestrix: cannot open ([^\n]+): Too many open files\n");
  for (int limit = kxTestOpenFileLimit_Lowest; limit < kxTestOpenFileLimit_Highest; ++limit) {
    SCOPED_TRACE("limit " + std::to_string(limit));
    kxE2EProgram program;
    const std::string temporaries = kxTestOpenFileLimit_start(program, what, limit);
    // A program that ends stops the wait at once.
    if (program.waitFor(what.ready)) {
      EXPECT_TRUE(program.findWindow(what.title));
      kxE2EShot last;
      EXPECT_TRUE(program.waitForShot(
          [&](const kxE2EShot& shot) { return kxTestOpenFileLimit_differing(shot, reference) == 0; },
          "the window as it is without a limit", ".limit" + std::to_string(limit), &last))
          << kxTestOpenFileLimit_differing(last, reference) << " pixels differ";
      return limit;
    }
    EXPECT_EQ(program.waitForExit(), 1) << program.errors();
    const std::string said = program.errors();
    std::smatch line;
    EXPECT_TRUE(std::regex_search(said, line, named)) << said;
    if (!line.empty()) {
      EXPECT_NE(program.output().find("kxog: " + line.str()), std::string::npos) << program.output();
    }
    EXPECT_EQ(kxTest_names(temporaries), std::vector<std::string>{});
  }
  return 0;
}
