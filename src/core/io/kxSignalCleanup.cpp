#include "kxSignalCleanup.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// A slot is claimed (Busy) before its path is written and published (Ready) only once the path is
// complete; the handler claims a Ready slot before reading it, so it is never given back or reused
// under the handler, which ends the process anyway.
enum kxCleanupSlotState : int { kxCleanupSlot_Free, kxCleanupSlot_Busy, kxCleanupSlot_Ready };

struct kxCleanupEntry {
  std::atomic<int> state;
  pid_t owner;
  kxSignalCleanupKind kind;
  char path[PATH_MAX];
};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "a signal handler may use only lock-free atomics");

// Constant-initialised: a registration made by another unit's start-up is never wiped.
constinit kxCleanupEntry gCleanupTable[kxSignalCleanup_Slots] = {};
// Set by the first handler to run; a handler on another thread leaves the work to it.
constinit std::atomic<bool> gCleanupStarted{false};

constexpr int kxCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Folders below this depth are left: the handler runs on whatever stack the signal met.
constexpr int kxCleanupMaxDepth = 16;
constexpr std::size_t kxCleanupListSize = 1024;
// Readings of one folder at most: another thread may keep adding entries while it is emptied.
constexpr int kxCleanupPasses = 8;
constexpr int kxCleanupFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// Where the kernel's 64-bit directory record keeps its length, its type and its name.
constexpr std::size_t kxCleanupRecordLengthAt = 16;
constexpr std::size_t kxCleanupRecordTypeAt = 18;
constexpr std::size_t kxCleanupRecordNameAt = 19;

void cleanupEmptyFolder(int folderFd, int depth);

bool cleanupIsDotEntry(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Removes one entry of the open folder, a folder with its contents; a link is removed, never
// followed. True when the entry is gone.
bool cleanupEntry(int folderFd, const char* name, unsigned char type, int depth) {
  if ((type == DT_DIR || type == DT_UNKNOWN) && depth < kxCleanupMaxDepth) {
    const int fd = openat(folderFd, name, kxCleanupFolderFlags);
    if (fd >= 0) {
      cleanupEmptyFolder(fd, depth + 1);
      close(fd);
      return unlinkat(folderFd, name, AT_REMOVEDIR) == 0;
    }
  }
  return unlinkat(folderFd, name, 0) == 0;
}

// Reads the open folder from its start, removing what it lists; true when anything went.
bool cleanupPass(int folderFd, int depth) {
  bool removed = false;
  if (lseek(folderFd, 0, SEEK_SET) != 0) return false;
  alignas(8) char records[kxCleanupListSize];
  long size = 0;
  while ((size = syscall(SYS_getdents64, folderFd, records, sizeof records)) > 0) {
    std::uint16_t length = 0;
    for (long at = 0; at < size; at += length) {
      std::memcpy(&length, records + at + kxCleanupRecordLengthAt, sizeof length);
      if (length == 0) return removed;
      const char* name = records + at + kxCleanupRecordNameAt;
      const auto type = static_cast<unsigned char>(records[at + kxCleanupRecordTypeAt]);
      if (!cleanupIsDotEntry(name)) removed = cleanupEntry(folderFd, name, type, depth) || removed;
    }
  }
  return removed;
}

// Entries removed while a folder is read may hide others from that reading: the folder is read
// again until a reading removes nothing.
void cleanupEmptyFolder(int folderFd, int depth) {
  for (int pass = 0; pass < kxCleanupPasses && cleanupPass(folderFd, depth); ++pass) {
  }
}

void cleanupPath(const kxCleanupEntry& entry) {
  if (entry.kind == kxSignalCleanupKind::File) {
    unlink(entry.path);
    return;
  }
  const int fd = open(entry.path, kxCleanupFolderFlags);
  if (fd < 0) return;
  cleanupEmptyFolder(fd, 1);
  close(fd);
  rmdir(entry.path);
}

// Removes every path this process registered; entries a parent made before a fork stay.
void cleanupAll() {
  const pid_t self = getpid();
  for (kxCleanupEntry& entry : gCleanupTable) {
    int ready = kxCleanupSlot_Ready;
    if (entry.state.compare_exchange_strong(ready, kxCleanupSlot_Busy, std::memory_order_acquire) &&
        entry.owner == self) {
      cleanupPath(entry);
    }
  }
}

// Only what a signal handler may do: system calls, lock-free atomics, no allocation. The signal is
// blocked while its handler runs, so raising it again with the default action ends the process as
// soon as the handler returns.
void cleanupOnSignal(int number) {
  const int saved = errno;
  if (gCleanupStarted.exchange(true)) {
    // The first handler's thread removes the temporaries and then ends the process.
    for (;;) pause();
  }
  cleanupAll();
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(number, &fallback, nullptr);
  raise(number);
  errno = saved;
}

// Takes over each signal whose action is the default one: an application's handler, or an
// ignored signal (nohup), is kept.
void installCleanupHandlers() {
  struct sigaction action {};
  action.sa_handler = cleanupOnSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int number : kxCleanupSignals) sigaddset(&action.sa_mask, number);
  for (int number : kxCleanupSignals) {
    struct sigaction current {};
    if (sigaction(number, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
        current.sa_handler == SIG_DFL) {
      sigaction(number, &action, nullptr);
    }
  }
}

}  // namespace

int kxSignalCleanup_add(const char* path, kxSignalCleanupKind kind) {
  const std::size_t length = path ? strnlen(path, PATH_MAX) : 0;
  if (length == 0 || length >= PATH_MAX) return -1;
  for (int slot = 0; slot < kxSignalCleanup_Slots; ++slot) {
    kxCleanupEntry& entry = gCleanupTable[slot];
    int expected = kxCleanupSlot_Free;
    if (!entry.state.compare_exchange_strong(expected, kxCleanupSlot_Busy, std::memory_order_acquire)) continue;
    entry.owner = getpid();
    entry.kind = kind;
    std::memcpy(entry.path, path, length + 1);
    entry.state.store(kxCleanupSlot_Ready, std::memory_order_release);
    installCleanupHandlers();
    return slot;
  }
  return -1;
}

void kxSignalCleanup_remove(int slot) {
  if (slot < 0 || slot >= kxSignalCleanup_Slots) return;
  int ready = kxCleanupSlot_Ready;
  gCleanupTable[slot].state.compare_exchange_strong(ready, kxCleanupSlot_Free, std::memory_order_acq_rel);
}
