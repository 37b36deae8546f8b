// The kxpkg program itself: start-up reads the package appended to it, and refuses bad ones
// with its log line and exit status 1 before anything else happens. The program runs without a
// display here, so a good package ends at the window it cannot open (the wizard's own runs are
// the end-to-end tests').
#include <sys/wait.h>

#include "kxInstallerTest.h"
#include "kxOOPStartup.h"
#include "kxPkgFileArray.h"

namespace {

struct kxStartupResult {
  int status = -1;
  std::string log;
};

class kxpkgTest : public kxInstallerTest {
 protected:
  void SetUp() override {
    kxInstallerTest::SetUp();
    image_ = KX_PKG_EXE;
    manifest_.resourceFiles.push_back({source("f.kff", "font"), "fonts/kff", "f.kff", "", true, 0});
  }

  // Runs the package as the program in the test's folder, with its own home and temp folder and
  // no display.
  kxStartupResult run(const std::string& program) {
    const std::string temp = tree_.folder("tmp");
    const std::string out = tree_.path("out.txt");
    const std::string command = "cd '" + tree_.root() + "' && env -u TEMP -u TMP -u DISPLAY -u WAYLAND_DISPLAY HOME='" + home_ + "' TMPDIR='" +
                                temp + "' '" + program + "' > '" + out + "' 2>&1";
    kxStartupResult result;
    const int raw = std::system(command.c_str());
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.log = kxInstallerTest_read(out);
    return result;
  }

  std::string programOf(const std::string& bytes) {
    const std::string path = tree_.path("kxpkg");
    kxInstallerTest_write(path, bytes);
    chmod(path.c_str(), 0755);
    return path;
  }
};

TEST_F(kxpkgTest, GoodPackageStartsAndRemovesItsResources) {
  const kxStartupResult result = run(pack("kxpkg"));
  EXPECT_EQ(result.status, 1) << result.log;
  EXPECT_NE(result.log.find("kxog: kxpkg: init main window\n"), std::string::npos) << result.log;
  EXPECT_NE(result.log.find("kxog: kxpkg: unable to open the installer's window\n"), std::string::npos);
  EXPECT_NE(result.log.find("kxog: kxpkg: executable path is: " + tree_.path("kxpkg")), std::string::npos);
  EXPECT_NE(result.log.find("kxpkg_prepare_resource: writing resource file: " + tree_.path("tmp/kxpkg-")),
            std::string::npos);
  EXPECT_NE(result.log.find("/fonts/kff/f.kff\n"), std::string::npos);
  EXPECT_TRUE(kxInstallerTest_names(tree_.path("tmp")).empty());
  EXPECT_TRUE(kxInstallerTest_exists(tree_.path("kestrix.log")));
}

TEST_F(kxpkgTest, ExistingAppDestinationPassesStartup) {
  manifest_.destination = "ExistingApp(Demo, 2)";
  EXPECT_NE(run(pack("kxpkg")).log.find("kxpkg: preparing main window"), std::string::npos);
}

TEST_F(kxpkgTest, BadPackagesEndWithTheirLogLine) {
  const std::string program = kxInstallerTest_read(KX_PKG_EXE);
  const std::string good = kxInstallerTest_read(pack("good"));
  const std::pair<std::string, const char*> cases[] = {
      {program, "kxog: Error reading kxpkg data\n"},
      {good.substr(0, good.size() - 3), "kxog: Error reading kxpkg data\n"},
      {good.substr(0, good.size() - 8) + std::string(8, '\x7f'), "kxog: Error reading kxpkg data\n"},
      {good.substr(0, good.size() - 8) + "x" + good.substr(good.size() - 8), "kxog: Error reading kxpkg data\n"},
  };
  for (const auto& [bytes, line] : cases) {
    const kxStartupResult result = run(programOf(bytes));
    EXPECT_EQ(result.status, 1) << result.log;
    EXPECT_NE(result.log.find(line), std::string::npos) << result.log;
    EXPECT_TRUE(kxInstallerTest_names(tree_.path("tmp")).empty());
  }
}

TEST_F(kxpkgTest, DestinationMustBeAKnownToken) {
  for (const char* destination : {"userappdir", "Elsewhere", "/opt", "UserDir/x"}) {
    manifest_.destination = destination;
    const kxStartupResult result = run(pack("kxpkg"));
    EXPECT_EQ(result.status, 1) << destination;
    EXPECT_NE(result.log.find("kxog: Error processing destination directory\n"), std::string::npos) << result.log;
  }
}

TEST_F(kxpkgTest, HostileResourceIsRefusedBeforeAnythingIsWritten) {
  manifest_.resourceFiles.push_back({source("x", "x"), "../..", "x", "", true, 0});
  const kxStartupResult result = run(pack("kxpkg"));
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.log.find("kxog: Error reading kxpkg data\n"), std::string::npos) << result.log;
  EXPECT_FALSE(kxInstallerTest_exists(tree_.path("x")));
}

TEST_F(kxpkgTest, CorruptResourceBlobEndsStartup) {
  const std::string path = pack("kxpkg");
  kxInt64 start = 0;
  {
    kxInstallerTestPackage read(path);
    start = static_cast<kxPkgFile*>(kxArray_getAt(read.package->resourceFiles, 0))->blobStart;
  }
  std::string bytes = kxInstallerTest_read(path);
  bytes[static_cast<std::size_t>(start) + 2] = 'X';
  const kxStartupResult result = run(programOf(bytes));
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.log.find("kxog: Error: kxpkg_write_pkg_file: compression error\nkxog: kxpkg: error preparing resource\n"),
            std::string::npos)
      << result.log;
  EXPECT_TRUE(kxInstallerTest_names(tree_.path("tmp")).empty());
}

TEST_F(kxpkgTest, ResourceHookIsFoundInTheProgram) {
  EXPECT_TRUE(kxOOP_initResource("kxpkg", "", true));
  EXPECT_TRUE(kxpkg_resourceHookRan());
}

}  // namespace
