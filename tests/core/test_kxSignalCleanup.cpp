// Temporaries removed when SIGINT, SIGTERM or SIGHUP ends the process: each case runs in a forked
// child that registers paths and raises a signal, and the test reads what the child's end left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <new>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "kxLockedTemp.h"
#include "kxSignalCleanup.h"
#include "kxTestDeepChain.h"
#include "kxTestHangLimit.h"
#include "kxTestSpareDescriptors.h"
#include "kxTestTempTree.h"

namespace {

// The status the child's exit codes stand for when a step in it fails.
constexpr int kCleanupChildUnexpected = 90;

// What the wait gives for a child still alive at the hang limit after it was due to end (then
// killed).
constexpr int kCleanupChildHung = -2;

// The wait status of the child, which has the hang limit to end (on a busy disk a dying child
// spends seconds in its unlinks); kCleanupChildHung when it had to be killed, -1 when it cannot be
// waited for.
int cleanupWaitForEnd(pid_t pid) {
  const auto until = std::chrono::steady_clock::now() + kxTestHangLimit;
  int status = 0;
  for (pid_t ended = 0; (ended = waitpid(pid, &status, WNOHANG)) != pid;) {
    if (ended < 0) return -1;
    if (std::chrono::steady_clock::now() >= until) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return kCleanupChildHung;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return status;
}

// Forks a child that runs body with the signal's action back at the default (the test program may
// have been started with it ignored); the child ends with body's code unless a signal ends it
// first. The child's pid, -1 when there is none.
pid_t cleanupStartChild(int number, const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    signal(number, SIG_DFL);
    _exit(body());
  }
  return pid;
}

// Runs body in a forked child as cleanupStartChild does; the wait status (cleanupWaitForEnd).
int cleanupInChild(int number, const std::function<int()>& body) {
  const pid_t pid = cleanupStartChild(number, body);
  return pid < 0 ? -1 : cleanupWaitForEnd(pid);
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
    const std::string made = tree.file("target/.made");
    const std::string making = tree.file("target/.made.new");
    const std::string folder = tree.folder("private");
    tree.file("private/top.txt");
    tree.file("private/a/b/c/deep.txt");
    tree.folder("private/a/empty");
    const std::string kept = tree.file("outside/keep.txt");
    tree.link(tree.path("outside"), "private/a/to-folder");
    tree.link(kept, "private/a/b/to-file");
    const int status = cleanupInChild(ending.number, [&] {
      const bool added = kxSignalCleanup_add(file.c_str(), kxSignalCleanupKind::File) >= 0 &&
                         kxSignalCleanup_add(made.c_str(), kxSignalCleanupKind::File, making.c_str()) >= 0 &&
                         kxSignalCleanup_add(folder.c_str(), kxSignalCleanupKind::Folder) >= 0;
      if (added) raise(ending.number);
      return kCleanupChildUnexpected;
    });
    EXPECT_TRUE(cleanupDiedOf(status, ending.number)) << "wait status " << status;
    EXPECT_FALSE(tree.has("target/.part"));
    EXPECT_FALSE(tree.has("target/.made"));
    EXPECT_FALSE(tree.has("target/.made.new")) << "a second name goes with the first";
    EXPECT_TRUE(tree.has("target"));
    EXPECT_FALSE(tree.has("private"));
    EXPECT_EQ(cleanupContent(kept), "outside/keep.txt") << "a link inside is removed, never followed";
  }
}

// The handler's walk spends no stack frame per level: a registered folder holding a chain of a
// thousand folders, as deep as its paths fit, goes whole.
TEST(SignalCleanup, AFolderAThousandLevelsDeepGoesWhole) {
  kxTestTempTree tree(kxTest_deepTreeParent());
  const std::string folder = tree.folder("private");
  ASSERT_TRUE(kxTest_makeDeepChain(folder, 1000));
  const int status = cleanupInChild(SIGTERM, [&] {
    if (kxSignalCleanup_add(folder.c_str(), kxSignalCleanupKind::Folder) >= 0) raise(SIGTERM);
    return kCleanupChildUnexpected;
  });
  EXPECT_TRUE(cleanupDiedOf(status, SIGTERM)) << "wait status " << status;
  EXPECT_FALSE(tree.has("private"));
  kxTest_removeDeepChain(folder);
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
  EXPECT_EQ(kxSignalCleanup_add("a", kxSignalCleanupKind::File, tooLong.c_str()), -1);
  const int slot = kxSignalCleanup_add(longest.c_str(), kxSignalCleanupKind::File, longest.c_str());
  EXPECT_GE(slot, 0);
  kxSignalCleanup_remove(slot);
  kxSignalCleanup_remove(-1);
  kxSignalCleanup_remove(kxSignalCleanup_Slots);
}

