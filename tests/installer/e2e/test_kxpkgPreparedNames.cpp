// The installer started where a user or a neighbour prepared the names it opens
// (kxTestPreparedNames.h): its log in the current folder, the installed application's settings
// file, an earlier installation's settings file. It never writes where a link leads, never makes a
// file where a dangling one points and never waits on a FIFO.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "kxE2ETest.h"
#include "kxTestPreparedNames.h"

namespace {

class PreparedNames : public kxE2ETest {
 protected:
  void SetUp() override {
    kxE2ETest::SetUp();
    addFile("", "readme.txt", "read me\n");
  }
  // Next, Next and Close: the installation succeeded, the file is in place and the installer
  // ended with 0.
  void install() {
    installWithNextNextClose();
    EXPECT_EQ("read me\n", kxInstallerTest_read(appDir() + "/readme.txt"));
  }
};

// The log's name "kestrix.log" in the installer's current folder: whatever stands there, the
// installation goes as ever and nothing is written where a link leads.
TEST_F(PreparedNames, WhateverStandsAtTheLogsNameTheInstallationGoesOnWithoutIt) {
  int i = 0;
  for (const kxTestPreparedCase& c : kxTestPrepared_cases) {
    SCOPED_TRACE(c.name);
    const std::string victims = tree_.path("victims" + std::to_string(i++));
    const std::string log = tree_.path("kestrix.log");
    std::filesystem::remove_all(log);
    std::filesystem::remove_all(appDir());
    ASSERT_TRUE(kxTestPrepared_make(c.kind, log, victims));
    install();
    EXPECT_TRUE(kxTestPrepared_untouched(victims));
  }
}

// The installed application's settings file a link to a name where nothing is, in the home folder
// of another user with the installer run by root (HOME left in that user's tree, as su without
// "-" leaves it), the link pointing into a folder only root may write: the settings take the link's
// place, and nothing is made where it points (a file such as nologin there would lock every other
// user out). Run by a user, the same holds in a folder of the test's.
TEST_F(PreparedNames, ADanglingLinkAsTheApplicationsSettingsFileIsReplacedNeverFollowed) {
  const std::string victims = tree_.path("rootonly");
  const std::string settings = tree_.folder("home/.Demo2") + "/Demo.ini";
  ASSERT_TRUE(kxTestPrepared_make(kxTestPrepared::DanglingLink, settings, victims));
  chmod(victims.c_str(), 0700);
  if (geteuid() == 0) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home_)) {
      lchown(entry.path().c_str(), 65534, 65534);
    }
  }
  install();
  EXPECT_TRUE(kxTestPrepared_untouched(victims));
  struct stat info {};
  ASSERT_EQ(lstat(settings.c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(kxInstallerTest_read(settings).rfind("@app/info\npath=" + appDir() + "\n", 0), 0u);
}

// A FIFO where an earlier installation's settings file would be: there is no earlier installation
// to take the folder from, and the installer says so at once rather than wait on the FIFO.
TEST_F(PreparedNames, AFifoAsAnEarlierInstallationsSettingsFileIsNoInstallation) {
  manifest_.destination = "ExistingApp(Demo, 2)";
  ASSERT_TRUE(
      kxTestPrepared_make(kxTestPrepared::Fifo, tree_.folder("home/.Demo2") + "/Demo.ini", tree_.path("victims")));
  ASSERT_TRUE(launch()) << log();
  click(kNextX, kButtonsY);
  ASSERT_TRUE(waitForLog("kxpkg: asking: Fatal error: Setup cannot continue")) << log();
  click(kCannotContinueOkX, kErrorBoxOkY);
  EXPECT_EQ(1, waitForExit()) << log();
  EXPECT_FALSE(kxInstallerTest_exists(home_ + "/Applications"));
}

}  // namespace
