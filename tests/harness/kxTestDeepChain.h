// A chain of folders tens of thousands of levels deep, for walks that must not spend a stack frame
// per level: made level by level from a descriptor (no path could name its bottom) and removed
// the same way, so that a test that fails leaves no tree behind.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// Where deep trees grow: memory where the system offers a folder of it, as making and removing
// 60,000 folders on a busy disk takes minutes; the temporary folder otherwise.
inline std::string kxTest_deepTreeParent() {
  return access("/dev/shm", W_OK | X_OK) == 0 ? "/dev/shm" : std::filesystem::temp_directory_path().string();
}

// Makes depth folders named "d" one inside the other below folder, with a file "f" at the bottom;
// false when that could not be done.
inline bool kxTest_makeDeepChain(const std::string& folder, int depth) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (int i = 0; fd >= 0 && i < depth; ++i) {
    const int below = mkdirat(fd, "d", 0700) == 0 ? openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    close(fd);
    fd = below;
  }
  if (fd < 0) return false;
  const int file = openat(fd, "f", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (file >= 0) close(file);
  close(fd);
  return file >= 0;
}

// Removes what is left of such a chain below folder: down to the bottom, then up through "..",
// one folder at a time.
inline void kxTest_removeDeepChain(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int depth = 0;
  for (int below = -1; fd >= 0 && (below = openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) >= 0; ++depth) {
    close(fd);
    fd = below;
  }
  if (fd < 0) return;
  unlinkat(fd, "f", 0);
  for (; depth > 0; --depth) {
    const int up = openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    close(fd);
    if (up < 0) return;
    fd = up;
    unlinkat(fd, "d", AT_REMOVEDIR);
  }
  close(fd);
}