// The table fills up (other tests' registrations may hold some of it), refuses, and takes a path
// again once a slot is given back.
TEST(SignalCleanup, AFullTableRefusesUntilASlotIsGivenBack) {
  std::vector<int> slots;
  for (int taken = 0; taken <= kxSignalCleanup_Slots; ++taken) {
    const int slot = kxSignalCleanup_add("/nonexistent/kx-full", kxSignalCleanupKind::File);
    if (slot < 0) break;
    slots.push_back(slot);
  }
  ASSERT_FALSE(slots.empty());
  EXPECT_LE(slots.size(), static_cast<std::size_t>(kxSignalCleanup_Slots));
  EXPECT_EQ(kxSignalCleanup_add("/nonexistent/kx-more", kxSignalCleanupKind::File), -1);
  kxSignalCleanup_remove(slots.back());
  slots.back() = kxSignalCleanup_add("/nonexistent/kx-more", kxSignalCleanupKind::File);
  EXPECT_GE(slots.back(), 0);
  for (int slot : slots) kxSignalCleanup_remove(slot);
}

// The path the before-raise hook registers, and makes once registered, as another thread of the
// installer would when the handler has restored the default action but not yet raised the signal.
std::string gCleanupLatePath;

void cleanupRegisterLate(int) {
  if (kxSignalCleanup_add(gCleanupLatePath.c_str(), kxSignalCleanupKind::File) < 0) return;
  const int fd = open(gCleanupLatePath.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0) close(fd);
}

TEST(SignalCleanup, ARegistrationBetweenRestoringTheDefaultAndRaisingNeitherKeepsTheProcessAliveNorLeavesIt) {
  for (const kxCleanupSignalCase& ending : kCleanupEndingSignals) {
    SCOPED_TRACE(ending.name);
    kxTestTempTree tree;
    const std::string file = tree.file("early.tmp");
    const std::string folder = tree.folder("early");
    tree.file("early/inside.txt");
    gCleanupLatePath = tree.path("late.tmp");
    const int status = cleanupInChild(ending.number, [&] {
      kxSignalCleanup_setBeforeRaise(cleanupRegisterLate);
      const bool added = kxSignalCleanup_add(file.c_str(), kxSignalCleanupKind::File) >= 0 &&
                         kxSignalCleanup_add(folder.c_str(), kxSignalCleanupKind::Folder) >= 0;
      if (added) raise(ending.number);
      return kCleanupChildUnexpected;
    });
    EXPECT_TRUE(cleanupDiedOf(status, ending.number)) << "wait status " << status;
    EXPECT_FALSE(tree.has("early.tmp"));
    EXPECT_FALSE(tree.has("early"));
    EXPECT_FALSE(tree.has("late.tmp")) << "registering refuses once the handler has started";
  }
}

// The longest a handler waits for the holds of other threads before it goes on without them
// (kxSignalCleanupHold): a quarter of a second.
constexpr std::int64_t kCleanupHoldWaitNs = 250'000'000;
constexpr int kCleanupLoopThreads = 4;

std::int64_t cleanupNowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// What the threads of a registering child tell the test of their holds, in memory the two share:
// when a thread's current hold began (0 outside one) and the longest one of its finished holds.
struct kxCleanupHoldTimes {
  std::atomic<std::int64_t> beganNs;
  std::atomic<std::int64_t> longestNs;
};

class kxCleanupSharedHolds {
 public:
  kxCleanupSharedHolds() {
    void* shared = mmap(nullptr, sizeof(kxCleanupHoldTimes) * kCleanupLoopThreads, PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) return;
    times_ = static_cast<kxCleanupHoldTimes*>(shared);
    for (int thread = 0; thread < kCleanupLoopThreads; ++thread) new (&times_[thread]) kxCleanupHoldTimes{};
  }
  ~kxCleanupSharedHolds() {
    if (times_) munmap(times_, sizeof(kxCleanupHoldTimes) * kCleanupLoopThreads);
  }
  kxCleanupSharedHolds(const kxCleanupSharedHolds&) = delete;
  kxCleanupSharedHolds& operator=(const kxCleanupSharedHolds&) = delete;

  bool ready() const { return times_ != nullptr; }
  kxCleanupHoldTimes& of(int thread) const { return times_[thread]; }
  // Ready for a fresh child.
  void clear() const {
    for (int thread = 0; thread < kCleanupLoopThreads; ++thread) times_[thread].beganNs = times_[thread].longestNs = 0;
  }
  // True when a hold of the thread lasted longer than the handler waits, or was still under way
  // that long before endedNs, when the child was seen dead.
  bool outlastedTheWait(int thread, std::int64_t endedNs) const {
    const std::int64_t began = times_[thread].beganNs;
    return times_[thread].longestNs >= kCleanupHoldWaitNs || (began > 0 && endedNs - began >= kCleanupHoldWaitNs);
  }

