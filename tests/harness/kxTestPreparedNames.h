// What a user or a neighbour may have put under a name that a program opens or makes: a link to a
// file of the user's, a link to a name where nothing is, a FIFO, a folder. The links lead into a
// folder of the test's ("victims"), which the test checks afterwards: the file keeps its bytes and
// nothing appears where the dangling link points. Calls that might wait on a FIFO for ever run in
// a child that an alarm ends, so a fault fails the test instead of hanging it.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "kxTestHangLimit.h"

enum class kxTestPrepared { LinkToFile, DanglingLink, Fifo, Folder };

struct kxTestPreparedCase {
  const char* name;
  kxTestPrepared kind;
};

inline constexpr kxTestPreparedCase kxTestPrepared_cases[] = {
    {"a link to a file of the user's", kxTestPrepared::LinkToFile},
    {"a dangling link", kxTestPrepared::DanglingLink},
    {"a FIFO", kxTestPrepared::Fifo},
    {"a folder", kxTestPrepared::Folder}};

inline constexpr const char* kxTestPrepared_victimBytes = "the user's own text\n";

// The file the links to a file lead to, and the name the dangling links lead to.
inline std::string kxTestPrepared_victim(const std::string& victims) { return victims + "/victim"; }
inline std::string kxTestPrepared_missing(const std::string& victims) { return victims + "/missing"; }

// Puts the kind at path, its links leading into the folder victims (made, with the victim file,
// when missing); false when it could not be made.
inline bool kxTestPrepared_make(kxTestPrepared kind, const std::string& path, const std::string& victims) {
  std::filesystem::create_directories(victims);
  const std::string victim = kxTestPrepared_victim(victims);
  if (!std::filesystem::exists(victim)) std::ofstream(victim, std::ios::binary) << kxTestPrepared_victimBytes;
  switch (kind) {
    case kxTestPrepared::LinkToFile:
      return symlink(victim.c_str(), path.c_str()) == 0;
    case kxTestPrepared::DanglingLink:
      return symlink(kxTestPrepared_missing(victims).c_str(), path.c_str()) == 0;
    case kxTestPrepared::Fifo:
      return mkfifo(path.c_str(), 0600) == 0;
    case kxTestPrepared::Folder:
      return mkdir(path.c_str(), 0700) == 0;
  }
  return false;
}

// Success when the victim file holds its own bytes still and nothing is where dangling links lead.
inline testing::AssertionResult kxTestPrepared_untouched(const std::string& victims) {
  std::ifstream in(kxTestPrepared_victim(victims), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  if (bytes.str() != kxTestPrepared_victimBytes) {
    return testing::AssertionFailure() << "the file a link leads to now holds \"" << bytes.str() << "\"";
  }
  struct stat info {};
  if (lstat(kxTestPrepared_missing(victims).c_str(), &info) == 0) {
    return testing::AssertionFailure() << "something was made where a dangling link leads";
  }
  return testing::AssertionSuccess();
}

// For each case: a fresh name (prefix, the case's number, suffix) prepared as the case says, its
// links leading into the folder victims, handed to check; afterwards the victims must be untouched.
inline void kxTestPrepared_forEach(const std::string& prefix, const std::string& suffix, const std::string& victims,
                                   const std::function<void(const kxTestPreparedCase&, const std::string&)>& check) {
  int number = 0;
  for (const kxTestPreparedCase& c : kxTestPrepared_cases) {
    SCOPED_TRACE(c.name);
    const std::string path = prefix + std::to_string(number++) + suffix;
    ASSERT_TRUE(kxTestPrepared_make(c.kind, path, victims));
    check(c, path);
    EXPECT_TRUE(kxTestPrepared_untouched(victims));
  }
}

// Runs body in a forked child that SIGALRM ends at the hang limit (kxTestHangLimit.h); success
// when the child's exit status is 0 (body's result true), a failure naming the alarm when it hung.
inline testing::AssertionResult kxTestPrepared_inChildWithin(const std::function<bool()>& body) {
  const unsigned seconds = static_cast<unsigned>(kxTestHangLimit.count());
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    alarm(seconds);
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return testing::AssertionFailure() << "no child";
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) {
    return testing::AssertionFailure() << "still waiting after " << seconds << " s";
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return testing::AssertionFailure() << "status " << status;
  return testing::AssertionSuccess();
}
