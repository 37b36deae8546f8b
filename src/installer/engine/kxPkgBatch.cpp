#include "kxPkgBatch.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "kxPkgPath.h"
#include "kxPkgSync.h"
#include "kxSignalCleanup.h"

namespace {

// Half the soft limit of open descriptors leaves the rest of the program its own.
std::size_t batchFileLimit(std::size_t files) {
  rlimit limit{};
  const std::size_t wanted = files ? files : kxPkgBatch_Files;
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return wanted;
  return std::clamp<std::size_t>(static_cast<std::size_t>(limit.rlim_cur / 2), 1, wanted);
}

// The temporary goes and its clean-up slot and lock with it.
void batchLetGo(const std::string& temporary, int fd, int cleanupSlot, bool remove) {
  if (remove) unlink(temporary.c_str());
  kxSignalCleanup_remove(cleanupSlot);
  close(fd);
}

}  // namespace

kxPkgBatch::kxPkgBatch(std::size_t files) : fileLimit_(batchFileLimit(files)) {}

kxPkgBatch::~kxPkgBatch() { discard(); }

bool kxPkgBatch::holds(const std::string& folder, const std::string& name) const {
  struct stat info {};
  return !names_.empty() && stat(folder.c_str(), &info) == 0 && names_.count(Key(info.st_dev, info.st_ino, name)) != 0;
}

bool kxPkgBatch::add(const std::string& folder, const std::string& name, const std::string& temporary, int fd,
                     int cleanupSlot) {
  struct stat where {}, written {};
  if (stat(folder.c_str(), &where) != 0 || fstat(fd, &written) != 0) return false;
  names_.insert(Key(where.st_dev, where.st_ino, name));
  pending_.push_back({folder, temporary, kxPkgPath_join(folder, name), fd, cleanupSlot});
  bytes_ += written.st_size;
  return true;
}

bool kxPkgBatch::full() const { return pending_.size() >= fileLimit_ || bytes_ >= kxPkgBatch_Bytes; }

bool kxPkgBatch::putInPlace(kxPkgBatchFailure* failure) {
  std::set<std::string> folders;
  for (const Pending& file : pending_) folders.insert(file.folder);
  bool placed = kxPkgSync_fileSystems(folders, &failure->folder);
  for (const Pending& file : pending_) {
    placed = placed && renamed(file, failure);
    batchLetGo(file.temporary, file.fd, file.cleanupSlot, !placed);
  }
  forget();
  return placed;
}

bool kxPkgBatch::renamed(const Pending& file, kxPkgBatchFailure* failure) const {
  if (kxPkgSync_rename(file.temporary, file.target)) return true;
  failure->folder = file.folder;
  failure->file = file.target;
  return false;
}

void kxPkgBatch::discard() {
  for (const Pending& file : pending_) batchLetGo(file.temporary, file.fd, file.cleanupSlot, true);
  forget();
}

void kxPkgBatch::forget() {
  pending_.clear();
  names_.clear();
  bytes_ = 0;
}
