// A program's private temporary folder (the clipboard's store lies there) over a killed run: the
// next run of the user removes what the killed one left, so that while it lives its own folder is
// the only one, and it leaves none when it ends, also when a signal ends it. The temporary folder,
// as TMPDIR names it (kxTestTempFolders.h): an unusable one ends a demo with 1 and one line on
// standard error naming it, before anything is made; a usable one (an empty TMPDIR stands for
// unset) holds the private folder and nothing goes elsewhere; copy and paste work in a folder of
// 1,038 bytes. A lock a neighbour holds on the temporary folder changes none of that.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kxE2E.h"
#include "kxTestDeepChain.h"
#include "kxTestFolderLock.h"
#include "kxTestTempFolders.h"
#include "kxTestTempTree.h"

namespace {

// The names of the private folders ("kx-" and six letters or digits) in the folder.
std::vector<std::string> privateFolders(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.size() == 9 && name.rfind("kx-", 0) == 0 && entry.is_directory()) found.push_back(name);
  }
  return found;
}

TEST(PrivateTemporaryFolder, AfterAKilledRunTheNextRunsFolderIsTheOnlyOneWhileItLives) {
  kxE2EProgram killed, next;
  ASSERT_TRUE(killed.makeFolder());
  const std::string temp = killed.folder() + "/tmp";
  ASSERT_EQ(mkdir(temp.c_str(), 0700), 0);
  kxE2EProgram::Options options;
  options.folder = killed.folder();
  options.env = {"TMPDIR=" + temp, "TEMP", "TMP"};
  options.output = killed.folder() + "/killed.txt";
  ASSERT_TRUE(killed.start(KX_SWATCH_DEMO_EXE, options));
  ASSERT_TRUE(killed.waitFor("ready"));
  const std::vector<std::string> left = privateFolders(temp);
  ASSERT_EQ(left.size(), 1u);
  ASSERT_EQ(kill(killed.pid(), SIGKILL), 0);
  EXPECT_EQ(killed.waitForExit(), -1);
  ASSERT_EQ(privateFolders(temp), left) << "a killed run cannot remove its folder";

  options.output = killed.folder() + "/next.txt";
  ASSERT_TRUE(next.start(KX_SWATCH_DEMO_EXE, options));
  ASSERT_TRUE(next.waitFor("ready"));
  const std::vector<std::string> living = privateFolders(temp);
  EXPECT_EQ(living.size(), 1u);
  EXPECT_NE(living, left);
  ASSERT_TRUE(next.findWindow("Kestrix swatch"));
  ASSERT_TRUE(next.closeWindow());
  EXPECT_EQ(next.waitForExit(), 0) << next.output();
  EXPECT_TRUE(privateFolders(temp).empty());
}

// A stale private folder holding a tree 60,000 folders deep, as a killed run may leave: the next
// run shows its first frame and removes the tree, or names it in a line.
TEST(PrivateTemporaryFolder, AStaleOneSixtyThousandLevelsDeepGoesAndTheDemoStarts) {
  const kxTestTempTree temp(kxTest_deepTreeParent());
  const std::string stale = temp.folder("kx-Deep60");
  ASSERT_TRUE(kxTest_makeDeepChain(stale, 60000));
  kxE2EProgram demo;
  kxE2EProgram::Options options;
  options.env = {"TMPDIR=" + temp.root(), "TEMP", "TMP"};
  ASSERT_TRUE(demo.start(KX_FORM_DEMO_EXE, options));
  EXPECT_TRUE(demo.waitFor("ready"));
  EXPECT_TRUE(!temp.has("kx-Deep60") || demo.output().find(stale) != std::string::npos) << demo.output();
  if (demo.findWindow("Kestrix form")) {
    EXPECT_TRUE(demo.closeWindow());
    EXPECT_EQ(demo.waitForExit(), 0) << demo.output();
  }
  kxTest_removeDeepChain(stale);
}

// Ended by SIGTERM (a kill, the session's end) or SIGHUP (its terminal closed), a program removes
// its folder and dies of the signal, as its parent expects.
TEST(PrivateTemporaryFolder, ARunEndedBySigtermOrSighupDiesOfItAndLeavesNoFolder) {
  for (const int number : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(number));
    kxE2EProgram demo;
    ASSERT_TRUE(demo.makeFolder());
    const std::string temp = demo.folder() + "/tmp";
    ASSERT_EQ(mkdir(temp.c_str(), 0700), 0);
    kxE2EProgram::Options options;
    options.folder = demo.folder();
    options.env = {"TMPDIR=" + temp, "TEMP", "TMP"};
    ASSERT_TRUE(demo.start(KX_FORM_DEMO_EXE, options));
    ASSERT_TRUE(demo.waitFor("ready"));
    ASSERT_EQ(privateFolders(temp).size(), 1u);
    ASSERT_EQ(kill(demo.pid(), number), 0);
    EXPECT_EQ(demo.waitForExit(), -1) << demo.output();
    EXPECT_EQ(demo.endingSignal(), number);
    EXPECT_TRUE(privateFolders(temp).empty());
  }
}

