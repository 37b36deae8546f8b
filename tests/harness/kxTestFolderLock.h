// Another process holding a flock on a folder, as any neighbour who can read the folder may: a
// forked child takes the lock, says so through a pipe and keeps it until it is killed and waited
// for when the object goes.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

class kxTestFolderLock {
 public:
  // operation: LOCK_EX or LOCK_SH.
  kxTestFolderLock(const std::string& folder, int operation) {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) hold(folder.c_str(), operation, ready[1]);
    close(ready[1]);
    char answer = 0;
    held_ = pid_ > 0 && read(ready[0], &answer, 1) == 1 && answer == 'y';
    close(ready[0]);
  }
  ~kxTestFolderLock() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  kxTestFolderLock(const kxTestFolderLock&) = delete;
  kxTestFolderLock& operator=(const kxTestFolderLock&) = delete;

  // True once the child holds the lock.
  bool held() const { return held_; }

 private:
  // The child's whole life: only calls that are safe after a fork. It ends with the test process
  // too, so no lock outlives a test that crashed.
  [[noreturn]] static void hold(const char* folder, int operation, int ready) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int fd = open(folder, O_RDONLY | O_DIRECTORY);
    const char answer = fd >= 0 && flock(fd, operation) == 0 ? 'y' : 'n';
    if (write(ready, &answer, 1) != 1 || answer != 'y') _exit(1);
    for (;;) pause();
  }

  pid_t pid_ = -1;
  bool held_ = false;
};
