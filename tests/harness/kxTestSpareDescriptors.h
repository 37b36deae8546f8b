// A process that has used up its descriptors but a few, as one near its open-file limit has: the
// soft limit is lowered and the table filled with copies of one descriptor of /dev/null. For
// forked children only: the descriptors stay taken until the process ends.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

// The soft limit the table is filled up to: low enough that filling it costs little.
inline constexpr rlim_t kxTestSpareDescriptors_Limit = 64;

// Leaves exactly spare descriptors free below the lowered limit; false when that cannot be done.
inline bool kxTest_leaveSpareDescriptors(int spare) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
  limit.rlim_cur = kxTestSpareDescriptors_Limit;
  if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
  const int source = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (source < 0) return false;
  std::vector<int> taken{source};
  for (int fd = 0; (fd = fcntl(source, F_DUPFD_CLOEXEC, 0)) >= 0;) taken.push_back(fd);
  if (errno != EMFILE || static_cast<int>(taken.size()) < spare) return false;
  for (int i = 0; i < spare; ++i) {
    close(taken.back());
    taken.pop_back();
  }
  return true;
}
