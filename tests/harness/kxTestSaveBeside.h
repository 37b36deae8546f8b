// Saves stopped at each of their steps (kxSaveBeside.h): the step refused, SIGTERM raised, or the
// process ended at once as kill -9 would, the last two in a forked child.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <regex>
#include <string>

#include "kxSaveBeside.h"

enum class kxTestSaveStop { Refused, Signalled, Killed };

inline constexpr const char* kxTestSave_steps[] = {"create", "write", "mode", "sync", "rename"};
inline constexpr kxTestSaveStop kxTestSave_stops[] = {kxTestSaveStop::Refused, kxTestSaveStop::Signalled,
                                                      kxTestSaveStop::Killed};

// The exit status of a child ended as by kill -9, and of one whose body returned.
inline constexpr int kxTestSave_killedStatus = 77;
inline constexpr int kxTestSave_unexpectedStatus = 90;

// Where and how kxTestSave_stopAtStep stops a save: the watcher is a plain function.
inline const char* gTestSaveStep = "";
inline kxTestSaveStop gTestSaveStopHow = kxTestSaveStop::Refused;

inline bool kxTestSave_stopAtStep(const char* step) {
  if (std::strcmp(step, gTestSaveStep) != 0) return true;
  if (gTestSaveStopHow == kxTestSaveStop::Signalled) raise(SIGTERM);
  if (gTestSaveStopHow == kxTestSaveStop::Killed) _exit(kxTestSave_killedStatus);
  return false;
}

// The save's watcher for as long as the object lives.
class kxTestSaveWatch {
 public:
  explicit kxTestSaveWatch(kxSaveBesideWatcher watcher) : previous_(kxSaveBeside_setWatcher(watcher)) {}
  ~kxTestSaveWatch() { kxSaveBeside_setWatcher(previous_); }
  kxTestSaveWatch(const kxTestSaveWatch&) = delete;
  kxTestSaveWatch& operator=(const kxTestSaveWatch&) = delete;

 private:
  kxSaveBesideWatcher previous_;
};

// Runs body in a forked child with SIGTERM's default action (the test program may have been
// started with it ignored); the wait status, -1 when there is none.
inline int kxTestSave_inChild(const std::function<void()>& body) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGTERM, SIG_DFL);
    body();
    _exit(kxTestSave_unexpectedStatus);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return status;
}

// Runs save stopped at step as how says, refused here and the others in a child; true when it
// ended as that stop ends it (false from the save, death by SIGTERM, the killed status).
inline bool kxTestSave_stopped(const char* step, kxTestSaveStop how, const std::function<bool()>& save) {
  gTestSaveStep = step;
  gTestSaveStopHow = how;
  const kxTestSaveWatch watch(kxTestSave_stopAtStep);
  if (how == kxTestSaveStop::Refused) return !save();
  const int status = kxTestSave_inChild([&] { save(); });
  return how == kxTestSaveStop::Signalled ? WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM
                                          : WIFEXITED(status) && WEXITSTATUS(status) == kxTestSave_killedStatus;
}

// True when a save stopped that way at that step leaves its copy beside the file.
inline bool kxTestSave_leavesCopy(const char* step, kxTestSaveStop how) {
  return how == kxTestSaveStop::Killed && std::strcmp(step, "create") != 0;
}

// True when name is a save's copy: prefix (a pattern) and six letters or digits.
inline bool kxTestSave_isCopy(const std::string& name, const std::string& prefix) {
  return std::regex_match(name, std::regex(prefix + "[0-9A-Za-z]{6}"));
}
