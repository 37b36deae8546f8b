/*
 * Tests the logging engine. Each entry is written to standard output with the prefix "kxog: ", and
 * also to a log file while one is open. The tests capture stdout through gtest's internal capture
 * and read the file back to compare the two. The open log file, the on/off switch and the
 * kx_debug_ctx and kx_debug_level variables are process-wide state. The fixture resets them before
 * and after every test so one case cannot leak into the next. The cases cover the file's open
 * window, cutting long texts, filtering by context and level, and whole entries under concurrent
 * writers.
 */
#include "kxLc.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kxTestPreparedNames.h"
#include "kxTestTempTree.h"

namespace {

// An unopenable path leaves the buffer empty, so a file that was never created reads as "".
std::string lcReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// A null value unsets the variable, so a table row can say "absent", which is distinct from an
// empty string.
void setOrUnset(const char* name, const char* value) {
  if (value != nullptr) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}

class KxLcTest : public testing::Test {
 protected:
  void SetUp() override {
    kxLc_closeLogFile();  // the engine's own log file, when an earlier test started it
    // Tests that set these through setOrUnset would otherwise change the filtering seen by the
    // next test.
    unsetenv("kx_debug_ctx");
    unsetenv("kx_debug_level");
  }

  void TearDown() override {
    kxLc_closeLogFile();
    // Logging is switched back on here as well, because a failed assertion in
    // OnOffSilencesAllButWriteLog returns before its own kxLc_onOff(1).
    kxLc_onOff(1);
    unsetenv("kx_debug_ctx");
    unsetenv("kx_debug_level");
  }

  // A log file's name in the test's own folder, which goes with the test.
  std::string logPath(const char* name) const { return folder_.path(std::string(name) + ".log"); }

  // A fresh temporary tree per test, so the log names from logPath never collide between tests.
  kxTestTempTree folder_;
};

TEST_F(KxLcTest, EntryGoesToStdoutAndOpenFile) {
  const std::string path = logPath("entry");
  ASSERT_TRUE(kxLc_openLogFile(path.c_str()));
  testing::internal::CaptureStdout();
  // The format is expanded, "%d" with 5 gives "5", and the prefix is added in front, giving "kxog:
  // 5\n" in both places.
  kxLc_log("%d\n", 5);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "kxog: 5\n");
  // Flushed per entry: visible before the file is closed.
  EXPECT_EQ(lcReadFile(path), "kxog: 5\n");
}

// Stdout gets all three entries, but the file only gets the one written between open and close.
// "after" has no newline in the output, so the engine adds none.
TEST_F(KxLcTest, WithoutFileEntriesGoToStdoutOnly) {
  const std::string path = logPath("window");
  testing::internal::CaptureStdout();
  kxLc_log("before\n");
  ASSERT_TRUE(kxLc_openLogFile(path.c_str()));
  kxLc_log("during\n");
  kxLc_closeLogFile();
  kxLc_log("after");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "kxog: before\nkxog: during\nkxog: after");
  EXPECT_EQ(lcReadFile(path), "kxog: during\n");
}

TEST_F(KxLcTest, SecondOpenKeepsFirstFile) {
  const std::string first = logPath("first");
  const std::string second = logPath("second");
  ASSERT_TRUE(kxLc_openLogFile(first.c_str()));
  // A second open while a file is open still answers true but keeps the first file. Even nullptr
  // answers true here, unlike the failing nullptr open in OpenFailsForBadPaths.
  EXPECT_TRUE(kxLc_openLogFile(second.c_str()));
  EXPECT_TRUE(kxLc_openLogFile(nullptr));
  testing::internal::CaptureStdout();
  kxLc_log("x\n");
  // The captured text is discarded; capturing only keeps the entry off the test's own output.
  testing::internal::GetCapturedStdout();
  kxLc_closeLogFile();
  EXPECT_EQ(lcReadFile(first), "kxog: x\n");
  // The second path was never created.
  EXPECT_FALSE(std::ifstream(second).good());
}

TEST_F(KxLcTest, OpenFailsForBadPaths) {
  EXPECT_FALSE(kxLc_openLogFile(nullptr));
  EXPECT_FALSE(kxLc_openLogFile("/nonexistent-kx-dir/x.log"));
  kxLc_closeLogFile();
}

// The log's name in the current folder is anyone's to prepare: a link there is never written
// through (nor a file made where a dangling one points) and a FIFO never waited for; the engine
// runs without its log file. A regular file there is truncated and used.
TEST_F(KxLcTest, OnlyARegularFileAtTheNameBecomesTheLog) {
  const kxTestTempTree tree;
  // Each name prepared by kxTestPrepared_forEach must make the open fail. The open runs through
  // kxTestPrepared_inChildWithin, so a blocking open cannot hang the test process.
  kxTestPrepared_forEach(tree.path("x"), ".log", tree.path("victims"), [](auto&, const std::string& path) {
    EXPECT_TRUE(kxTestPrepared_inChildWithin([&] { return !kxLc_openLogFile(path.c_str()); }));
  });
  const std::string regular = tree.path("regular.log");
  // The old contents must be gone afterwards: opening truncates a regular file.
  std::ofstream(regular) << "an older run's log\n";
  ASSERT_TRUE(kxLc_openLogFile(regular.c_str()));
  testing::internal::CaptureStdout();
  kxLc_log("fresh\n");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(lcReadFile(regular), "kxog: fresh\n");
}

