// The example started where a user or a neighbour prepared the names it opens (kxTestPreparedNames.h):
// its log files in the current folder and its settings file in the home folder. Whatever stands
// there, it shows its window and ends with 0, never writing where a link leads, never making a
// file where a dangling one points and never waiting on a FIFO.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kxE2E.h"
#include "kxTestPreparedNames.h"
#include "kxTestTempTree.h"

namespace {

constexpr uid_t kOtherUser = 65534;

// Runs the example to its first frame and ends it with Ctrl+Q.
void runToFirstFrameAndQuit(kxE2EProgram& program, const std::string& exe, kxE2EProgram::Options options) {
  ASSERT_TRUE(program.start(exe, options));
  ASSERT_TRUE(program.waitFor("kxexample: first frame")) << program.errors();
  ASSERT_TRUE(program.findWindow("Kestrix example"));
  ASSERT_TRUE(program.key("ctrl+q"));
  EXPECT_EQ(program.waitForExit(), 0) << program.output();
}

const char* kindInWords(kxTestPrepared kind) {
  if (kind == kxTestPrepared::Fifo) return "a FIFO";
  return kind == kxTestPrepared::Folder ? "a folder" : "a symbolic link";
}

int occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// The log's names in the current folder, "kestrix.log" (the engine's) and "kxexample.log" (the
// program's), each prepared as the case says. The program's own log then goes to standard output
// only, and standard error says so once.
TEST(ExamplePreparedNames, WhateverStandsAtTheLogsNamesItStartsAndWritesNothingThere) {
  int i = 0;
  for (const kxTestPreparedCase& c : kxTestPrepared_cases) {
    SCOPED_TRACE(c.name);
    kxE2EProgram program;
    ASSERT_TRUE(program.makeFolder());
    const std::string victims = program.folder() + "/victims" + std::to_string(i++);
    for (const char* log : {"kestrix.log", "kxexample.log"}) {
      ASSERT_TRUE(kxTestPrepared_make(c.kind, program.folder() + "/" + log, victims));
    }
    kxE2EProgram::Options options;
    options.errors = program.folder() + "/errors.txt";
    runToFirstFrameAndQuit(program, KX_EXAMPLE_EXE, options);
    EXPECT_TRUE(kxTestPrepared_untouched(victims));
    const std::string refusal = "kxog: log file kxexample.log: " + std::string(kindInWords(c.kind)) +
                                " stands at that name; logging to standard output only\n";
    EXPECT_EQ(occurrences(program.errors(), refusal), 1) << program.errors();
    EXPECT_TRUE(program.said("kxog: # Logging: kxexample"));
  }
}

// A home folder for the example that the other user reaches, with the program and its fonts in it
// (the build folder may lie where that user cannot go), the X server's key that user may read, and
// a temporary folder of its own.
class ExampleHome {
 public:
  ExampleHome() : tree_(reachableParent()) {
    chmod(tree_.root().c_str(), 0755);
    const std::filesystem::path exe(KX_EXAMPLE_EXE);
    std::filesystem::create_directories(tree_.path("b/e"));
    std::filesystem::copy_file(exe, tree_.path("b/e/kxexample"));
    std::filesystem::create_directories(tree_.path("fonts"));
    std::filesystem::copy(exe.parent_path() / "../../fonts/kff", tree_.path("fonts/kff"),
                          std::filesystem::copy_options::recursive);
    tree_.folder("tmp");
    if (const char* key = std::getenv("XAUTHORITY"); key && *key) {
      std::filesystem::copy_file(key, tree_.path("Xauthority"));
      env_.push_back("XAUTHORITY=" + tree_.path("Xauthority"));
    }
    env_.push_back("TMPDIR=" + tree_.path("tmp"));
  }
  // Gives the home folder and all in it to the user.
  void giveTo(uid_t user) const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree_.root())) {
      lchown(entry.path().c_str(), user, user);
    }
    lchown(tree_.root().c_str(), user, user);
  }
  std::string path(const std::string& relative) const { return tree_.path(relative); }
  std::string exe() const { return tree_.path("b/e/kxexample"); }
  const std::vector<std::string>& env() const { return env_; }

 private:
  // Root's own temporary folder may be private (0700): the other user would not get through it.
  static std::string reachableParent() { return geteuid() == 0 ? "/tmp" : std::filesystem::temp_directory_path(); }
  kxTestTempTree tree_;
  std::vector<std::string> env_;
};

// A settings file ".kxexample1/kxexample.ini" that is a link to a name where nothing is. Started by
// the home's user, or (the test run as root) by root with HOME in another user's tree, as su
// without "-" leaves it: the link points into a folder only root may write, where a file such as
// nologin would lock every other user out. The program starts and ends well, nothing is made where
// the link points, and the settings file takes the link's place.
TEST(ExamplePreparedNames, ADanglingLinkAsTheSettingsFileIsReplacedNeverFollowed) {
  // Only root can start the program as another user.
  const std::vector<bool> users = geteuid() == 0 ? std::vector<bool>{false, true} : std::vector<bool>{false};
  for (const bool asOtherUser : users) {
    SCOPED_TRACE(asOtherUser ? "as another user" : "as the test's user");
    const ExampleHome home;
    const std::string victims = home.path(asOtherUser ? "users" : "rootonly");
    const std::string settings = home.path(".kxexample1/kxexample.ini");
    std::filesystem::create_directories(home.path(".kxexample1"));
    ASSERT_TRUE(kxTestPrepared_make(kxTestPrepared::DanglingLink, settings, victims));
    if (geteuid() == 0) home.giveTo(kOtherUser);
    if (!asOtherUser) lchown(victims.c_str(), geteuid(), getegid());
    chmod(victims.c_str(), 0700);

    kxE2EProgram program;
    kxE2EProgram::Options options;
    options.folder = home.path("");
    options.env = home.env();
    std::string exe = home.exe();
    if (asOtherUser) {
      options.args = {"--reuid=" + std::to_string(kOtherUser), "--regid=" + std::to_string(kOtherUser),
                      "--clear-groups", "--", exe};
      exe = "/usr/bin/setpriv";
    }
    runToFirstFrameAndQuit(program, exe, options);
    EXPECT_TRUE(kxTestPrepared_untouched(victims));
    struct stat info {};
    ASSERT_EQ(lstat(settings.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_uid, asOtherUser ? kOtherUser : geteuid());
  }
}

}  // namespace
