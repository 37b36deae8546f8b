#include "kxSignalCleanup.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// A slot is claimed (Busy) before its names are written and published (Ready) only once they are
// complete; the handler claims a Ready slot of its process (Removing) before reading it, and a
// slot the handler holds is never given back, so its names are never freed under it (the process
// ends anyway).
enum kxCleanupSlotState : int { kxCleanupSlot_Free, kxCleanupSlot_Busy, kxCleanupSlot_Ready, kxCleanupSlot_Removing };

struct kxCleanupEntry {
  std::atomic<int> state;
  // The descriptor holding the temporary open, closed by the handler before anything is removed.
  std::atomic<int> heldFd;
  pid_t owner;
  kxSignalCleanupKind kind;
  // The path, its terminator, then the alias (empty when there is none) and its terminator.
  char* names;
};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "a signal handler may use only lock-free atomics");

// Constant-initialised: a registration made by another unit's start-up is never wiped.
constinit kxCleanupEntry gCleanupTable[kxSignalCleanup_Slots] = {};
// Where the search for a free slot starts: just after the slot last taken.
constinit std::atomic<int> gCleanupNextSlot{0};
// Set by the first handler to run, and once it has removed every temporary.
constinit std::atomic<bool> gCleanupStarted{false};
constinit std::atomic<bool> gCleanupDone{false};
constinit std::atomic<kxSignalCleanupHook> gCleanupBeforeRaise{nullptr};
// How many kxSignalCleanupHold live, on all threads.
constinit std::atomic<int> gCleanupHolds{0};

constexpr int kxCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};

// How long a handler waits between two looks at what it waits for.
constexpr timespec kxCleanupPause{0, 100000};
// A hold lasts the few system calls of making one temporary; one that outlasts this (a file system
// that hangs, or a hold a fork copied from another thread) must not keep the process alive.
constexpr std::int64_t kxCleanupHoldWaitNs = 250000000;

constexpr std::size_t kxCleanupListSize = 1024;
// Readings of one folder at most: another thread may keep adding entries while it is emptied.
constexpr int kxCleanupPasses = 8;
constexpr int kxCleanupFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// Where the kernel's 64-bit directory record keeps the position after it, its length, its type
// and its name.
constexpr std::size_t kxCleanupRecordOffsetAt = 8;
constexpr std::size_t kxCleanupRecordLengthAt = 16;
constexpr std::size_t kxCleanupRecordTypeAt = 18;
constexpr std::size_t kxCleanupRecordNameAt = 19;

// The path being removed, grown by a name as the walk goes down and cut back as it comes up: only
// the first handler walks, so one buffer serves.
constinit char gCleanupWalkPath[PATH_MAX] = {};

// One folder of the walk: where its next reading starts, the length of its path, how many
// readings it has had and whether the current one removed anything. Each level adds a separator
// and a name to the path, so a path that fits has this many levels at most: the walk needs no
// stack frame per level, only this table, made before any signal came.
struct kxCleanupLevel {
  off_t position;
  std::size_t length;
  int pass;
  bool removed;
};
constexpr std::size_t kxCleanupMaxLevels = PATH_MAX / 2 + 1;
constinit kxCleanupLevel gCleanupLevels[kxCleanupMaxLevels] = {};

