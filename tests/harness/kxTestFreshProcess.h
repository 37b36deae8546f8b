// For the few tests that must meet the engine as a program does at start-up, or that end it: the
// engine's start-up and clean-up happen once per process (classes freed at clean-up cannot be
// registered again), so such a test runs in a fresh run of the test program, started for it alone.
//
//   TEST(Suite, Name) {
//     if (kxTest_ranInFreshProcess()) return;
//     ... the test, run only in the fresh process ...
//   }
//
// The fresh process writes its report into the same output; its exit status decides the test.
#pragma once

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

// False in the fresh process, which goes on with the test. Elsewhere: runs the current test in a
// fresh process, records a failure unless it passes there, and returns true.
inline bool kxTest_ranInFreshProcess() {
  static constexpr const char* marker = "KX_TEST_FRESH_PROCESS";
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = std::string(test->test_suite_name()) + "." + test->name();
  if (const char* running = std::getenv(marker); running && name == running) return false;

  // The child's own environment: this test only, no sharding, marked as the fresh run.
  std::vector<std::string> settings;
  for (char** entry = environ; *entry; ++entry) {
    if (std::strncmp(*entry, "GTEST_", 6) != 0 && std::strncmp(*entry, marker, std::strlen(marker)) != 0) {
      settings.push_back(*entry);
    }
  }
  settings.push_back(std::string(marker) + "=" + name);
  std::vector<char*> env;
  for (std::string& setting : settings) env.push_back(setting.data());
  env.push_back(nullptr);
  std::string program = "/proc/self/exe";
  std::string filter = "--gtest_filter=" + name;
  std::string brief = "--gtest_brief=1";
  char* argv[] = {program.data(), filter.data(), brief.data(), nullptr};

  std::fflush(nullptr);
  pid_t pid = 0;
  int status = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, env.data()) != 0 || waitpid(pid, &status, 0) != pid) {
    ADD_FAILURE() << "could not start a fresh process for " << name;
  } else {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << name << " failed in its own process (its report is above); wait status " << status;
  }
  return true;
}
