// A program's private temporary folder (the clipboard's store lies there) over a killed run: the
// next run of the user removes what the killed one left, so that while it lives its own folder is
// the only one, and it leaves none when it ends; a lock a neighbour holds on the temporary folder
// changes none of that.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kxE2E.h"
#include "kxTestFolderLock.h"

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
