#include "kxSaveBeside.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "kxLockedTemp.h"
#include "kxSignalCleanup.h"

namespace {

std::atomic<kxSaveBesideWatcher> gSaveBesideWatcher{nullptr};

bool saveStepAllowed(const char* step) {
  const kxSaveBesideWatcher watcher = gSaveBesideWatcher.load();
  return !watcher || watcher(step);
}

// What kxLockedTemp adds to a prefix while a copy is made: six characters and ".new".
constexpr std::size_t kSaveNameExtra = 6 + 4;

// The copies of every file whose own name is too long to hide in theirs.
constexpr const char* kSaveSharedPrefix = ".kxsave-";

// The file being saved: its path, folder ("." for a bare name), own name and, when it is there,
// what stat tells of it.
struct kxSaveTarget {
  std::string path;
  std::string folder;
  std::string name;
  struct stat info {};
  bool exists = false;
};

// A copy being written: its path, the descriptor holding its lock and its clean-up slot.
struct kxSaveCopy {
  std::string path;
  int fd = -1;
  int slot = -1;
};

kxSaveTarget describeTarget(const char* path) {
  kxSaveTarget target;
  target.path = path;
  const std::size_t slash = target.path.rfind('/');
  target.folder = slash == std::string::npos ? "." : target.path.substr(0, slash == 0 ? 1 : slash);
  target.name = slash == std::string::npos ? target.path : target.path.substr(slash + 1);
  target.exists = stat(path, &target.info) == 0;
  return target;
}

// The prefix of the copies of one file, hidden and made of its name so that a sweep meets only
// that file's copies, never a file of the user's; the shared one when the folder's file system
// would refuse a name that long.
std::string copyPrefix(const kxSaveTarget& target) {
  std::string own = "." + target.name + kSaveSharedPrefix;
  long limit = pathconf(target.folder.c_str(), _PC_NAME_MAX);
  if (limit < 0) limit = NAME_MAX;
  return own.size() + kSaveNameExtra <= static_cast<std::size_t>(limit) ? own : kSaveSharedPrefix;
}

// Makes the copy beside the target, locked and registered for removal on a signal, after
// removing those of the same file that killed saves left.
bool makeCopy(const kxSaveTarget& target, kxSaveCopy* copy) {
  const std::string prefix = copyPrefix(target);
  kxLockedTemp_sweep(target.folder.c_str(), prefix.c_str(), kxLockedTempKind::File);
  if (!saveStepAllowed("create")) return false;
  std::vector<char> path(target.folder.size() + prefix.size() + kSaveNameExtra);
  copy->fd = kxLockedTemp_make(target.folder.c_str(), prefix.c_str(), kxLockedTempKind::File, path.data(), path.size(),
                               &copy->slot);
  if (copy->fd >= 0) copy->path = path.data();
  return copy->fd >= 0;
}

// The copy takes the target's owner where the process may change it, then the target's
// permission bits (it was made 0600, and the owner change may clear set-id bits); a new file
// keeps the copy's.
bool takeOwnerAndMode(int descriptor, const kxSaveTarget& target) {
  if (!target.exists) return true;
  if (fchown(descriptor, target.info.st_uid, target.info.st_gid) != 0 && errno != EPERM) return false;
  return fchmod(descriptor, target.info.st_mode & 07777) == 0;
}

// Writes the content into the copy, gives it the target's owner and mode and puts it on the disk.
bool fillCopy(int descriptor, const kxSaveTarget& target, const std::function<bool(int fd)>& write) {
  return saveStepAllowed("write") && write(descriptor) && saveStepAllowed("mode") &&
         takeOwnerAndMode(descriptor, target) && saveStepAllowed("sync") && fsync(descriptor) == 0;
}

// One rename of the copy over the target, which a target that had to be there and is gone
// meanwhile fails.
bool putInPlace(const kxSaveCopy& copy, const kxSaveTarget& target, kxSaveBesideTarget kind) {
  struct stat info {};
  return saveStepAllowed("rename") &&
         (kind == kxSaveBesideTarget::ExistingOrNew || lstat(target.path.c_str(), &info) == 0) &&
         std::rename(copy.path.c_str(), target.path.c_str()) == 0;
}

}  // namespace

bool kxSaveBeside_save(const char* path, kxSaveBesideTarget kind, const std::function<bool(int fd)>& write) {
  if (!path || !*path) return false;
  const kxSaveTarget target = describeTarget(path);
  kxSaveCopy copy;
  if (target.name.empty() || (!target.exists && kind == kxSaveBesideTarget::Existing) || !makeCopy(target, &copy)) {
    return false;
  }
  const bool saved = fillCopy(copy.fd, target, write) && putInPlace(copy, target, kind);
  if (!saved) unlink(copy.path.c_str());
  kxSignalCleanup_remove(copy.slot);
  close(copy.fd);
  return saved;
}

bool kxSaveBeside_writeAll(int fd, const void* bytes, std::size_t length) {
  const auto* next = static_cast<const char*>(bytes);
  while (length > 0) {
    const ssize_t written = ::write(fd, next, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    next += written;
    length -= static_cast<std::size_t>(written);
  }
  return true;
}

kxSaveBesideWatcher kxSaveBeside_setWatcher(kxSaveBesideWatcher watcher) {
  return gSaveBesideWatcher.exchange(watcher);
}
