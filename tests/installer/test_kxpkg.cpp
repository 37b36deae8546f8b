// The kxpkg program itself: start-up reads the package appended to it, and refuses bad ones
// with its line in the log and on standard error and exit status 1 before anything else happens.
// The program runs without a display here, so a good package ends at the window it cannot open
// (the wizard's own runs are the end-to-end tests').
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "kxInstallerTest.h"
#include "kxOOPStartup.h"
#include "kxPkgFileArray.h"

namespace {

struct kxStartupResult {
  int status = -1;
  // What the program printed on standard output (its log lines) and on standard error.
  std::string log;
  std::string errors;
};

class kxpkgTest : public kxInstallerTest {
 protected:
  void SetUp() override {
    kxInstallerTest::SetUp();
    image_ = KX_PKG_EXE;
    manifest_.resourceFiles.push_back({source("f.kff", "font"), "fonts/kff", "f.kff", "", true, 0});
  }

  // Runs the package as the program in the test's folder, with its own home and temp folder (the
  // folder "tmp" unless given) and no display.
  kxStartupResult run(const std::string& program, const std::string& tempFolder = "") {
    const std::string temp = tempFolder.empty() ? tree_.folder("tmp") : tempFolder;
    const std::string out = tree_.path("out.txt"), err = tree_.path("err.txt");
    const std::string command = "cd '" + tree_.root() + "' && env -u TEMP -u TMP -u DISPLAY -u WAYLAND_DISPLAY HOME='" + home_ + "' TMPDIR='" +
                                temp + "' '" + program + "' > '" + out + "' 2> '" + err + "'";
    kxStartupResult result;
    const int raw = std::system(command.c_str());
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.log = kxInstallerTest_read(out);
    result.errors = kxInstallerTest_read(err);
    return result;
  }

  // A copy of the file at path, its last cut bytes replaced by tail, as the program to run. The
  // file system copies the program: reading it whole into memory is slow under the sanitizers.
  std::string programOf(const std::string& path, std::uintmax_t cut, const std::string& tail) {
    const std::string program = tree_.path("kxpkg");
    std::filesystem::copy_file(path, program, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::resize_file(program, std::filesystem::file_size(program) - cut);
    std::ofstream(program, std::ios::binary | std::ios::app) << tail;
    chmod(program.c_str(), 0755);
    return program;
  }

  // The last n bytes of the file at path.
  static std::string tailOf(const std::string& path, std::size_t n) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(-static_cast<std::streamoff>(n), std::ios::end);
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    return bytes;
  }
};

TEST_F(kxpkgTest, GoodPackageStartsAndRemovesItsResources) {
  const kxStartupResult result = run(pack("kxpkg"));
  EXPECT_EQ(result.status, 1) << result.log;
  EXPECT_NE(result.log.find("kxog: kxpkg: init main window\n"), std::string::npos) << result.log;
  EXPECT_NE(result.log.find("kxog: kxpkg: unable to open the installer's window\n"), std::string::npos);
  EXPECT_EQ(result.errors, "kestrix: no display to open a window on\nkxpkg: unable to open the installer's window\n");
  EXPECT_NE(result.log.find("kxog: kxpkg: executable path is: " + tree_.path("kxpkg")), std::string::npos);
  EXPECT_NE(result.log.find("kxpkg_prepare_resource: writing resource file: " + tree_.path("tmp/kxpkg-")),
            std::string::npos);
  EXPECT_NE(result.log.find("/fonts/kff/f.kff\n"), std::string::npos);
  EXPECT_TRUE(kxTest_names(tree_.path("tmp")).empty());
  EXPECT_TRUE(kxInstallerTest_exists(tree_.path("kestrix.log")));
}

// A temporary folder that takes the framework's own names but not a resource's path below the
// resource folder ("kxpkg-" and six characters) refuses start-up before any resource is written.
TEST_F(kxpkgTest, AResourcePathPastTheSystemsLimitInTheTemporaryFolderEndsStartUp) {
  const std::string resource(200, 'r');
  manifest_.resourceFiles.push_back({source(resource, "x"), "fonts/kff", resource, "", true, 0});
  std::string temp = tree_.path("t");
  while (3900 - temp.size() > 202) temp += "/" + std::string(200, 't');
  temp += "/" + std::string(3900 - temp.size() - 1, 'u');
  std::filesystem::create_directories(temp);
  const kxStartupResult result = run(pack("kxpkg"), temp);
  EXPECT_EQ(result.status, 1) << result.log;
  const std::string why = "kxpkg: the temporary folder \"" + temp +
                          "\" is unusable: names made in it would reach the system's path limit of 4096 bytes\n";
  EXPECT_EQ(result.errors, why);
  EXPECT_EQ(result.log.find("writing resource file"), std::string::npos) << result.log;
  EXPECT_TRUE(kxTest_names(temp).empty());
}

TEST_F(kxpkgTest, ExistingAppDestinationPassesStartup) {
  manifest_.destination = "ExistingApp(Demo, 2)";
  EXPECT_NE(run(pack("kxpkg")).log.find("kxpkg: preparing main window"), std::string::npos);
}

TEST_F(kxpkgTest, BadPackagesEndWithTheirLogLine) {
  const std::string good = pack("good");
  struct Case {
    std::string source;
    std::uintmax_t cut;
    std::string tail;
  };
  const Case cases[] = {
      {KX_PKG_EXE, 0, ""},                // no package at all
      {good, 3, ""},                      // trailer cut short
      {good, 8, std::string(8, '\x7f')},  // trailer overwritten
      {good, 8, "x" + tailOf(good, 8)},   // a byte slipped in before the trailer
  };
  for (const Case& k : cases) {
    const kxStartupResult result = run(programOf(k.source, k.cut, k.tail));
    EXPECT_EQ(result.status, 1) << result.log;
    EXPECT_NE(result.log.find("kxog: Error reading kxpkg data\n"), std::string::npos) << result.log;
    EXPECT_EQ(result.errors, "Error reading kxpkg data\n");
    EXPECT_TRUE(kxTest_names(tree_.path("tmp")).empty());
  }
}

TEST_F(kxpkgTest, DestinationMustBeAKnownToken) {
  for (const char* destination : {"userappdir", "Elsewhere", "/opt", "UserDir/x"}) {
    manifest_.destination = destination;
    const kxStartupResult result = run(pack("kxpkg"));
    EXPECT_EQ(result.status, 1) << destination;
    EXPECT_NE(result.log.find("kxog: Error processing destination directory\n"), std::string::npos) << result.log;
    EXPECT_EQ(result.errors, "Error processing destination directory\n");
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
  {
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(start + 2);
    file.put('X');
  }
  const kxStartupResult result = run(path);
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.log.find("kxog: Error: kxpkg_write_pkg_file: compression error\nkxog: kxpkg: error preparing resource\n"),
            std::string::npos)
      << result.log;
  EXPECT_EQ(result.errors, "Error: kxpkg_write_pkg_file: compression error\nkxpkg: error preparing resource\n");
  EXPECT_TRUE(kxTest_names(tree_.path("tmp")).empty());
}

TEST_F(kxpkgTest, ResourceHookIsFoundInTheProgram) {
  EXPECT_TRUE(kxOOP_initResource("kxpkg", "", true));
  EXPECT_TRUE(kxpkg_resourceHookRan());
}

}  // namespace
