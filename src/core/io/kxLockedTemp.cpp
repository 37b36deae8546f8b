#include "kxLockedTemp.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <utility>

#include "kxDm.h"
#include "kxSignalCleanup.h"

namespace {

constexpr std::size_t kxLockedTemp_RandomLength = 6;

// A temporary is created under its final name and this suffix, which the sweep's pattern for the
// final names never matches, and renamed only once it is locked.
constexpr std::string_view kxLockedTemp_MakingSuffix = ".new";

// A maker holds its making name for microseconds; one older than this, and unlocked, was left by
// a maker killed between creating and locking it.
constexpr time_t kxLockedTemp_MakingGraceSeconds = 60;

// Fresh names tried before giving up: each clash is one chance in 62^6.
constexpr int kxLockedTemp_Tries = 64;

constexpr std::string_view kxLockedTemp_Alphabet = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

constinit std::atomic<kxLockedTempWatcher> gLockedTempWatcher{nullptr};

void tellWatcher(const char* step, const std::string& name) {
  if (const kxLockedTempWatcher watcher = gLockedTempWatcher.load()) watcher(step, name.c_str());
}

bool isAlphanumeric(char c) { return kxLockedTemp_Alphabet.find(c) != std::string_view::npos; }

// The prefix followed by exactly six letters or digits, and then by the suffix.
bool matchesWith(std::string_view name, std::string_view prefix, std::string_view suffix) {
  if (name.size() != prefix.size() + kxLockedTemp_RandomLength + suffix.size() ||
      name.substr(0, prefix.size()) != prefix || name.substr(name.size() - suffix.size()) != suffix) {
    return false;
  }
  for (char c : name.substr(prefix.size(), kxLockedTemp_RandomLength)) {
    if (!isAlphanumeric(c)) return false;
  }
  return true;
}

bool isKind(const struct stat& info, kxLockedTempKind kind) {
  return kind == kxLockedTempKind::File ? S_ISREG(info.st_mode) : S_ISDIR(info.st_mode);
}

bool sameInode(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Six letters or digits from the kernel's random source; false when it gives too few bytes.
bool randomName(std::string* chars) {
  unsigned char bytes[kxLockedTemp_RandomLength];
  if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) return false;
  chars->clear();
  for (unsigned char byte : bytes) chars->push_back(kxLockedTemp_Alphabet[byte % kxLockedTemp_Alphabet.size()]);
  return true;
}

// The names one attempt works with: where the temporary is made, and where it ends up.
struct kxLockedTempNames {
  std::string making;
  std::string target;
};

// Creates the making entry privately, as mkdtemp and mkostemp would, and opens it; -1 with errno.
int createMaking(const std::string& making, kxLockedTempKind kind) {
  if (kind == kxLockedTempKind::File) {
    return open(making.c_str(), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0600);
  }
  if (mkdir(making.c_str(), 0700) != 0) return -1;
  const int fd = open(making.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) rmdir(making.c_str());
  return fd;
}

void removeMaking(const std::string& making, kxLockedTempKind kind) {
  if (kind == kxLockedTempKind::File) {
    unlink(making.c_str());
  } else {
    rmdir(making.c_str());
  }
}

// How moving the locked entry to its final name went.
enum class kxLockedTempMove { Done, Taken, Gone, Failed };

// What errno says of a move that failed: the final name is taken, or the making entry was swept.
kxLockedTempMove failedMove() {
  if (errno == EEXIST) return kxLockedTempMove::Taken;
  return errno == ENOENT ? kxLockedTempMove::Gone : kxLockedTempMove::Failed;
}

bool renameUnsupported(int error) { return error == EINVAL || error == ENOSYS || error == ENOTSUP; }

// A plain rename, only when nothing is at the final name; for filesystems that refuse both
// rename without replacing and hard links.
kxLockedTempMove renameWhenFree(const kxLockedTempNames& names) {
  struct stat existing {};
  if (lstat(names.target.c_str(), &existing) == 0) return kxLockedTempMove::Taken;
  if (errno != ENOENT) return kxLockedTempMove::Failed;
  return std::rename(names.making.c_str(), names.target.c_str()) == 0 ? kxLockedTempMove::Done : failedMove();
}

// A second name for the file (link refuses an existing one), then the making name goes.
kxLockedTempMove linkThenUnlink(const kxLockedTempNames& names) {
  if (link(names.making.c_str(), names.target.c_str()) != 0) {
    return renameUnsupported(errno) || errno == EPERM || errno == EMLINK ? renameWhenFree(names)
                                                                         : failedMove();
  }
  unlink(names.making.c_str());
  return kxLockedTempMove::Done;
}

// Moves the locked entry to its final name without ever replacing anything there.
kxLockedTempMove moveToFinal(const kxLockedTempNames& names, kxLockedTempKind kind) {
  if (renameat2(AT_FDCWD, names.making.c_str(), AT_FDCWD, names.target.c_str(), RENAME_NOREPLACE) == 0) {
    return kxLockedTempMove::Done;
  }
  if (!renameUnsupported(errno)) return failedMove();
  return kind == kxLockedTempKind::File ? linkThenUnlink(names) : renameWhenFree(names);
}

// Registers both names for removal on a signal before anything is made, when asked to; false
// when that cannot be done.
bool registerNames(const kxLockedTempNames& names, kxLockedTempKind kind, int* cleanupSlot) {
  if (!cleanupSlot) return true;
  const auto cleanupKind = kind == kxLockedTempKind::File ? kxSignalCleanupKind::File : kxSignalCleanupKind::Folder;
  *cleanupSlot = kxSignalCleanup_add(names.target.c_str(), cleanupKind, names.making.c_str());
  return *cleanupSlot >= 0;
}

void unregisterNames(int* cleanupSlot) {
  if (cleanupSlot) kxSignalCleanup_remove(std::exchange(*cleanupSlot, -1));
}

// Creates, locks and moves the temporary under names to its final name; its descriptor, or -1
// with retry set when another attempt may succeed.
int makeUnder(const kxLockedTempNames& names, kxLockedTempKind kind, bool* retry) {
  tellWatcher("create", names.making);
  const int fd = createMaking(names.making, kind);
  if (fd < 0) {
    *retry = errno == EEXIST;
    return -1;
  }
  // Nobody else knows the making name yet, so a lock refused means a sweep is looking at it.
  tellWatcher("lock", names.making);
  const bool locked = flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (locked) tellWatcher("rename", names.making);
  const kxLockedTempMove moved = locked ? moveToFinal(names, kind) : kxLockedTempMove::Taken;
  if (moved == kxLockedTempMove::Done) return fd;
  close(fd);
  if (moved != kxLockedTempMove::Gone) removeMaking(names.making, kind);
  *retry = moved != kxLockedTempMove::Failed;
  return -1;
}

// One attempt under fresh names: the locked temporary at its final name, or -1 with retry set
// when another attempt may succeed.
int makeOnce(const std::string& stem, kxLockedTempKind kind, std::string* made, bool* retry, int* cleanupSlot) {
  *retry = false;
  std::string chars;
  if (!randomName(&chars)) return -1;
  const kxLockedTempNames names{stem + chars + std::string(kxLockedTemp_MakingSuffix), stem + chars};
  // A handler on another thread waits for the making to end: it never looks for a name that is
  // about to be created.
  const kxSignalCleanupHold hold;
  if (!registerNames(names, kind, cleanupSlot)) return -1;
  const int fd = makeUnder(names, kind, retry);
  if (fd < 0) {
    const int error = errno;
    unregisterNames(cleanupSlot);
    errno = error;
    return -1;
  }
  if (cleanupSlot && kind == kxLockedTempKind::Folder) kxSignalCleanup_setHeldDescriptor(*cleanupSlot, fd);
  *made = names.target;
  tellWatcher("made", names.target);
  return fd;
}

// True when the entry's modification time is older than the grace a maker is given.
bool pastGrace(const struct stat& info) {
  const time_t now = std::time(nullptr);
  return info.st_mtime <= now - kxLockedTemp_MakingGraceSeconds;
}

// Removes the entry when it is a stale temporary of the kind; true when it did. A making entry
// also has to be past its grace. Everything goes through descriptors opened without following
// links, the entry is emptied while its lock is held, and it is unlinked only while its name still
// names the inode locked, so no process that holds a temporary ever loses it. A stale temporary
// that stays is named in one line on standard error with the reason.
bool removeStale(const char* folder, int folderFd, const char* name, kxLockedTempKind kind, bool making) {
  struct stat before {};
  if (fstatat(folderFd, name, &before, AT_SYMLINK_NOFOLLOW) != 0 || !isKind(before, kind) ||
      before.st_uid != geteuid() || (making && !pastGrace(before))) {
    return false;
  }
  const int flags =
      O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (kind == kxLockedTempKind::Folder ? O_DIRECTORY : 0);
  const int fd = openat(folderFd, name, flags);
  if (fd < 0) return false;
  struct stat opened {};
  const bool stale = fstat(fd, &opened) == 0 && sameInode(opened, before) && flock(fd, LOCK_EX | LOCK_NB) == 0;
  errno = 0;
  if (stale && kind == kxLockedTempKind::Folder) kxDm_emptyFolder(fd);
  const int emptying = errno;
  struct stat named {};
  const bool ours = stale && fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && sameInode(named, opened);
  const bool removed = ours && unlinkat(folderFd, name, kind == kxLockedTempKind::Folder ? AT_REMOVEDIR : 0) == 0;
  if (ours && !removed) {
    // A folder left full says more by why its emptying stopped than by "not empty".
    const int why = errno == ENOTEMPTY && emptying != 0 ? emptying : errno;
    std::fprintf(stderr, "kestrix: the stale temporary \"%s/%s\" stays: %s\n", folder, name, std::strerror(why));
  }
  close(fd);
  return removed;
}

}  // namespace

