// What removing a deep tree costs: chains of 20,000 and 60,000 folders, made in the temporary
// folder (TMPDIR) and in memory (/dev/shm, where there is one), removed by kxDm_deleteDir, by path,
// and by kxDm_emptyFolder, through a descriptor, as the stale temporaries' sweep at start does.
// Prints the seconds each removal took and the microseconds a level.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "kxDm.h"
#include "kxTestDeepChain.h"

namespace {

using Clock = std::chrono::steady_clock;

// Seconds to remove a chain of depth folders below a fresh folder in parent; negative when the
// chain could not be made or was not removed whole.
double secondsToRemove(const std::string& parent, int depth, bool throughDescriptor) {
  std::string folder = parent + "/kxbench-XXXXXX";
  if (!mkdtemp(folder.data())) return -1;
  const std::string root = folder + "/t";
  double seconds = -1;
  if (mkdir(root.c_str(), 0700) == 0 && kxTest_makeDeepChain(root, depth)) {
    const int fd = throughDescriptor ? open(root.c_str(), O_RDONLY | O_DIRECTORY) : -1;
    const Clock::time_point start = Clock::now();
    if (throughDescriptor) {
      kxDm_emptyFolder(fd);
    } else {
      kxDm_deleteDir(root.c_str());
    }
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (fd >= 0) close(fd);
    if (access((root + "/d").c_str(), F_OK) == 0) seconds = -1;
  }
  kxTest_removeDeepChain(root);
  rmdir(root.c_str());
  rmdir(folder.c_str());
  return seconds;
}

}  // namespace

int main() {
  const std::string places[] = {std::filesystem::temp_directory_path().string(), "/dev/shm"};
  for (const std::string& place : places) {
    if (access(place.c_str(), W_OK | X_OK) != 0) continue;
    for (const int depth : {20000, 60000}) {
      for (const bool throughDescriptor : {false, true}) {
        const double seconds = secondsToRemove(place, depth, throughDescriptor);
        std::printf("%-12s %6d levels, %-16s %7.2f s  %6.1f us a level\n", place.c_str(), depth,
                    throughDescriptor ? "emptied by fd" : "deleted by path", seconds, seconds * 1e6 / depth);
        std::fflush(stdout);
      }
    }
  }
  return 0;
}