bool cleanupIsDotEntry(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Reads one listing of the folder at the walk's path from position on, then lets the folder go:
// the walk holds one descriptor at a time however deep it goes, which a process at its limit has
// once the temporaries' own descriptors are closed. The bytes read, 0 at the end.
long cleanupList(char* records, off_t position) {
  const int fd = open(gCleanupWalkPath, kxCleanupFolderFlags);
  if (fd < 0) return 0;
  const long size =
      lseek(fd, position, SEEK_SET) == position ? syscall(SYS_getdents64, fd, records, kxCleanupListSize) : 0;
  close(fd);
  return size > 0 ? size : 0;
}

// Handles the listed records of the folder at level depth from its position on: files and links
// are removed (a link never followed), and at the first folder (or entry of unknown type) the walk
// goes down into it, its path in the walk's path. The new depth.
int cleanupRecords(const char* records, long size, int depth) {
  kxCleanupLevel& level = gCleanupLevels[depth];
  std::uint16_t recordLength = 0;
  for (long at = 0; at < size; at += recordLength) {
    std::memcpy(&recordLength, records + at + kxCleanupRecordLengthAt, sizeof recordLength);
    if (recordLength == 0) break;
    std::memcpy(&level.position, records + at + kxCleanupRecordOffsetAt, sizeof level.position);
    const char* name = records + at + kxCleanupRecordNameAt;
    const std::size_t nameLength = strlen(name);
    const std::size_t length = level.length + 1 + nameLength;
    if (cleanupIsDotEntry(name) || length >= sizeof gCleanupWalkPath) continue;
    gCleanupWalkPath[level.length] = '/';
    std::memcpy(gCleanupWalkPath + level.length + 1, name, nameLength + 1);
    const auto type = static_cast<unsigned char>(records[at + kxCleanupRecordTypeAt]);
    if ((type == DT_DIR || type == DT_UNKNOWN) && static_cast<std::size_t>(depth) + 1 < kxCleanupMaxLevels) {
      gCleanupLevels[depth + 1] = {0, length, 0, false};
      return depth + 1;
    }
    level.removed = unlink(gCleanupWalkPath) == 0 || level.removed;
    gCleanupWalkPath[level.length] = '\0';
  }
  return depth;
}

// Empties the folder at the walk's path (length bytes long), folders inside with what they hold.
// Entries removed while a folder is read may hide others from that reading: a folder is read
// again until a reading removes nothing. A folder the walk went down into is read on from where
// it went down once it is left, and removed then.
void cleanupEmptyFolder(std::size_t length) {
  alignas(8) char records[kxCleanupListSize];
  gCleanupLevels[0] = {0, length, 0, false};
  for (int depth = 0; depth >= 0;) {
    kxCleanupLevel& level = gCleanupLevels[depth];
    gCleanupWalkPath[level.length] = '\0';
    if (const long size = cleanupList(records, level.position); size > 0) {
      depth = cleanupRecords(records, size, depth);
    } else if (level.removed && ++level.pass < kxCleanupPasses) {
      level.position = 0;
      level.removed = false;
    } else if (--depth >= 0) {
      const bool gone = rmdir(gCleanupWalkPath) == 0 || unlink(gCleanupWalkPath) == 0;
      gCleanupLevels[depth].removed = gone || gCleanupLevels[depth].removed;
    }
  }
}

void cleanupName(const char* name, kxSignalCleanupKind kind) {
  if (kind == kxSignalCleanupKind::File) {
    unlink(name);
    return;
  }
  const std::size_t length = strnlen(name, PATH_MAX);
  if (length >= PATH_MAX) return;
  std::memcpy(gCleanupWalkPath, name, length + 1);
  cleanupEmptyFolder(length);
  rmdir(name);
}

// The alias, the name a temporary is made under, goes first: a rename to the path that races with
// the handler then either finds nothing to move or has moved it before the path is removed.
void cleanupPath(const kxCleanupEntry& entry) {
  const char* alias = entry.names + strlen(entry.names) + 1;
  if (*alias) cleanupName(alias, entry.kind);
  cleanupName(entry.names, entry.kind);
}

// Removes every path this process registered; entries a parent made before a fork stay. The
// descriptors that hold the temporaries are closed first: a process that used up its descriptors
// has them to spare for the removal.
void cleanupAll() {
  const pid_t self = getpid();
  for (kxCleanupEntry& entry : gCleanupTable) {
    int ready = kxCleanupSlot_Ready;
    if (entry.state.load(std::memory_order_acquire) == ready && entry.owner == self &&
        entry.state.compare_exchange_strong(ready, kxCleanupSlot_Removing, std::memory_order_acquire)) {
      if (const int fd = entry.heldFd.exchange(-1); fd >= 0) close(fd);
    }
  }
  for (kxCleanupEntry& entry : gCleanupTable) {
    if (entry.state.load(std::memory_order_acquire) == kxCleanupSlot_Removing) cleanupPath(entry);
  }
}

std::int64_t cleanupNowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Registrations and makings under way on other threads end before the table is read (a thread
// in a hold has the signals blocked, so this one holds none).
void cleanupWaitForHolds() {
  const std::int64_t until = cleanupNowNs() + kxCleanupHoldWaitNs;
  while (gCleanupHolds.load() > 0 && cleanupNowNs() < until) nanosleep(&kxCleanupPause, nullptr);
}

sigset_t cleanupSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int number : kxCleanupSignals) sigaddset(&set, number);
  return set;
}

// The default action back, the signal unblocked on this thread and raised: the process ends here.
void dieOf(int number) {
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(number, &fallback, nullptr);
  if (const kxSignalCleanupHook hook = gCleanupBeforeRaise.load()) hook(number);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, number);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(number);
}

// Only what a signal handler may do: system calls, lock-free atomics, no allocation. The first
// handler waits for the holds, then removes the temporaries; one that runs meanwhile on another
// thread waits for that. Each then ends the process by the default action.
void cleanupOnSignal(int number) {
  const int saved = errno;
  if (!gCleanupStarted.exchange(true)) {
    cleanupWaitForHolds();
    cleanupAll();
    gCleanupDone.store(true);
  }
  while (!gCleanupDone.load()) nanosleep(&kxCleanupPause, nullptr);
  dieOf(number);
  errno = saved;
}