int kxLockedTemp_make(const char* folder, const char* prefix, kxLockedTempKind kind, char* path, std::size_t size,
                      int* cleanupSlot) {
  if (cleanupSlot) *cleanupSlot = -1;
  if (!folder || !*folder || !prefix || !path) return -1;
  std::string stem = folder;
  if (stem.back() != '/') stem += '/';
  stem += prefix;
  if (stem.size() + kxLockedTemp_RandomLength >= size) return -1;
  std::string made;
  bool retry = true;
  for (int i = 0; retry && i < kxLockedTemp_Tries; ++i) {
    const int fd = makeOnce(stem, kind, &made, &retry, cleanupSlot);
    if (fd >= 0) {
      std::memcpy(path, made.c_str(), made.size() + 1);
      return fd;
    }
  }
  return -1;
}

int kxLockedTemp_sweep(const char* folder, const char* prefix, kxLockedTempKind kind) {
  if (!folder || !prefix) return 0;
  const int folderFd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) return 0;
  const int listFd = dup(folderFd);
  DIR* entries = listFd < 0 ? nullptr : fdopendir(listFd);
  if (!entries) {
    if (listFd >= 0) close(listFd);
    close(folderFd);
    return 0;
  }
  int removed = 0;
  while (const dirent* entry = readdir(entries)) {
    const bool named = matchesWith(entry->d_name, prefix, "");
    const bool making = !named && matchesWith(entry->d_name, prefix, kxLockedTemp_MakingSuffix);
    if ((named || making) && removeStale(folder, folderFd, entry->d_name, kind, making)) ++removed;
  }
  closedir(entries);
  close(folderFd);
  return removed;
}

void kxLockedTemp_setWatcher(kxLockedTempWatcher watcher) { gLockedTempWatcher.store(watcher); }
