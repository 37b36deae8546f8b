// Locked temporaries and the sweep that removes those of killed processes: what a sweep removes
// and what it must leave.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "kxLockedTemp.h"
#include "kxTestFolderLock.h"
#include "kxTestSpareDescriptors.h"
#include "kxTestTempTree.h"

namespace {

constexpr const char* kLockedTempPrefix = "kx-";

std::vector<std::string> lockedTempNames(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Everything below the folder, links not followed, as paths relative to it.
std::vector<std::string> lockedTempEverything(const std::string& folder) {
  std::vector<std::string> paths;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored)) {
    paths.push_back(std::filesystem::relative(entry.path(), folder).string());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::string lockedTempContent(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A temporary made by the call under test and held locked until it goes.
struct kxHeldTemp {
  char path[1024] = {};
  int fd;
  kxHeldTemp(const std::string& folder, kxLockedTempKind kind)
      : fd(kxLockedTemp_make(folder.c_str(), kLockedTempPrefix, kind, path, sizeof path)) {}
  ~kxHeldTemp() { release(); }
  kxHeldTemp(const kxHeldTemp&) = delete;
  kxHeldTemp& operator=(const kxHeldTemp&) = delete;
  // Lets the lock go, as a killed process does, and leaves the temporary where it is.
  void release() {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  std::string name() const { return std::filesystem::path(path).filename().string(); }
};

// A folder of a killed process: made, filled and let go. Its name.
std::string lockedTempStale(const kxTestTempTree& tree, const std::string& folder) {
  kxHeldTemp made(tree.folder(folder), kxLockedTempKind::Folder);
  EXPECT_GE(made.fd, 0);
  tree.file(folder + "/" + made.name() + "/clipboard");
  tree.file(folder + "/" + made.name() + "/inner/deeper");
  return made.name();
}

using kxSweepMaker = std::function<std::string(const kxTestTempTree&, std::unique_ptr<kxHeldTemp>& holder)>;

// An empty folder of that name in "tmp".
kxSweepMaker lockedTempFolderNamed(const char* name) {
  return [name](const kxTestTempTree& t, std::unique_ptr<kxHeldTemp>&) {
    t.folder(std::string("tmp/") + name);
    return std::string(name);
  };
}

struct kxSweepRule {
  const char* what;
  // Lays out one entry in the folder "tmp" of the tree and returns its name; a held temporary
  // stays held in holder until the sweep has run.
  kxSweepMaker make;
  bool removed;
};

TEST(kxLockedTemp, SweepRemovesOnlyUnlockedFoldersOfThePatternThatAreThisUsers) {
  const kxSweepRule rules[] = {
      {"a stale folder of the pattern", [](const kxTestTempTree& t, auto&) { return lockedTempStale(t, "tmp"); }, true},
      {"a folder held by a running process",
       [](const kxTestTempTree& t, auto& holder) {
         holder = std::make_unique<kxHeldTemp>(t.path("tmp"), kxLockedTempKind::Folder);
         return holder->name();
       },
       false},
      {"a name too short", lockedTempFolderNamed("kx-Ab12C"), false},
      {"a name too long", lockedTempFolderNamed("kx-Ab12Cdx"), false},
      {"a character mkdtemp never picks", lockedTempFolderNamed("kx-Ab.2Cd"), false},
      {"another prefix", lockedTempFolderNamed("kxpkg-Ab12Cd"), false},
      {"a file, not a folder",
       [](const kxTestTempTree& t, auto&) {
         t.file("tmp/kx-F1le00");
         return std::string("kx-F1le00");
       },
       false},
      {"a link to a folder",
       [](const kxTestTempTree& t, auto&) {
         t.file("outside/keep.txt");
         t.link(t.path("outside"), "tmp/kx-L1nk00");
         return std::string("kx-L1nk00");
       },
       false},
      {"a link to a stale folder of the pattern",
       [](const kxTestTempTree& t, auto&) {
         t.link(t.path("outside/" + lockedTempStale(t, "outside")), "tmp/kx-L1nk01");
         return std::string("kx-L1nk01");
       },
       false},
  };
  for (const kxSweepRule& rule : rules) {
    SCOPED_TRACE(rule.what);
    kxTestTempTree tree;
    const std::string folder = tree.folder("tmp");
    std::unique_ptr<kxHeldTemp> holder;
    const std::string name = rule.make(tree, holder);
    const std::vector<std::string> outside = lockedTempEverything(tree.path("outside"));

    EXPECT_EQ(kxLockedTemp_sweep(folder.c_str(), kLockedTempPrefix, kxLockedTempKind::Folder), rule.removed ? 1 : 0);

    EXPECT_EQ(lockedTempNames(folder), rule.removed ? std::vector<std::string>{} : std::vector<std::string>{name});
    EXPECT_EQ(lockedTempEverything(tree.path("outside")), outside) << "nothing reached through a link";
  }
}

// A folder of another user is never this process's to remove, stale or not.
// A stale folder the sweep cannot empty, here for lack of descriptors to enter the folders inside,
// stays and is named in one line on standard error that says why.
TEST(kxLockedTemp, AStaleFolderThatStaysIsNamedWithTheReason) {
  kxTestTempTree tree;
  tree.file("kx-Stale1/inner/file.txt");
  const std::string errors = tree.path("errors.txt");
  const pid_t child = fork();
  if (child == 0) {
    const int output = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (output < 0 || dup2(output, STDERR_FILENO) < 0 || close(output) != 0) _exit(2);
    // The temporary folder, its listing and the stale folder open; nothing more does.
    if (!kxTest_leaveSpareDescriptors(3)) _exit(2);
    _exit(kxLockedTemp_sweep(tree.root().c_str(), "kx-", kxLockedTempKind::Folder) == 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(tree.has("kx-Stale1/inner/file.txt"));
  std::ifstream said(errors);
  const std::string text((std::istreambuf_iterator<char>(said)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "kestrix: the stale temporary \"" + tree.root() + "/kx-Stale1\" stays: Too many open files\n");
}

TEST(kxLockedTemp, SweepLeavesAnotherUsersFolder) {
  if (geteuid() != 0) GTEST_SKIP() << "only the super-user can give a folder to another user";
  kxTestTempTree tree;
  const std::string name = lockedTempStale(tree, "tmp");
  ASSERT_EQ(chown(tree.path("tmp/" + name).c_str(), 65534, 65534), 0);
  EXPECT_EQ(kxLockedTemp_sweep(tree.path("tmp").c_str(), kLockedTempPrefix, kxLockedTempKind::Folder), 0);
  EXPECT_EQ(lockedTempNames(tree.path("tmp")), std::vector<std::string>{name});
}

// A stale folder goes whole; a link inside it goes, never what it leads to.
TEST(kxLockedTemp, SweptFolderTakesItsLinksNotTheirTargets) {
  kxTestTempTree tree;
  const std::string name = lockedTempStale(tree, "tmp");
  tree.file("elsewhere/fonts/own.kff");
  tree.link(tree.path("elsewhere"), "tmp/" + name + "/fonts");
  tree.link(tree.path("elsewhere/fonts/own.kff"), "tmp/" + name + "/inner/own.kff");
  EXPECT_EQ(kxLockedTemp_sweep(tree.path("tmp").c_str(), kLockedTempPrefix, kxLockedTempKind::Folder), 1);
  EXPECT_TRUE(lockedTempNames(tree.path("tmp")).empty());
  EXPECT_EQ(lockedTempContent(tree.path("elsewhere/fonts/own.kff")), "elsewhere/fonts/own.kff");
}

// The name a temporary has while it is being made, before its lock: its final name and ".new".
constexpr const char* kMakingName = "kx-Ab12Cd.new";

struct kxMakingCase {
  const char* what;
  kxLockedTempKind kind;
  bool old;
  bool locked;
  bool removed;
};

// An entry under the making name is swept only when it is unlocked and past a grace no maker ever
// needs: only a maker killed before taking its lock leaves one.
TEST(kxLockedTemp, SweepRemovesAnEntryBeingMadeOnlyWhenUnlockedAndOld) {
  const kxMakingCase cases[] = {
      {"a fresh folder", kxLockedTempKind::Folder, false, false, false},
      {"an old folder", kxLockedTempKind::Folder, true, false, true},
      {"an old folder still locked", kxLockedTempKind::Folder, true, true, false},
      {"a fresh file", kxLockedTempKind::File, false, false, false},
      {"an old file", kxLockedTempKind::File, true, false, true},
      {"an old file still locked", kxLockedTempKind::File, true, true, false},
  };
  for (const kxMakingCase& c : cases) {
    SCOPED_TRACE(c.what);
    kxTestTempTree tree;
    const std::string folder = tree.folder("tmp");
    const std::string making = tree.path(std::string("tmp/") + kMakingName);
    if (c.kind == kxLockedTempKind::Folder) {
      tree.folder(std::string("tmp/") + kMakingName);
    } else {
      tree.file(std::string("tmp/") + kMakingName);
    }
    const timespec hourAgo{time(nullptr) - 3600, 0};
    const timespec times[2] = {hourAgo, hourAgo};
    if (c.old) {
      ASSERT_EQ(utimensat(AT_FDCWD, making.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    }
    const int held = open(making.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    if (c.locked) {
      ASSERT_EQ(flock(held, LOCK_EX), 0);
    }

    EXPECT_EQ(kxLockedTemp_sweep(folder.c_str(), kLockedTempPrefix, c.kind), c.removed ? 1 : 0);

    EXPECT_EQ(lockedTempNames(folder), c.removed ? std::vector<std::string>{} : std::vector<std::string>{kMakingName});
    close(held);
  }
}

// A neighbour who can read the folder may hold a flock on it, shared or exclusive: making a
// temporary is not held up and a sweep still removes what a killed process left.
TEST(kxLockedTemp, ANeighboursLockOnTheFolderNeitherHoldsUpMakingNorStopsTheSweep) {
  for (const int operation : {LOCK_EX, LOCK_SH}) {
    SCOPED_TRACE(operation == LOCK_EX ? "exclusive" : "shared");
    kxTestTempTree tree;
    const std::string folder = tree.folder("tmp");
    const std::string stale = lockedTempStale(tree, "tmp");
    const kxTestFolderLock neighbour(folder, operation);
    ASSERT_TRUE(neighbour.held());

    const kxHeldTemp made(folder, kxLockedTempKind::Folder);
    ASSERT_GE(made.fd, 0);
    EXPECT_EQ(kxLockedTemp_sweep(folder.c_str(), kLockedTempPrefix, kxLockedTempKind::Folder), 1);

    EXPECT_EQ(lockedTempNames(folder), std::vector<std::string>{made.name()});
  }
}

// True while the path still names the inode held.
bool lockedTempStillNamed(const std::string& path, const struct stat& held) {
  struct stat named {};
  return lstat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

// One racer's life, in a forked child: once the start is given it sweeps, makes its folder, puts a
// file in it and sweeps again, checking each time that its folder and file are still the very ones
// it holds. Its exit status is 0 when they always were.
[[noreturn]] void lockedTempRacer(const std::string& folder, int start) {
  char go = 0;
  (void)!read(start, &go, 1);
  kxLockedTemp_sweep(folder.c_str(), kLockedTempPrefix, kxLockedTempKind::Folder);
  char path[1024] = {};
  const int fd = kxLockedTemp_make(folder.c_str(), kLockedTempPrefix, kxLockedTempKind::Folder, path, sizeof path);
  const int file = fd < 0 ? -1 : openat(fd, "held", O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
  struct stat heldFolder {}, heldFile {};
  if (file < 0 || fstat(fd, &heldFolder) != 0 || fstat(file, &heldFile) != 0) _exit(2);
  for (int i = 0; i < 3; ++i) {
    kxLockedTemp_sweep(folder.c_str(), kLockedTempPrefix, kxLockedTempKind::Folder);
    if (!lockedTempStillNamed(path, heldFolder) || !lockedTempStillNamed(std::string(path) + "/held", heldFile)) {
      _exit(1);
    }
  }
  _exit(0);
}

// Racers started at once in one folder, some killed at random moments: a sweep must never take
// the folder of a racer that lives, whatever the others were doing.
TEST(kxLockedTemp, RacingMakersAndSweepersNeverTakeALivingProcesssFolder) {
  constexpr int kRounds = 200, kRacers = 4;
  kxTestTempTree tree;
  const std::string folder = tree.folder("tmp");
  std::mt19937 chance(20261216);
  int survivors = 0;
  std::vector<int> failures;
  for (int round = 0; round < kRounds; ++round) {
    int start[2];
    ASSERT_EQ(pipe2(start, O_CLOEXEC), 0);
    pid_t racers[kRacers];
    for (pid_t& racer : racers) {
      racer = fork();
      if (racer == 0) {
        close(start[1]);
        lockedTempRacer(folder, start[0]);
      }
    }
    close(start[0]);
    close(start[1]);
    for (const pid_t racer : racers) {
      if (racer <= 0 || chance() % 3 != 0) continue;
      for (unsigned spin = chance() % 2000; spin > 0; --spin) sched_yield();
      kill(racer, SIGKILL);
    }
    for (const pid_t racer : racers) {
      int status = 0;
      ASSERT_EQ(waitpid(racer, &status, 0), racer);
      if (WIFSIGNALED(status)) continue;
      ++survivors;
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failures.push_back(round);
    }
  }
  EXPECT_EQ(failures, std::vector<int>{}) << "rounds where a living racer lost its folder";
  EXPECT_GT(survivors, 0);
}

// Makes each listed system call fail with its errno in this process from now on, as on a
// filesystem without them; false when the kernel refuses the filter.
bool lockedTempRefuse(const std::vector<std::pair<long, int>>& calls) {
  std::vector<sock_filter> program{BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
  for (const auto& [call, error] : calls) {
    program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<__u32>(call), 0, 1));
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<__u32>(error)));
  }
  program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

// In a forked child with the calls refused: 0 when a temporary of the kind is made, at its final
// name and alone in the folder, and held; another number for the first thing that went wrong.
[[noreturn]] void lockedTempMakeRefused(const std::string& folder, kxLockedTempKind kind,
                                        const std::vector<std::pair<long, int>>& calls) {
  if (!lockedTempRefuse(calls)) _exit(2);
  char path[1024] = {};
  const int fd = kxLockedTemp_make(folder.c_str(), kLockedTempPrefix, kind, path, sizeof path);
  if (fd < 0) _exit(3);
  const std::string name = std::filesystem::path(path).filename().string();
  if (lockedTempNames(folder) != std::vector<std::string>{name} || name.size() != 9) _exit(4);
  const int other = open(path, O_RDONLY);
  _exit(other >= 0 && flock(other, LOCK_EX | LOCK_NB) != 0 ? 0 : 5);
}

struct kxRefusedCase {
  const char* what;
  kxLockedTempKind kind;
  std::vector<std::pair<long, int>> calls;
};

// Where the filesystem cannot rename without replacing, a temporary still reaches its final name
// only once locked: a file through a second name, else (a folder, or no hard links) a rename.
TEST(kxLockedTemp, WithoutRenameWithoutReplacingATemporaryStillEndsLockedAtItsName) {
  const std::pair<long, int> renameat2Call{SYS_renameat2, EINVAL}, linkCall{SYS_linkat, EPERM};
  std::vector<std::pair<long, int>> noLinks{renameat2Call, linkCall};
#ifdef SYS_link
  noLinks.push_back({SYS_link, EPERM});
#endif
  const kxRefusedCase cases[] = {
      {"a file, linked", kxLockedTempKind::File, {renameat2Call}},
      {"a file without hard links", kxLockedTempKind::File, noLinks},
      {"a folder", kxLockedTempKind::Folder, {renameat2Call}},
  };
  for (const kxRefusedCase& c : cases) {
    SCOPED_TRACE(c.what);
    kxTestTempTree tree;
    const std::string folder = tree.folder("tmp");
    const pid_t child = fork();
    if (child == 0) lockedTempMakeRefused(folder, c.kind, c.calls);
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
  }
}

// A made temporary is private to its user, named by the prefix and held: another descriptor
// cannot take its lock until the maker lets go.
TEST(kxLockedTemp, MadeTemporaryIsPrivateAndHeld) {
  kxTestTempTree tree;
  for (kxLockedTempKind kind : {kxLockedTempKind::File, kxLockedTempKind::Folder}) {
    kxHeldTemp made(tree.path(""), kind);
    ASSERT_GE(made.fd, 0);
    EXPECT_EQ(made.name().rfind(kLockedTempPrefix, 0), 0u);
    EXPECT_EQ(made.name().size(), 9u);
    struct stat info {};
    ASSERT_EQ(lstat(made.path, &info), 0);
    EXPECT_EQ(kind == kxLockedTempKind::Folder, S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, kind == kxLockedTempKind::Folder ? 0700u : 0600u);
    const int other = open(made.path, O_RDONLY);
    EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0);
    made.release();
    EXPECT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    close(other);
  }
}

TEST(kxLockedTemp, MissingFolderOrShortBufferMakesNothing) {
  kxTestTempTree tree;
  char path[1024] = "unchanged";
  EXPECT_EQ(kxLockedTemp_sweep(tree.path("none").c_str(), kLockedTempPrefix, kxLockedTempKind::Folder), 0);
  EXPECT_EQ(kxLockedTemp_make(tree.path("none").c_str(), kLockedTempPrefix, kxLockedTempKind::Folder, path, sizeof path), -1);
  EXPECT_EQ(kxLockedTemp_make("", kLockedTempPrefix, kxLockedTempKind::Folder, path, sizeof path), -1);
  const std::size_t exact = tree.root().size() + 1 + 9;
  EXPECT_EQ(kxLockedTemp_make(tree.root().c_str(), kLockedTempPrefix, kxLockedTempKind::Folder, path, exact), -1);
  EXPECT_STREQ(path, "unchanged");
  EXPECT_TRUE(lockedTempNames(tree.root()).empty());
}

}  // namespace
