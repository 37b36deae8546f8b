/*
 * Renames files and flushes whole file systems, each step first offered to a process-wide watcher
 * that tests can set. A set of device numbers, one per call, keeps each file system to one syncfs
 * even when many folders share it. The set variant opens and closes each folder itself; the map
 * variant flushes through descriptors the caller keeps open.
 */
#include "kxPkgSync.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace {

// Atomic, so the watcher can be swapped and read from different threads without a lock.
std::atomic<kxPkgSyncWatcher> gSyncWatcher{nullptr};

bool allowed(const std::string& step) {
  const kxPkgSyncWatcher watcher = gSyncWatcher.load();
  return !watcher || watcher(step);
}

// Flushes the file system of fd, the folder's, unless one in *done is the same; false when it
// cannot.
bool syncFileSystemOf(int fd, const std::string& folder, std::set<dev_t>* done) {
  struct stat info {};
  bool synced = fstat(fd, &info) == 0;
  // A device already in done leaves synced true without a second syncfs; a refusal by the watcher
  // fails like a failed syncfs.
  if (synced && done->insert(info.st_dev).second) synced = allowed("syncfs " + folder) && syncfs(fd) == 0;
  return synced;
}

bool syncFolderFileSystem(const std::string& folder, std::set<dev_t>* done) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = syncFileSystemOf(fd, folder, done);
  // Closed whether or not the flush succeeded.
  close(fd);
  return synced;
}

bool syncFailed(const std::string& folder, std::string* failed) {
  if (failed) *failed = folder;
  return false;
}

}  // namespace

kxPkgSyncWatcher kxPkgSync_setWatcher(kxPkgSyncWatcher watcher) { return gSyncWatcher.exchange(watcher); }

bool kxPkgSync_rename(const std::string& from, const std::string& to) {
  return allowed("rename " + from + " " + to) && std::rename(from.c_str(), to.c_str()) == 0;
}

bool kxPkgSync_fileSystems(const std::set<std::string>& folders, std::string* failed) {
  std::set<dev_t> done;
  // Folders come in path order; file systems flushed before a failing folder stay flushed.
  for (const std::string& folder : folders) {
    if (!syncFolderFileSystem(folder, &done)) return syncFailed(folder, failed);
  }
  return true;
}

bool kxPkgSync_fileSystems(const std::map<std::string, int>& folders, std::string* failed) {
  std::set<dev_t> done;
  for (const auto& [folder, fd] : folders) {
    if (!syncFileSystemOf(fd, folder, &done)) return syncFailed(folder, failed);
  }
  return true;
}
