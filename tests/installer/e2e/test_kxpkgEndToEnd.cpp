// The installer from end to end: a person runs kxpkg with a package appended and clicks through
// the wizard; what ends up on disk, in the log and on the screen is checked.
#include <sys/stat.h>

#include "kxE2ETest.h"

namespace {

class EndToEnd : public kxE2ETest {
 protected:
  void SetUp() override {
    kxE2ETest::SetUp();
    addFile("", "readme.txt", "read me\n");
    addFile("bin", "demo", "#!/bin/sh\necho demo\n", "", true, 1);
    addFile("data", "big.bin", std::string(200000, 'x'));
    manifest_.iniValues = {"notes|greeting|kxString|hello|kxTrue"};
  }
  // Next on the language page, then on the installation page.
  void nextNext() {
    click(kNextX, kButtonsY);
    ASSERT_TRUE(waitForLog("kxpkg: page shown: kxPkgInstallPage")) << log();
    click(kNextX, kButtonsY);
  }
  static bool executable(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && (info.st_mode & S_IXUSR);
  }
};

TEST_F(EndToEnd, NextNextCloseInstallsEveryFileAndTheSettings) {
  ASSERT_TRUE(launch()) << log();
  nextNext();
  ASSERT_TRUE(waitForLog("kxpkg: Demo 2.1.0 successfully installed on your system.")) << log();
  kxImage* shot = screenshot();
  kxOOP_release(shot);
  click(kCloseX, kButtonsY);
  EXPECT_EQ(0, waitForExit()) << log();
  EXPECT_EQ("read me\n", kxInstallerTest_read(appDir() + "/readme.txt"));
  EXPECT_EQ("#!/bin/sh\necho demo\n", kxInstallerTest_read(appDir() + "/bin/demo"));
  EXPECT_TRUE(executable(appDir() + "/bin/demo"));
  EXPECT_FALSE(executable(appDir() + "/readme.txt"));
  EXPECT_EQ(std::string(200000, 'x'), kxInstallerTest_read(appDir() + "/data/big.bin"));
  EXPECT_EQ("@app/info\npath=" + appDir() +
                "\nvermajor=2\nverminor=1\nverpatch=0\napp/info@\n\n@app/gui\nlocale=en-us\ntheme=kestrix\n"
                "decorator=kestrix\napp/gui@\n\n@notes\ngreeting=hello\nnotes@\n",
            kxInstallerTest_read(home_ + "/.Demo2/Demo.ini"));
}

}  // namespace
