// The installer ended by Ctrl+C in its terminal (SIGINT), a kill (SIGTERM) or its terminal closing
// (SIGHUP) while it writes a large file in the middle of a batch: it dies of that signal as a
// shell expects, takes the hidden temporaries of the batch and its folders in the temporary
// folder with it; the files of the batch before keep their new bytes whole, and a file the
// unfinished batch was to replace keeps its old ones.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "kxE2ETest.h"
#include "kxPkgBatch.h"

namespace {

struct kxEndingSignal {
  int number;
  const char* name;
};

constexpr kxEndingSignal kEndingSignals[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};

class EndedBySignal : public kxE2ETest {
 protected:
  void SetUp() override {
    kxE2ETest::SetUp();
    addFile("", "first.txt", kFirst);
    addFile("data", "second.bin", second());
    addFile("data", "waiting.txt", "new\n");
    // Zeros compress to almost nothing: the package stays small while the write takes long.
    const std::string big = tree_.folder("src") + "/big.bin";
    kxInstallerTest_write(big, "");
    ASSERT_EQ(truncate(big.c_str(), kBigSize), 0);
    manifest_.installFiles.push_back({big, "data", "big.bin", "", true, 0});
    addFile("data", "after.txt", "after\n");
  }
  // As many bytes as a batch holds: the first batch ends with it.
  static std::string second() {
    std::string bytes(static_cast<std::size_t>(kxPkgBatch_Bytes), '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
    return bytes;
  }
  // The names in the folder that start with the prefix.
  static std::vector<std::string> named(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& name : kxTest_names(folder)) {
      if (name.rfind(prefix, 0) == 0) found.push_back(name);
    }
    return found;
  }
  // The size of the largest hidden temporary in the folder; -1 while there is none.
  static off_t temporarySize(const std::string& folder) {
    off_t largest = -1;
    for (const std::string& name : named(folder, ".kxpkg-")) {
      struct stat info {};
      if (stat((folder + "/" + name).c_str(), &info) == 0) largest = std::max(largest, info.st_size);
    }
    return largest;
  }
  // Starts an installation and stops the installer once the big file's temporary has grown, so
  // that the signal is sure to meet the write under way.
  void stopInTheBigWrite() {
    ASSERT_TRUE(launch()) << log();
    click(kNextX, kButtonsY);
    ASSERT_TRUE(waitForLog("kxpkg: page shown: kxPkgInstallPage")) << log();
    click(kNextX, kButtonsY);
    ASSERT_TRUE(waitForLog("writing file: " + appDir() + "/data/big.bin")) << log();
    // The big file's temporary grows past the written one of waiting.txt beside it.
    const off_t waiting = 4;
    ASSERT_TRUE(waitFor([&] { return temporarySize(appDir() + "/data") > waiting; }, "the big file's temporary to grow"));
    ASSERT_TRUE(program_.pause(true));
    ASSERT_GT(temporarySize(appDir() + "/data"), waiting) << "the write is under way";
  }

  static constexpr const char* kFirst = "first\n";
  static constexpr off_t kBigSize = off_t{1} << 30;
};

TEST_F(EndedBySignal, WhileItWritesALargeFileTheInstallerDiesOfTheSignalAndLeavesNoTemporaries) {
  const std::string temp = tree_.path("tmp");
  for (const kxEndingSignal& ending : kEndingSignals) {
    SCOPED_TRACE(ending.name);
    std::filesystem::remove_all(appDir());
    std::filesystem::create_directories(appDir() + "/data");
    kxInstallerTest_write(appDir() + "/data/waiting.txt", "old\n");
    stopInTheBigWrite();
    ASSERT_EQ(named(temp, "kxpkg-").size(), 1u) << "the resources are unpacked";
    ASSERT_EQ(named(temp, "kx-").size(), 1u) << "the program has its private folder";
    ASSERT_EQ(kill(program_.pid(), ending.number), 0);
    ASSERT_TRUE(program_.pause(false));
    EXPECT_EQ(-1, waitForExit()) << log();
    EXPECT_EQ(program_.endingSignal(), ending.number);
    EXPECT_TRUE(named(appDir(), ".kxpkg-").empty());
    EXPECT_EQ(kxTest_names(appDir() + "/data"), (std::vector<std::string>{"second.bin", "waiting.txt"}));
    EXPECT_EQ(kxInstallerTest_read(appDir() + "/data/waiting.txt"), "old\n");
    EXPECT_TRUE(named(temp, "kxpkg-").empty());
    EXPECT_TRUE(named(temp, "kx-").empty());
    EXPECT_EQ(kxInstallerTest_read(appDir() + "/first.txt"), kFirst);
    EXPECT_EQ(kxInstallerTest_read(appDir() + "/data/second.bin"), second());
  }
}

}  // namespace
