#include "kxPkgBatch.h"

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include "kxPkgPath.h"
#include "kxPkgSync.h"
#include "kxSignalCleanup.h"

namespace {

// How many descriptors the process has open, counted in /proc/self/fd less the one reading it;
// none can be spared when they cannot be counted.
rlim_t descriptorsInUse(rlim_t limit) {
  DIR* listing = opendir("/proc/self/fd");
  if (!listing) return limit;
  rlim_t open = 0;
  while (const dirent* entry = readdir(listing)) {
    if (entry->d_name[0] != '.') ++open;
  }
  closedir(listing);
  return open > 0 ? open - 1 : 0;
}

// Half the descriptors the process has to spare as the batch is made: the other half is left to
// what writing each file opens and to the window layer, which goes on opening files meanwhile.
// Should they run out all the same, the installer puts the batch in place and tries again.
std::size_t batchFileLimit(std::size_t files) {
  rlimit limit{};
  const std::size_t wanted = files ? files : kxPkgBatch_Files;
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return wanted;
  const rlim_t inUse = descriptorsInUse(limit.rlim_cur);
  const rlim_t spare = limit.rlim_cur > inUse ? limit.rlim_cur - inUse : 0;
  return std::clamp<std::size_t>(static_cast<std::size_t>(spare / 2), 1, wanted);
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
  std::map<std::string, int> folders;
  for (const Pending& file : pending_) folders.emplace(file.folder, file.fd);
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
