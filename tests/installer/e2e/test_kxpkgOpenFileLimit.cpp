// The installer under a low limit of open files, set by prlimit before it starts: a package of many
// files installs whole as long as the program itself can run, and where it cannot, start-up ends
// with 1 saying which file or folder lacked a descriptor, and leaves nothing behind.
#include <csignal>
#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "kxE2ETest.h"

namespace {

class OpenFileLimit : public kxE2ETest {
 protected:
  void SetUp() override {
    kxE2ETest::SetUp();
    for (int i = 0; i < kFiles; ++i) addFile(folderOf(i), name(i), bytes(i));
  }
  // Runs the installer with at most limit descriptors.
  void limitTo(int limit) {
    runner_ = {"/usr/bin/prlimit", "--nofile=" + std::to_string(limit) + ":" + std::to_string(limit)};
  }
  static std::string folderOf(int i) { return i % 3 == 0 ? "" : i % 3 == 1 ? "data" : "lib/deep"; }
  static std::string name(int i) { return "f" + std::to_string(i) + ".txt"; }
  static std::string bytes(int i) { return std::string(500 + i * 37, static_cast<char>('a' + i % 26)); }
  std::string installed(int i) const {
    const std::string folder = folderOf(i);
    return appDir() + (folder.empty() ? "" : "/" + folder) + "/" + name(i);
  }
  // The names left in the temporary folder and the hidden temporaries beside the installed files.
  std::vector<std::string> leftovers() const {
    std::vector<std::string> left = kxTest_names(tree_.path("tmp"));
    for (const char* folder : {"", "/data", "/lib/deep"}) {
      if (!kxInstallerTest_exists(appDir() + folder)) continue;
      for (const std::string& entry : kxTest_names(appDir() + folder)) {
        if (entry.rfind(".kxpkg-", 0) == 0) left.push_back(appDir() + folder + "/" + entry);
      }
    }
    return left;
  }

  // Starts the installer at each limit from kLowest on, calling ended() for each that does not
  // show its window, until one does; that limit, 0 when none did.
  int startUpToTheWindow(const std::function<void()>& ended) {
    for (int limit = kLowest; limit < kHighest; ++limit) {
      SCOPED_TRACE("limit " + std::to_string(limit));
      limitTo(limit);
      EXPECT_TRUE(startWithErrorsApart({}));
      // A program that ends stops the wait at once.
      if (waitForLog("kxpkg: first frame")) return limit;
      ended();
    }
    return 0;
  }
  // The lowest limit the program's own code runs at (below it the loader fails), and one it shows
  // its window at.
  static constexpr int kLowest = 6;
  static constexpr int kHighest = 24;
  // Enough files that batches matter at every limit below: at 64 the program has room for a few.
  static constexpr int kFiles = 90;
};

TEST_F(OpenFileLimit, AtSixteenThirtyTwoAndSixtyFourEveryFileIsInstalled) {
  for (const int limit : {16, 32, 64}) {
    SCOPED_TRACE("limit " + std::to_string(limit));
    limitTo(limit);
    installWithNextNextClose();
    if (HasFatalFailure()) return;
    for (int i = 0; i < kFiles; ++i) EXPECT_EQ(bytes(i), kxInstallerTest_read(installed(i))) << installed(i);
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
    std::filesystem::remove_all(appDir());
    std::filesystem::remove_all(home_ + "/.Demo2");
  }
}

// Too few descriptors for the program's own files, at each limit from one where the program's
// code runs up to the first that shows the window: it says which file or folder could not be
// opened and why, on standard error and in the log, and ends with 1, its private folders gone with
// it.
TEST_F(OpenFileLimit, WhereNothingCanWorkStartUpEndsWithOneNamingWhatLackedADescriptorAndLeavesNothing) {
  const std::regex named("(.*: )(/[^:]*): Too many open files\n");
  std::set<std::string> failures;
  const int shown = startUpToTheWindow([&] {
    EXPECT_EQ(1, waitForExit()) << log();
    const std::string said = errors();
    std::smatch line;
    ASSERT_TRUE(std::regex_search(said, line, named)) << said;
    failures.insert(line[1]);
    const std::string what = line[2];
    EXPECT_TRUE(what == tree_.path("kxpkg") || what.rfind(tree_.path("tmp"), 0) == 0) << what;
    EXPECT_NE(log().find("kxog: " + line.str()), std::string::npos) << log();
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
    EXPECT_FALSE(kxInstallerTest_exists(appDir()));
  });
  EXPECT_GT(shown, 0);
  EXPECT_EQ(failures.size(), 3u) << "the package, the resource folder and a resource file";
}

// At the lowest limit that shows the window the program has used up its descriptors: a signal
// still ends it with its private folders and their contents.
TEST_F(OpenFileLimit, AtTheLowestLimitThatShowsTheWindowASignalLeavesNothing) {
  for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(number);
    ASSERT_GT(startUpToTheWindow([] {}), 0);
    ASSERT_EQ(kill(program_.pid(), number), 0);
    EXPECT_EQ(-1, waitForExit()) << log();
    EXPECT_EQ(program_.endingSignal(), number);
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
  }
}

}  // namespace