 private:
  kxCleanupHoldTimes* times_ = nullptr;
};

// The name the thread gives its temporary in the round: "kx-" and six digits, the thread's first,
// as the program names its own, which a later run's sweep knows. A round's name is free again
// once the round removed its file, so the count wraps.
std::string cleanupLoopName(int thread, long round) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d%05ld", thread, round % 100000);
  return std::string("kx-") + digits;
}

// One thread of the child below: registers a temporary under its two names and makes it under one
// hold, noting how long the hold lasts, renames it, then removes it and gives it back, again and
// again until the process ends.
void cleanupRegisterInALoop(const std::string& folder, kxCleanupHoldTimes* times, int thread) {
  for (long round = 0;; ++round) {
    const std::string name = folder + "/" + cleanupLoopName(thread, round);
    const std::string making = name + ".new";
    int slot = -1;
    times->beganNs = cleanupNowNs();
    {
      const kxSignalCleanupHold hold;
      slot = kxSignalCleanup_add(name.c_str(), kxSignalCleanupKind::File, making.c_str());
      const int fd = slot < 0 ? -1 : open(making.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
      if (fd >= 0) close(fd);
    }
    times->longestNs = std::max<std::int64_t>(times->longestNs, cleanupNowNs() - times->beganNs);
    times->beganNs = 0;
    std::rename(making.c_str(), name.c_str());
    unlink(name.c_str());
    kxSignalCleanup_remove(slot);
  }
}

// A child whose threads register in a loop, noting their holds in holds; it tells through the
// pipe once they run. Its pid.
pid_t cleanupStartRegistering(int number, const std::string& folder, const kxCleanupSharedHolds& holds) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  holds.clear();
  const pid_t pid = cleanupStartChild(number, [&] {
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kCleanupLoopThreads; ++thread) {
      threads.emplace_back(cleanupRegisterInALoop, folder, &holds.of(thread), thread);
    }
    const char go = 1;
    if (write(ready[1], &go, 1) != 1) return kCleanupChildUnexpected;
    for (std::thread& thread : threads) thread.join();
    return kCleanupChildUnexpected;
  });
  char go = 0;
  if (pid > 0 && read(ready[0], &go, 1) != 1) go = 0;
  close(ready[0]);
  close(ready[1]);
  return pid;
}

std::vector<std::string> cleanupLeftIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

// The names left that no hold outlasting the handler's wait accounts for: a making the disk held
// up past that wait may leave what it made after the removal, as a kill would.
std::vector<std::string> cleanupLeftUnaccounted(const std::vector<std::string>& left, const kxCleanupSharedHolds& holds,
                                                std::int64_t endedNs) {
  std::vector<std::string> unaccounted;
  for (const std::string& name : left) {
    const int thread = name.size() > 3 ? name[3] - '0' : -1;
    const bool stalled = thread >= 0 && thread < kCleanupLoopThreads && holds.outlastedTheWait(thread, endedNs);
    if (!stalled) unaccounted.push_back(name);
  }
  return unaccounted;
}

// Sweeps the folder as the next run does a minute or more later (a name still being made is
// taken only once it is a minute old): the leftovers' times are set two minutes back first. True
// when nothing is left.
bool cleanupNextRunSweeps(const std::string& folder, const std::vector<std::string>& left) {
  const timespec twoMinutesAgo{std::time(nullptr) - 120, 0};
  const timespec times[] = {twoMinutesAgo, twoMinutesAgo};
  for (const std::string& name : left) utimensat(AT_FDCWD, (folder + "/" + name).c_str(), times, AT_SYMLINK_NOFOLLOW);
  kxLockedTemp_sweep(folder.c_str(), "kx-", kxLockedTempKind::File);
  return cleanupLeftIn(folder).empty();
}