TEST(DemoTemporaryFolder, AnUnusableOneEndsItBeforeAnythingIsMadeAUsableOneHoldsItsPrivateFolder) {
  kxE2EProgram own;
  ASSERT_TRUE(own.makeFolder());
  for (const kxTestTempCase& c : kxTestTempCases_make(own.folder())) {
    SCOPED_TRACE(c.name);
    kxE2EProgram program;
    ASSERT_TRUE(kxTestTempCases_launch(program, own.folder(), KX_SWATCH_DEMO_EXE, c));
    if (!c.reason.empty()) {
      kxTestTempCases_expectRefused(program, "kxswatchdemo", c);
      continue;
    }
    ASSERT_TRUE(program.waitFor("ready")) << program.errors();
    EXPECT_EQ(privateFolders(c.folder).size(), 1u);
    EXPECT_EQ(kxTestTempCases_madeOutside(c, own.folder()), std::vector<std::string>{});
    ASSERT_TRUE(program.findWindow("Kestrix swatch"));
    ASSERT_TRUE(program.closeWindow());
    EXPECT_EQ(program.waitForExit(), 0) << program.output();
    EXPECT_TRUE(privateFolders(c.folder).empty());
  }
}

// The clipboard's store lies in the private folder: its name fits however long the temporary
// folder's path, as long as the system takes it.
TEST(DemoTemporaryFolder, CopyAndPasteWorkInAFolderOf1038Bytes) {
  kxE2EProgram demo;
  ASSERT_TRUE(demo.makeFolder());
  const std::string temp = kxTestTempCases_longFolder(demo.folder(), "tmp", 1038);
  ASSERT_EQ(kxE2E_run({"xdotool", "mousemove", "--sync", "1200", "1000"}), 0);
  kxE2EProgram::Options options;
  options.folder = demo.folder();
  options.env = {"TEMP", "TMP", "TMPDIR=" + temp};
  ASSERT_TRUE(demo.start(KX_FORM_DEMO_EXE, options));
  ASSERT_TRUE(demo.waitFor("ready"));
  ASSERT_TRUE(demo.findWindow("Kestrix form"));
  kxE2ERect edit;
  ASSERT_TRUE(demo.rectOf("widget edit", &edit));
  ASSERT_TRUE(demo.click(edit.centre()));
  ASSERT_TRUE(demo.waitForLast("focus", "edit"));
  ASSERT_TRUE(demo.type("abc"));
  ASSERT_TRUE(demo.waitForLast("value edit", "abc"));
  // The editor copies its whole text and a paste replaces its whole text.
  ASSERT_TRUE(demo.key("ctrl+c"));
  ASSERT_TRUE(demo.type("d"));
  ASSERT_TRUE(demo.waitForLast("value edit", "abcd"));
  ASSERT_TRUE(demo.key("ctrl+v"));
  EXPECT_TRUE(demo.waitForLast("value edit", "abc"));
  EXPECT_EQ(privateFolders(temp).size(), 1u);
}

// Anyone who can read the temporary folder can hold an exclusive flock on it: the program still
// starts, removing the folder a killed run left there, and makes its own.
TEST(PrivateTemporaryFolder, ANeighboursLockOnTheTemporaryFolderNeitherStopsTheStartNorKeepsAKilledRunsFolder) {
  kxE2EProgram program;
  ASSERT_TRUE(program.makeFolder());
  const std::string temp = program.folder() + "/tmp", stale = "kx-St4le0";
  std::filesystem::create_directories(temp + "/" + stale);
  std::ofstream(temp + "/" + stale + "/clipboard") << "left by a killed run";
  const kxTestFolderLock neighbour(temp, LOCK_EX);
  ASSERT_TRUE(neighbour.held());
  kxE2EProgram::Options options;
  options.env = {"TMPDIR=" + temp, "TEMP", "TMP"};
  ASSERT_TRUE(program.start(KX_SWATCH_DEMO_EXE, options));
  ASSERT_TRUE(program.waitFor("ready"));
  const std::vector<std::string> living = privateFolders(temp);
  ASSERT_EQ(living.size(), 1u) << "the killed run's folder is still there";
  EXPECT_NE(living[0], stale);
  ASSERT_TRUE(program.findWindow("Kestrix swatch"));
  ASSERT_TRUE(program.closeWindow());
  EXPECT_EQ(program.waitForExit(), 0) << program.output();
  EXPECT_TRUE(privateFolders(temp).empty());
}

}  // namespace
