// Temporaries removed when SIGINT, SIGTERM or SIGHUP ends the process: each case runs in a forked
// child that registers paths and raises a signal, and the test reads what the child's end left.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <functional>
#include <string>

#include "kxSignalCleanup.h"
#include "kxTestTempTree.h"

namespace {

// The status the child's exit codes stand for when a step in it fails.
constexpr int kCleanupChildUnexpected = 90;

// Runs body in a forked child with the signal's action back at the default (the test program may
// have been started with it ignored); the child ends with body's code unless a signal ends it
// first. The wait status.
int cleanupInChild(int number, const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    signal(number, SIG_DFL);
    _exit(body());
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return status;
}

bool cleanupDiedOf(int status, int number) { return WIFSIGNALED(status) && WTERMSIG(status) == number; }

// The contents of a file, read without following a final link.
std::string cleanupContent(const std::string& path) {
  std::string text;
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    std::fclose(file);
  }
  return text;
}

struct kxCleanupSignalCase {
  int number;
  const char* name;
};

constexpr kxCleanupSignalCase kCleanupEndingSignals[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};

TEST(SignalCleanup, EachSignalRemovesTheRegisteredFileAndFolderThenEndsTheProcessByItself) {
  for (const kxCleanupSignalCase& ending : kCleanupEndingSignals) {
    SCOPED_TRACE(ending.name);
    kxTestTempTree tree;
    const std::string file = tree.file("target/.part");
    const std::string folder = tree.folder("private");
    tree.file("private/top.txt");
    tree.file("private/a/b/c/deep.txt");
    tree.folder("private/a/empty");
    const std::string kept = tree.file("outside/keep.txt");
    tree.link(tree.path("outside"), "private/a/to-folder");
    tree.link(kept, "private/a/b/to-file");
    const int status = cleanupInChild(ending.number, [&] {
      const bool added = kxSignalCleanup_add(file.c_str(), kxSignalCleanupKind::File) >= 0 &&
                         kxSignalCleanup_add(folder.c_str(), kxSignalCleanupKind::Folder) >= 0;
      if (added) raise(ending.number);
      return kCleanupChildUnexpected;
    });
    EXPECT_TRUE(cleanupDiedOf(status, ending.number)) << "wait status " << status;
    EXPECT_FALSE(tree.has("target/.part"));
    EXPECT_TRUE(tree.has("target"));
    EXPECT_FALSE(tree.has("private"));
    EXPECT_EQ(cleanupContent(kept), "outside/keep.txt") << "a link inside is removed, never followed";
  }
}

// An ignored signal (as nohup leaves SIGHUP) and an application's own handler stay in place: the
// signal neither ends the process nor removes anything.
TEST(SignalCleanup, ASignalIgnoredOrHandledBeforeRegisteringIsLeftAlone) {
  static volatile sig_atomic_t handled = 0;
  struct kxCleanupActionCase {
    void (*action)(int);
    const char* name;
  };
  const kxCleanupActionCase actions[] = {{SIG_IGN, "ignored"}, {[](int) { handled = 1; }, "own handler"}};
  for (const kxCleanupActionCase& before : actions) {
    SCOPED_TRACE(before.name);
    kxTestTempTree tree;
    const std::string file = tree.file("kept.tmp");
    const int status = cleanupInChild(SIGTERM, [&] {
      signal(SIGTERM, before.action);
      if (kxSignalCleanup_add(file.c_str(), kxSignalCleanupKind::File) < 0) return kCleanupChildUnexpected;
      raise(SIGTERM);
      struct sigaction now {};
      sigaction(SIGTERM, nullptr, &now);
      const bool same = now.sa_handler == before.action && (before.action == SIG_IGN || handled == 1);
      return same ? 0 : kCleanupChildUnexpected + 1;
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_TRUE(tree.has("kept.tmp"));
  }
}

TEST(SignalCleanup, AnUnregisteredPathIsKept) {
  kxTestTempTree tree;
  const std::string done = tree.file("done.tmp");
  const std::string writing = tree.file("writing.tmp");
  const int status = cleanupInChild(SIGTERM, [&] {
    const int slot = kxSignalCleanup_add(done.c_str(), kxSignalCleanupKind::File);
    if (slot < 0 || kxSignalCleanup_add(writing.c_str(), kxSignalCleanupKind::File) < 0) return kCleanupChildUnexpected;
    kxSignalCleanup_remove(slot);
    raise(SIGTERM);
    return kCleanupChildUnexpected;
  });
  EXPECT_TRUE(cleanupDiedOf(status, SIGTERM)) << "wait status " << status;
  EXPECT_TRUE(tree.has("done.tmp"));
  EXPECT_FALSE(tree.has("writing.tmp"));
}

// A forked child shares its parent's table but not its temporaries: its end removes only its own.
TEST(SignalCleanup, AForkedChildLeavesItsParentsPaths) {
  kxTestTempTree tree;
  const std::string parents = tree.folder("parent");
  tree.file("parent/inside.txt");
  const std::string childs = tree.file("child.tmp");
  const int slot = kxSignalCleanup_add(parents.c_str(), kxSignalCleanupKind::Folder);
  ASSERT_GE(slot, 0);
  const int status = cleanupInChild(SIGHUP, [&] {
    if (kxSignalCleanup_add(childs.c_str(), kxSignalCleanupKind::File) >= 0) raise(SIGHUP);
    return kCleanupChildUnexpected;
  });
  kxSignalCleanup_remove(slot);
  EXPECT_TRUE(cleanupDiedOf(status, SIGHUP)) << "wait status " << status;
  EXPECT_TRUE(tree.has("parent/inside.txt"));
  EXPECT_FALSE(tree.has("child.tmp"));
}

TEST(SignalCleanup, PathsThatCannotBeHeldAreRefused) {
  const std::string longest(PATH_MAX - 1, 'a'), tooLong(PATH_MAX, 'a');
  EXPECT_EQ(kxSignalCleanup_add(nullptr, kxSignalCleanupKind::File), -1);
  EXPECT_EQ(kxSignalCleanup_add("", kxSignalCleanupKind::Folder), -1);
  EXPECT_EQ(kxSignalCleanup_add(tooLong.c_str(), kxSignalCleanupKind::File), -1);
  const int slot = kxSignalCleanup_add(longest.c_str(), kxSignalCleanupKind::File);
  EXPECT_GE(slot, 0);
  kxSignalCleanup_remove(slot);
  kxSignalCleanup_remove(-1);
  kxSignalCleanup_remove(kxSignalCleanup_Slots);
}

}  // namespace
