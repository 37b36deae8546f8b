#include "kxLockedTemp.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "kxDm.h"

namespace {

constexpr std::size_t kxLockedTemp_RandomLength = 6;

bool isAlphanumeric(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The prefix followed by exactly the six characters mkstemp and mkdtemp choose from.
bool matches(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + kxLockedTemp_RandomLength || name.substr(0, prefix.size()) != prefix) {
    return false;
  }
  for (char c : name.substr(prefix.size())) {
    if (!isAlphanumeric(c)) return false;
  }
  return true;
}

bool isKind(const struct stat& info, kxLockedTempKind kind) {
  return kind == kxLockedTempKind::File ? S_ISREG(info.st_mode) : S_ISDIR(info.st_mode);
}

// How often, and how long apart, making a temporary asks again for its folder's shared lock while
// a sweep holds it: a sweep takes milliseconds, so anyone holding it longer is no sweeper of
// ours, and the temporary is then made without it.
constexpr int kxLockedTemp_SharedTries = 400;
constexpr long kxLockedTemp_SharedPauseNanoseconds = 5L * 1000 * 1000;

// An open folder, flocked as asked (exclusively for a sweep, which never waits; shared, waited for
// a while, for making a temporary); let go when it ends.
class kxLockedTempFolder {
 public:
  kxLockedTempFolder(const char* folder, bool exclusive) : fd_(open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0) return;
    locked_ = flock(fd_, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0;
    for (int i = 0; !exclusive && !locked_ && i < kxLockedTemp_SharedTries; ++i) {
      const timespec pause{0, kxLockedTemp_SharedPauseNanoseconds};
      nanosleep(&pause, nullptr);
      locked_ = flock(fd_, LOCK_SH | LOCK_NB) == 0;
    }
  }
  ~kxLockedTempFolder() {
    if (fd_ >= 0) close(fd_);
  }
  kxLockedTempFolder(const kxLockedTempFolder&) = delete;
  kxLockedTempFolder& operator=(const kxLockedTempFolder&) = delete;
  int fd() const { return fd_; }
  bool locked() const { return locked_; }

 private:
  int fd_;
  bool locked_ = false;
};

// The new temporary, opened and locked; -1 (nothing left behind) when it cannot be.
int makeLocked(std::string& pattern, kxLockedTempKind kind) {
  int fd = -1;
  if (kind == kxLockedTempKind::File) {
    fd = mkostemp(pattern.data(), O_CLOEXEC);
  } else if (mkdtemp(pattern.data())) {
    fd = open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) rmdir(pattern.c_str());
  }
  if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
  close(fd);
  if (kind == kxLockedTempKind::File) {
    unlink(pattern.c_str());
  } else {
    rmdir(pattern.c_str());
  }
  return -1;
}

// Removes the entry when it is a stale temporary of the kind; true when it did. Everything goes
// through descriptors opened without following links, and the entry is emptied while its lock is
// held, so nothing else can be reached and no process that takes it up meanwhile loses it.
bool removeStale(int folderFd, const char* name, kxLockedTempKind kind) {
  struct stat before {};
  if (fstatat(folderFd, name, &before, AT_SYMLINK_NOFOLLOW) != 0 || !isKind(before, kind) ||
      before.st_uid != geteuid()) {
    return false;
  }
  const int flags =
      O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (kind == kxLockedTempKind::Folder ? O_DIRECTORY : 0);
  const int fd = openat(folderFd, name, flags);
  if (fd < 0) return false;
  struct stat opened {};
  // Only what was looked at, and only when no running process holds it.
  bool removed = fstat(fd, &opened) == 0 && opened.st_dev == before.st_dev && opened.st_ino == before.st_ino &&
                 flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (removed && kind == kxLockedTempKind::Folder) kxDm_emptyFolder(fd);
  removed = removed && unlinkat(folderFd, name, kind == kxLockedTempKind::Folder ? AT_REMOVEDIR : 0) == 0;
  close(fd);
  return removed;
}

}  // namespace

int kxLockedTemp_make(const char* folder, const char* prefix, kxLockedTempKind kind, char* path, std::size_t size) {
  if (!folder || !*folder || !prefix || !path) return -1;
  // A folder that does not open for reading cannot be swept either: the temporary is made there
  // without the lock.
  const kxLockedTempFolder creating(folder, false);
  std::string pattern = std::string(folder);
  if (pattern.back() != '/') pattern += '/';
  pattern.append(prefix).append(kxLockedTemp_RandomLength, 'X');
  if (pattern.size() >= size) return -1;
  const int fd = makeLocked(pattern, kind);
  if (fd >= 0) std::memcpy(path, pattern.c_str(), pattern.size() + 1);
  return fd;
}

int kxLockedTemp_sweep(const char* folder, const char* prefix, kxLockedTempKind kind) {
  if (!folder || !prefix) return 0;
  const kxLockedTempFolder sweeping(folder, true);
  const int listFd = sweeping.locked() ? dup(sweeping.fd()) : -1;
  DIR* entries = listFd < 0 ? nullptr : fdopendir(listFd);
  if (!entries) {
    if (listFd >= 0) close(listFd);
    return 0;
  }
  int removed = 0;
  while (const dirent* entry = readdir(entries)) {
    if (matches(entry->d_name, prefix) && removeStale(sweeping.fd(), entry->d_name, kind)) ++removed;
  }
  closedir(entries);
  return removed;
}
