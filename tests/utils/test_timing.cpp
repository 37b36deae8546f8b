/*
 * Tests the count-down, profiler and FPS counter against a hand-stepped clock. Each fixture
 * installs fakeClock as the clock source before building the object and sets the source back to
 * nullptr after release, so a test sets fakeNow before each call it checks. The count-down fixture
 * connects sigTimeOut to a receiver whose slot counts timeouts, which the tests read to see how
 * often the signal fired.
 */
#include <gtest/gtest.h>

#include <string>

#include "kxTestFreshProcess.h"
#include "kxClock.h"
#include "kxCountDown.h"
#include "kxFPSCounter.h"
#include "kxOOP.h"
#include "kxProfiler.h"
#include "kxSigSlot.h"
#include "kxString.h"
#include "kxutils.h"

namespace {

// A clock stepped by hand: no test waits for real time.
kxUInt64 fakeNow = 0;
kxUInt64 fakeClock() { return fakeNow; }

// Zeroed by SetUp, so each test starts with no timeouts seen.
int timeouts = 0;
void onTimeOut(kxObject*) { ++timeouts; }

template <class T>
struct Timing : ::testing::Test {
  T* o = nullptr;
  kxObject* receiver = nullptr;
  void SetUp() override {
    fakeNow = 0;
    timeouts = 0;
    kxClock_setSource(&fakeClock);
    // The clock source is already fakeClock, so any clock read during construction sees fakeNow =
    // 0.
    o = kxClassEngine<T>::construct(nullptr, true);
  }
  void TearDown() override {
    kxOOP_release(o);
    // Only the CountDown fixture sets receiver; for the other fixtures it is still nullptr here.
    kxOOP_release(receiver);
    kxClock_setSource(nullptr);
  }
};

using FPSCounter = Timing<kxFPSCounter>;
using Profiler = Timing<kxProfiler>;

struct CountDown : Timing<kxCountDown> {
  void SetUp() override {
    Timing::SetUp();
    receiver = kxObject_ctor(nullptr, true);
    // A fatal failure here skips the test body, so no test runs without the connection.
    ASSERT_TRUE(kxSigSlot_connect(o, "sigTimeOut", receiver, "onTimeOut", &onTimeOut));
  }
  void startAt(kxUInt64 now, kxInt32 seconds) {
    fakeNow = now;
    kxCountDown_setTime(o, seconds);
    kxCountDown_start(o);
  }
  void updateAt(kxUInt64 now) {
    fakeNow = now;
    kxCountDown_update(o);
  }
};

// Ticks are microseconds. After init at 5000, 62 frames of 16000 reach 997000, under a second, and
// fps stays 0. The 63rd frame reaches 1013000, past the second, and reports 62 with frames
// restarting at 0.
TEST_F(FPSCounter, RefreshesWithTheFrameThatCompletesTheInterval) {
  fakeNow = 5000;
  kxFPSCounter_init(o);
  for (int frame = 1; frame <= 62; ++frame) {
    fakeNow += 16000;
    kxFPSCounter_update(o);
    ASSERT_EQ(kxFPSCounter_getFps(o), 0) << frame;
  }
  fakeNow += 16000;
  kxFPSCounter_update(o);
  EXPECT_EQ(kxFPSCounter_getFps(o), 62);
  EXPECT_EQ(o->frames, 0);
}

// fakeNow never moves, so no interval ever completes.
TEST_F(FPSCounter, FramesOfNoLengthNeverRefresh) {
  kxFPSCounter_init(o);
  for (int frame = 0; frame < 100; ++frame) kxFPSCounter_update(o);
  EXPECT_EQ(kxFPSCounter_getFps(o), 0);
}

TEST_F(FPSCounter, UpdateWithoutInitDoesNotDivideByZero) {
  kxFPSCounter_update(o);
  EXPECT_EQ(kxFPSCounter_getFps(o), 0);
}

// 3500000 - 1000000 = 2500000 ticks read as 2.5 seconds; a new start reads 0 again until end.
TEST_F(Profiler, MeasuresBetweenStartAndEnd) {
  fakeNow = 1000000;
  kxProfiler_start(o);
  EXPECT_EQ(kxProfiler_getElapsedTime(o), 0.0);
  fakeNow = 3500000;
  kxProfiler_end(o);
  EXPECT_DOUBLE_EQ(kxProfiler_getElapsedTime(o), 2.5);
  kxProfiler_start(o);
  EXPECT_EQ(kxProfiler_getElapsedTime(o), 0.0);
}

// With no start the begin time is 0, so 250000 ticks give 0.25 seconds.
TEST_F(Profiler, EndWithoutStartMeasuresFromTheClocksOrigin) {
  fakeNow = 250000;
  kxProfiler_end(o);
  EXPECT_DOUBLE_EQ(kxProfiler_getElapsedTime(o), 0.25);
}

// Started at 1.0 s for 3 s, updates up to 3.9 s never fire and getTime reads 1 with 0.1 s left;
// the update at exactly 4.0 s fires once and reads 0.
TEST_F(CountDown, FiresOnceAtTheFirstUpdateAfterTheDuration) {
  startAt(1000000, 3);
  EXPECT_EQ(kxCountDown_getTime(o), 3);
  for (kxUInt64 t = 1100000; t < 4000000; t += 100000) {
    updateAt(t);
    ASSERT_EQ(timeouts, 0) << t;
  }
  EXPECT_EQ(kxCountDown_getTime(o), 1);
  updateAt(4000000);
  EXPECT_EQ(timeouts, 1);
  EXPECT_EQ(kxCountDown_getTime(o), 0);
  updateAt(9000000);
  EXPECT_EQ(timeouts, 1);
}

// The first update comes 3 s after the 2 s ran out: one timeout, and the time left is 0, not
// negative.
TEST_F(CountDown, ALateUpdateStillFiresOnceAndClampsToZero) {
  startAt(0, 2);
  updateAt(5000000);
  EXPECT_EQ(timeouts, 1);
  EXPECT_EQ(kxCountDown_getTime(o), 0);
  updateAt(6000000);
  EXPECT_EQ(timeouts, 1);
}

TEST_F(CountDown, ZeroDurationNeverFires) {
  startAt(0, 0);
  updateAt(10000000);
  EXPECT_EQ(timeouts, 0);
}

TEST_F(CountDown, RestartFiresAgainAndResetStops) {
  startAt(0, 1);
  updateAt(1000000);
  startAt(2000000, 1);
  updateAt(3000000);
  EXPECT_EQ(timeouts, 2);
  startAt(4000000, 1);
  kxCountDown_reset(o);
  updateAt(9000000);
  EXPECT_EQ(timeouts, 2);
  // reset stops the count but keeps the duration.
  EXPECT_EQ(o->duration, 1);
}

TEST_F(CountDown, SetTimeWhileRunningCountsAgainstTheNewDuration) {
  startAt(0, 10);
  updateAt(2000000);
  EXPECT_EQ(kxCountDown_getTime(o), 8);
  kxCountDown_setTime(o, 4);
  updateAt(3000000);
  // Elapsed time from the first start counts against the new duration: 4 - 3 = 1.
  EXPECT_EQ(kxCountDown_getTime(o), 1);
}

TEST_F(CountDown, FormatsTheFlaggedFields) {
  struct Case {
    kxInt32 remaining;
    kxUInt32 fields;
    const char* text;
  };
  const kxUInt32 all = kxCountDown_Days | kxCountDown_Hours | kxCountDown_Minutes | kxCountDown_Seconds;
  const kxUInt32 ms = kxCountDown_Minutes | kxCountDown_Seconds;
  // 93784 = 86400 + 7200 + 180 + 4. An unflagged larger field folds into the next flagged one:
  // 3725 gives 62 minutes, 86399 gives 1439 minutes. -1 is read as 4294967295 seconds, 49710 days
  // plus 6:28:15.
  const Case cases[] = {
      {93784, all, "01:02:03:04"},
      {3725, ms, "62:05"},
      {90061, kxCountDown_Hours | ms, "01:01:01"},
      {90061, 0, ""},
      {0, ms, "00:00"},
      {86399, kxCountDown_Days | ms, "00:1439:59"},
      {-1, kxCountDown_Days, "49710"},
      {-1, all, "49710:06:28:15"},
  };
  // Reused across cases; each exact match shows the call replaces the text rather than appending
  // to it.
  kxString* out = kxString_ctor(nullptr, true);
  for (const Case& c : cases) {
    o->remaining = c.remaining;
    EXPECT_TRUE(kxCountDown_getTimeString(o, c.fields, out));
    EXPECT_STREQ(kxString_get(out), c.text) << c.remaining << " " << c.fields;
  }
  // A null output string returns false; flags of 0 still return true with empty text.
  EXPECT_FALSE(kxCountDown_getTimeString(o, all, nullptr));
  kxOOP_release(out);
}

TEST(kxutilsTiming, RegistersTheTimingClassesInOrder) {
  if (kxTest_ranInFreshProcess()) return;  // the module's classes go for good
  kxutilsClassInit();
  for (const char* name : {"kxCountDown", "kxProfiler", "kxFPSCounter"}) {
    EXPECT_TRUE(kxOOP_isClassRegistered(name)) << name;
  }
  // kxCountDown is registered as a kind of kxObject.
  EXPECT_TRUE(kxOOP_isClassOf("kxCountDown", "kxObject"));
  kxutilsClassFree();
  EXPECT_FALSE(kxOOP_isClassRegistered("kxFPSCounter"));
}

}  // namespace