// Takes over each signal whose action is the default one: an application's handler, or an
// ignored signal (nohup), is kept.
void installCleanupHandlers() {
  struct sigaction action {};
  action.sa_handler = cleanupOnSignal;
  action.sa_flags = SA_RESTART;
  action.sa_mask = cleanupSignalSet();
  for (int number : kxCleanupSignals) {
    struct sigaction current {};
    if (sigaction(number, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
        current.sa_handler == SIG_DFL) {
      sigaction(number, &action, nullptr);
    }
  }
}

// The names as one block: the path, then the alias (empty for none); null when either is too long
// or no memory is left.
char* copyNames(const char* path, const char* alias) {
  const std::size_t pathLength = path ? strnlen(path, PATH_MAX) : 0;
  const std::size_t aliasLength = alias ? strnlen(alias, PATH_MAX) : 0;
  if (pathLength == 0 || pathLength >= PATH_MAX || aliasLength >= PATH_MAX) return nullptr;
  auto* names = static_cast<char*>(std::malloc(pathLength + aliasLength + 2));
  if (!names) return nullptr;
  std::memcpy(names, path, pathLength + 1);
  std::memcpy(names + pathLength + 1, alias ? alias : "", aliasLength + 1);
  return names;
}

// Claims a free slot, searching from just after the last one taken; -1 when the table is full.
int claimSlot() {
  const int first = gCleanupNextSlot.load(std::memory_order_relaxed);
  for (int i = 0; i < kxSignalCleanup_Slots; ++i) {
    const int slot = (first + i) % kxSignalCleanup_Slots;
    int expected = kxCleanupSlot_Free;
    if (gCleanupTable[slot].state.load(std::memory_order_relaxed) == kxCleanupSlot_Free &&
        gCleanupTable[slot].state.compare_exchange_strong(expected, kxCleanupSlot_Busy, std::memory_order_acquire)) {
      gCleanupNextSlot.store((slot + 1) % kxSignalCleanup_Slots, std::memory_order_relaxed);
      return slot;
    }
  }
  return -1;
}

}  // namespace

// A hold taken once a handler has started is not counted: registering refuses under it, and
// threads that keep trying must not keep the handler waiting.
kxSignalCleanupHold::kxSignalCleanupHold() : previous_(), counted_(true) {
  const sigset_t held = cleanupSignalSet();
  pthread_sigmask(SIG_BLOCK, &held, &previous_);
  gCleanupHolds.fetch_add(1);
  if (gCleanupStarted.load()) {
    gCleanupHolds.fetch_sub(1);
    counted_ = false;
  }
}

kxSignalCleanupHold::~kxSignalCleanupHold() {
  if (counted_) gCleanupHolds.fetch_sub(1);
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

// Under a hold, a handler on another thread either has started, and nothing is registered, or
// waits until the entry is in the table and the handler installed: none is installed once the
// default action is back.
int kxSignalCleanup_add(const char* path, kxSignalCleanupKind kind, const char* alias) {
  const kxSignalCleanupHold hold;
  if (gCleanupStarted.load()) return -1;
  char* names = copyNames(path, alias);
  const int slot = names ? claimSlot() : -1;
  if (slot < 0) {
    std::free(names);
    return -1;
  }
  kxCleanupEntry& entry = gCleanupTable[slot];
  entry.owner = getpid();
  entry.kind = kind;
  entry.names = names;
  entry.heldFd.store(-1);
  entry.state.store(kxCleanupSlot_Ready, std::memory_order_release);
  installCleanupHandlers();
  return slot;
}

void kxSignalCleanup_remove(int slot) {
  if (slot < 0 || slot >= kxSignalCleanup_Slots) return;
  kxCleanupEntry& entry = gCleanupTable[slot];
  int ready = kxCleanupSlot_Ready;
  if (!entry.state.compare_exchange_strong(ready, kxCleanupSlot_Busy, std::memory_order_acq_rel)) return;
  std::free(std::exchange(entry.names, nullptr));
  entry.state.store(kxCleanupSlot_Free, std::memory_order_release);
}

void kxSignalCleanup_setHeldDescriptor(int slot, int fd) {
  if (slot >= 0 && slot < kxSignalCleanup_Slots) gCleanupTable[slot].heldFd.store(fd);
}

void kxSignalCleanup_setBeforeRaise(kxSignalCleanupHook hook) { gCleanupBeforeRaise.store(hook); }
