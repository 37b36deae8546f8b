#include "kxPkgTemp.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "kxDm.h"
#include "kxPkgPath.h"

namespace {

constexpr std::size_t kRandomLength = 6;

std::string_view prefixOf(kxPkgTempKind kind) { return kind == kxPkgTempKind::File ? ".kxpkg-" : "kxpkg-"; }

bool isAlphanumeric(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The kind's prefix followed by exactly the six characters mkstemp and mkdtemp choose from.
bool matches(std::string_view name, kxPkgTempKind kind) {
  const std::string_view prefix = prefixOf(kind);
  if (name.size() != prefix.size() + kRandomLength || name.substr(0, prefix.size()) != prefix) return false;
  for (char c : name.substr(prefix.size())) {
    if (!isAlphanumeric(c)) return false;
  }
  return true;
}

bool isKind(const struct stat& info, kxPkgTempKind kind) {
  return kind == kxPkgTempKind::File ? S_ISREG(info.st_mode) : S_ISDIR(info.st_mode);
}

// How often, and how long apart, making a temporary asks again for its folder's shared lock while
// a sweep holds it: a sweep takes milliseconds, so anyone holding it longer is no installer, and
// the temporary is then made without it.
constexpr int kSharedTries = 400;
constexpr long kSharedPauseNanoseconds = 5L * 1000 * 1000;

// An open folder, flocked as asked (exclusively for a sweep, which never waits; shared, waited for
// a while, for making a temporary); let go when it ends.
class kxPkgFolderLock {
 public:
  kxPkgFolderLock(const std::string& folder, bool exclusive)
      : fd_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0) return;
    locked_ = flock(fd_, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0;
    for (int i = 0; !exclusive && !locked_ && i < kSharedTries; ++i) {
      const timespec pause{0, kSharedPauseNanoseconds};
      nanosleep(&pause, nullptr);
      locked_ = flock(fd_, LOCK_SH | LOCK_NB) == 0;
    }
  }
  ~kxPkgFolderLock() {
    if (fd_ >= 0) close(fd_);
  }
  kxPkgFolderLock(const kxPkgFolderLock&) = delete;
  kxPkgFolderLock& operator=(const kxPkgFolderLock&) = delete;
  int fd() const { return fd_; }
  bool locked() const { return locked_; }

 private:
  int fd_;
  bool locked_ = false;
};

// The new temporary, opened and locked; -1 (nothing left behind) when it cannot be.
int makeLocked(std::string& pattern, kxPkgTempKind kind) {
  int fd = -1;
  if (kind == kxPkgTempKind::File) {
    fd = mkostemp(pattern.data(), O_CLOEXEC);
  } else if (mkdtemp(pattern.data())) {
    fd = open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) rmdir(pattern.c_str());
  }
  if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
  close(fd);
  if (kind == kxPkgTempKind::File) {
    unlink(pattern.c_str());
  } else {
    rmdir(pattern.c_str());
  }
  return -1;
}

// Removes the entry when it is a stale temporary of the kind; true when it did.
bool removeStale(int folderFd, const std::string& folder, const char* name, kxPkgTempKind kind) {
  struct stat before {};
  if (fstatat(folderFd, name, &before, AT_SYMLINK_NOFOLLOW) != 0 || !isKind(before, kind) ||
      before.st_uid != geteuid()) {
    return false;
  }
  const int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (kind == kxPkgTempKind::Folder ? O_DIRECTORY : 0);
  const int fd = openat(folderFd, name, flags);
  if (fd < 0) return false;
  struct stat opened {};
  // Only what was looked at, and only when no running installer holds it.
  bool removed = fstat(fd, &opened) == 0 && opened.st_dev == before.st_dev && opened.st_ino == before.st_ino &&
                 flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (removed && kind == kxPkgTempKind::File) {
    removed = unlinkat(folderFd, name, 0) == 0;
  } else if (removed) {
    kxDm_deleteDir(kxPkgPath_join(folder, name).c_str());
    removed = fstatat(folderFd, name, &opened, AT_SYMLINK_NOFOLLOW) != 0;
  }
  close(fd);
  return removed;
}

}  // namespace

int kxPkgTemp_make(const std::string& folder, kxPkgTempKind kind, std::string* path) {
  // A folder that does not open for reading cannot be swept either: the temporary is made there
  // without the lock.
  const kxPkgFolderLock creating(folder, false);
  if (!path) return -1;
  std::string pattern = kxPkgPath_join(folder, std::string(prefixOf(kind)) + "XXXXXX");
  const int fd = makeLocked(pattern, kind);
  if (fd >= 0) *path = pattern;
  return fd;
}

int kxPkgTemp_sweep(const std::string& folder, kxPkgTempKind kind) {
  const kxPkgFolderLock sweeping(folder, true);
  const int listFd = sweeping.locked() ? dup(sweeping.fd()) : -1;
  DIR* entries = listFd < 0 ? nullptr : fdopendir(listFd);
  if (!entries) {
    if (listFd >= 0) close(listFd);
    return 0;
  }
  int removed = 0;
  while (const dirent* entry = readdir(entries)) {
    if (matches(entry->d_name, kind) && removeStale(sweeping.fd(), folder, entry->d_name, kind)) ++removed;
  }
  closedir(entries);
  return removed;
}