TEST_F(KxLcTest, OnOffSilencesAllButWriteLog) {
  const std::string path = logPath("onoff");
  ASSERT_TRUE(kxLc_openLogFile(path.c_str()));
  // kxLc_onOff returns the setting it replaces, here 1 for on.
  EXPECT_EQ(kxLc_onOff(0), 1);
  testing::internal::CaptureStdout();
  kxLc_log("hidden\n");
  kxLc_ctxLog(nullptr, 1, "hidden\n");
  // kxLc_log_writeLog passes its text through unformatted, so "%d" stays literal, and it is not
  // silenced by onOff(0). A null text adds nothing, as the expected output shows.
  kxLc_log_writeLog("raw %d\n");
  kxLc_log_writeLog(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "kxog: raw %d\n");
  EXPECT_EQ(lcReadFile(path), "kxog: raw %d\n");
  EXPECT_EQ(kxLc_onOff(1), 0);
}

// The part after "kxog: " is cut to 2047 characters. With context "net", "net::" uses 5 of them,
// leaving 2042 for the message. A 300-character context is first cut to 255, and with "::" that is
// 257, leaving 1790.
TEST_F(KxLcTest, LongTextsAreCut) {
  const std::string message(3000, 'm');
  const std::string context(300, 'c');
  struct Case {
    const char* context;
    std::string expected;
  };
  const Case cases[] = {
      {nullptr, "kxog: " + message.substr(0, 2047)},
      {"net", "kxog: net::" + message.substr(0, 2047 - 5)},
      {context.c_str(), "kxog: " + context.substr(0, 255) + "::" + message.substr(0, 2047 - 257)},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    kxLc_ctxLog(c.context, 1, "%s", message.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.expected);
  }
  testing::internal::CaptureStdout();
  kxLc_log("%s", message.c_str());
  // kxLc_log cuts exactly like kxLc_ctxLog with a null context.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), cases[0].expected);
}

TEST_F(KxLcTest, CtxLogFiltersByContextAndLevel) {
  struct Case {
    const char* ctxEnv;
    const char* levelEnv;
    const char* context;
    int level;
    const char* expected;
  };
  // kx_debug_ctx is a comma list of contexts that may log; a null context always passes and an
  // empty list lets every context through. The level defaults to 1 and entries above it are
  // dropped. A debug level of 0 or below silences everything, even an entry of level -5 under
  // "-3".
  const Case cases[] = {
      {"net,gui", nullptr, "gui", 1, "kxog: gui::hi\n"},
      {"net,gui", nullptr, "db", 1, ""},
      {"net,gui", nullptr, nullptr, 1, "kxog: hi\n"},
      {"", nullptr, "db", 1, "kxog: db::hi\n"},
      {nullptr, "0", "gui", 1, ""},
      {nullptr, "0", nullptr, 0, ""},
      {nullptr, "-3", nullptr, -5, ""},
      {nullptr, nullptr, "gui", 1, "kxog: gui::hi\n"},
      {nullptr, nullptr, "gui", 2, ""},
      {nullptr, "3", "gui", 2, "kxog: gui::hi\n"},
      {nullptr, "3", "gui", 4, ""},
  };
  for (const Case& c : cases) {
    // Unset values show as "-" in the failure trace.
    SCOPED_TRACE(testing::Message() << (c.ctxEnv ? c.ctxEnv : "-") << " / " << (c.levelEnv ? c.levelEnv : "-") << " / "
                                    << (c.context ? c.context : "-") << " / " << c.level);
    setOrUnset("kx_debug_ctx", c.ctxEnv);
    setOrUnset("kx_debug_level", c.levelEnv);
    testing::internal::CaptureStdout();
    kxLc_ctxLog(c.context, c.level, "%s\n", "hi");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.expected);
  }
}

TEST_F(KxLcTest, DebugLevelFromEnvironment) {
  struct Case {
    const char* value;
    int expected;
  };
  const Case cases[] = {
      {nullptr, 1}, {"0", 0}, {"7", 7}, {"-2", -2}, {"abc", 0}, {"99999999999999999999", INT_MAX},
  };
  for (const Case& c : cases) {
    setOrUnset("kx_debug_level", c.value);
    EXPECT_EQ(kxLc_getDebugLevel(), c.expected) << (c.value ? c.value : "unset");
  }
}

// Six threads each write 200 entries of a 400-character body, alternating plain and "worker"
// entries, so each thread writes 100 of each kind.
TEST_F(KxLcTest, ConcurrentEntriesStayWhole) {
  constexpr int threads = 6;
  constexpr int perThread = 200;
  const std::string path = logPath("threads");
  ASSERT_TRUE(kxLc_openLogFile(path.c_str()));
  testing::internal::CaptureStdout();
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([t] {
      const std::string body(400, static_cast<char>('a' + t));
      for (int i = 0; i < perThread; ++i) {
        if (i % 2 == 0) {
          kxLc_log("%d %s\n", t, body.c_str());
        } else {
          kxLc_ctxLog("worker", 1, "%d %s\n", t, body.c_str());
        }
      }
    });
  }
  for (std::thread& worker : workers) {
    worker.join();
  }
  const std::string out = testing::internal::GetCapturedStdout();
  kxLc_closeLogFile();
  // The file must equal stdout byte for byte, so both received the same entries in the same order.
  EXPECT_EQ(lcReadFile(path), out);

  std::map<std::string, int> seen;
  std::istringstream lines(out);
  // A line mixing parts of two entries would be a key absent from expected, so the maps would
  // differ.
  for (std::string line; std::getline(lines, line);) {
    ++seen[line];
  }
  std::map<std::string, int> expected;
  for (int t = 0; t < threads; ++t) {
    const std::string tail = std::to_string(t) + " " + std::string(400, static_cast<char>('a' + t));
    expected["kxog: " + tail] = perThread / 2;
    expected["kxog: worker::" + tail] = perThread / 2;
  }
  EXPECT_EQ(seen, expected);
}

}  // namespace
