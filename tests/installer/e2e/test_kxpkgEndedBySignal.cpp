// The installer ended by Ctrl+C in its terminal (SIGINT), a kill (SIGTERM) or its terminal closing
// (SIGHUP) while it writes a large file: it dies of that signal as a shell expects, takes the
// hidden temporary it was writing and its folders in the temporary folder with it, and the files
// it wrote before stay whole.
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "kxE2ETest.h"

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
    // Zeros compress to almost nothing: the package stays small while the write takes long.
    const std::string big = tree_.folder("src") + "/big.bin";
    kxInstallerTest_write(big, "");
    ASSERT_EQ(truncate(big.c_str(), kBigSize), 0);
    manifest_.installFiles.push_back({big, "data", "big.bin", "", true, 0});
    addFile("data", "after.txt", "after\n");
  }
  static std::string second() {
    std::string bytes(300000, '\0');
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
  // The size of the one hidden temporary in the folder; -1 while there is none.
  static off_t temporarySize(const std::string& folder) {
    const std::vector<std::string> found = named(folder, ".kxpkg-");
    struct stat info {};
    if (found.size() != 1 || stat((folder + "/" + found.front()).c_str(), &info) != 0) return -1;
    return info.st_size;
  }
  // Starts an installation and stops the installer once the big file's temporary has grown, so
  // that the signal is sure to meet the write under way.
  void stopInTheBigWrite() {
    ASSERT_TRUE(launch()) << log();
    click(kNextX, kButtonsY);
    ASSERT_TRUE(waitForLog("kxpkg: page shown: kxPkgInstallPage")) << log();
    click(kNextX, kButtonsY);
    ASSERT_TRUE(waitForLog("writing file: " + appDir() + "/data/big.bin")) << log();
    ASSERT_TRUE(waitFor([&] { return temporarySize(appDir() + "/data") > 0; }, "the big file's temporary to grow"));
    ASSERT_TRUE(program_.pause(true));
    ASSERT_GT(temporarySize(appDir() + "/data"), 0) << "the write is under way";
  }

  static constexpr const char* kFirst = "first\n";
  static constexpr off_t kBigSize = off_t{1} << 30;
};

TEST_F(EndedBySignal, WhileItWritesALargeFileTheInstallerDiesOfTheSignalAndLeavesNoTemporaries) {
  const std::string temp = tree_.path("tmp");
  for (const kxEndingSignal& ending : kEndingSignals) {
    SCOPED_TRACE(ending.name);
    std::filesystem::remove_all(appDir());
    stopInTheBigWrite();
    ASSERT_EQ(named(temp, "kxpkg-").size(), 1u) << "the resources are unpacked";
    ASSERT_EQ(named(temp, "kx-").size(), 1u) << "the program has its private folder";
    ASSERT_EQ(kill(program_.pid(), ending.number), 0);
    ASSERT_TRUE(program_.pause(false));
    EXPECT_EQ(-1, waitForExit()) << log();
    EXPECT_EQ(program_.endingSignal(), ending.number);
    EXPECT_TRUE(named(appDir(), ".kxpkg-").empty());
    EXPECT_EQ(kxTest_names(appDir() + "/data"), (std::vector<std::string>{"second.bin"}));
    EXPECT_TRUE(named(temp, "kxpkg-").empty());
    EXPECT_TRUE(named(temp, "kx-").empty());
    EXPECT_EQ(kxInstallerTest_read(appDir() + "/first.txt"), kFirst);
    EXPECT_EQ(kxInstallerTest_read(appDir() + "/data/second.bin"), second());
  }
}

}  // namespace