// The signal arrives at a random moment of the threads' registering, making and giving back: the
// child dies of it every time, and nothing it registered is left, but for a temporary whose making
// the disk held up past the handler's wait, which the next run's sweep removes.
TEST(SignalCleanup, ThreadsRegisteringInALoopNeitherKeepTheProcessAliveNorLeaveTheirTemporaries) {
  constexpr int kCleanupRounds = 50;
  const kxCleanupSharedHolds holds;
  ASSERT_TRUE(holds.ready());
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> delayUs(0, 2000);
  for (const kxCleanupSignalCase& ending : kCleanupEndingSignals) {
    SCOPED_TRACE(ending.name);
    kxTestTempTree tree;
    const std::string folder = tree.folder("made");
    for (int round = 0; round < kCleanupRounds; ++round) {
      const pid_t pid = cleanupStartRegistering(ending.number, folder, holds);
      ASSERT_GT(pid, 0);
      // The moment the signal is sent, not a wait: the threads run throughout.
      const int delay = delayUs(random);
      std::this_thread::sleep_for(std::chrono::microseconds(delay));
      kill(pid, ending.number);
      const int status = cleanupWaitForEnd(pid);
      const std::int64_t endedNs = cleanupNowNs();
      const std::vector<std::string> left = cleanupLeftIn(folder);
      const std::vector<std::string> unaccounted = cleanupLeftUnaccounted(left, holds, endedNs);
      ASSERT_TRUE(cleanupDiedOf(status, ending.number))
          << "round " << round << ", signal after " << delay << " us: wait status " << status;
      ASSERT_TRUE(unaccounted.empty()) << "round " << round << ", signal after " << delay
                                       << " us: " << unaccounted.front() << " and " << unaccounted.size() - 1
                                       << " more left, with no hold outlasting the handler's wait";
      ASSERT_TRUE(cleanupNextRunSweeps(folder, left))
          << "round " << round << ": the next run's sweep left some of " << left.size() << " names";
    }
  }
}

// The step of making a locked temporary at which the watcher below raises the signal.
const char* gCleanupRaiseAtStep = "";
int gCleanupRaiseNumber = 0;

void cleanupRaiseAtStep(const char* step, const char*) {
  if (std::string(step) == gCleanupRaiseAtStep) raise(gCleanupRaiseNumber);
}

// A signal at each step of making a locked temporary, file or folder, ends the process and leaves
// nothing in the folder, under either of the names the temporary takes.
TEST(SignalCleanup, ASignalAtEachStepOfMakingALockedTemporaryLeavesNothing) {
  struct kxCleanupKindCase {
    kxLockedTempKind kind;
    const char* name;
  };
  constexpr kxCleanupKindCase kinds[] = {{kxLockedTempKind::File, "file"}, {kxLockedTempKind::Folder, "folder"}};
  for (const char* step : {"create", "lock", "rename", "made"}) {
    for (const kxCleanupKindCase& kind : kinds) {
      for (const kxCleanupSignalCase& ending : kCleanupEndingSignals) {
        SCOPED_TRACE(std::string(step) + ", " + kind.name + ", " + ending.name);
        kxTestTempTree tree;
        gCleanupRaiseAtStep = step;
        gCleanupRaiseNumber = ending.number;
        const int status = cleanupInChild(ending.number, [&] {
          kxLockedTemp_setWatcher(cleanupRaiseAtStep);
          char path[PATH_MAX];
          int slot = -1;
          kxLockedTemp_make(tree.root().c_str(), "kx-", kind.kind, path, sizeof path, &slot);
          return kCleanupChildUnexpected;
        });
        ASSERT_TRUE(cleanupDiedOf(status, ending.number)) << "wait status " << status;
        EXPECT_EQ(cleanupLeftIn(tree.root()), std::vector<std::string>{});
      }
    }
  }
}

// A process that has used up its descriptors still has its temporaries removed: the handler closes
// the locked folders' own descriptors and walks them one descriptor at a time, however deep.
TEST(SignalCleanup, AProcessWithoutASpareDescriptorLosesItsLockedFoldersAndFiles) {
  for (const kxCleanupSignalCase& ending : kCleanupEndingSignals) {
    SCOPED_TRACE(ending.name);
    kxTestTempTree tree;
    const std::string made = tree.file("made.txt");
    const int status = cleanupInChild(ending.number, [&] {
      char path[PATH_MAX];
      int slots[] = {-1, -1, -1};
      const std::string root = tree.root();
      const bool locked =
          kxLockedTemp_make(root.c_str(), "kx-", kxLockedTempKind::Folder, path, sizeof path, &slots[0]) >= 0;
      std::filesystem::create_directories(std::string(path) + "/fonts/kff/deep");
      for (const char* name : {"/top.txt", "/fonts/kff/a.kff", "/fonts/kff/deep/b.kff"}) {
        std::filesystem::copy_file(made, std::string(path) + name);
      }
      const bool filed =
          kxLockedTemp_make(root.c_str(), ".kx-", kxLockedTempKind::File, path, sizeof path, &slots[1]) >= 0 &&
          kxLockedTemp_make(root.c_str(), "kxb-", kxLockedTempKind::Folder, path, sizeof path, &slots[2]) >= 0;
      if (locked && filed && kxTest_leaveSpareDescriptors(0)) raise(ending.number);
      return kCleanupChildUnexpected;
    });
    EXPECT_TRUE(cleanupDiedOf(status, ending.number)) << "wait status " << status;
    EXPECT_EQ(cleanupLeftIn(tree.root()), std::vector<std::string>{"made.txt"});
  }
}

}  // namespace
