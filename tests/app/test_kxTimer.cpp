/*
 * Drives timers through a fake clock. SetUp points the timers thread at fakeClock and creates an
 * application, and each passAt sets the time and runs one kxApplication_peek pass, which is where
 * due timers tick. Every timer is connected to slots that append its name and a letter per signal
 * to timerEvents. A test then compares one string for both which signals fired and in what order.
 */
#include <gtest/gtest.h>

#include <string>

#include "kxApplication.h"
#include "kxString.h"
#include "kxTimer.h"
#include "kxTimersThread.h"
#include "kxTypedArrays.h"
#include "kxapp.h"

namespace {

kxInt64 fakeNow = 0;
kxInt64 fakeClock() { return fakeNow; }

// "<name><letter>" per signal: s started, p stopped, t tick (with r when running at the tick).
std::string timerEvents;
kxSigSlot* receiver = nullptr;

kxTimer* senderOf(kxSigSlot* self) { return static_cast<kxTimer*>(kxSigSlot_getSender(self)); }
std::string nameOf(kxSigSlot* self) { return kxString_get(kxObject_getName(senderOf(self))); }
void onStarted(kxSigSlot* self) { timerEvents += nameOf(self) + "s"; }
void onStopped(kxSigSlot* self) { timerEvents += nameOf(self) + "p"; }
// Records whether the timer was still running when it ticked, which tells a repeating tick ("tr")
// apart from a single shot that was stopped before its tick ("t").
void onTick(kxSigSlot* self) { timerEvents += nameOf(self) + (senderOf(self)->running ? "tr" : "t"); }
// Releases the sender from inside its own tick; in the test that uses it, this release drops the
// timer's last reference.
void dropSender(kxSigSlot* self) { kxOOP_release(senderOf(self)); }

struct TimerTest : ::testing::Test {
  kxApplication* app = nullptr;
  void SetUp() override {
    kxappClassInit();
    kxTimersThread_setClock(&fakeClock);
    fakeNow = 1000;
    timerEvents.clear();
    receiver = kxObject_ctor(nullptr, true);
    app = kxApplication_ctor(nullptr, true);
  }
  void TearDown() override {
    kxOOP_release(app);
    kxOOP_release(receiver);
    // Passing null gives the thread back its own clock for whatever runs after this test.
    kxTimersThread_setClock(nullptr);
  }
  static kxTimer* makeTimer(const char* name, kxInt64 interval) {
    kxTimer* timer = kxTimer_ctor(nullptr, true);
    kxObject_setName(timer, kxString_newString(name));
    kxTimer_setTicks(timer, interval);
    kxSigSlot_connect(timer, "started", receiver, "onStarted", &onStarted);
    kxSigSlot_connect(timer, "stopped", receiver, "onStopped", &onStopped);
    kxSigSlot_connect(timer, "tick", receiver, "onTick", &onTick);
    return timer;
  }
  void passAt(kxInt64 now) {
    fakeNow = now;
    kxApplication_peek(app);
  }
};

TEST_F(TimerTest, TicksWhenTheIntervalHasElapsedAndRestartsFromThatPass) {
  kxTimer* timer = makeTimer("a", 1000000);
  kxTimer_start(timer);
  // With an interval of 1000000 and a start at 1000, 999999 elapsed is not enough and 1000000 is.
  // The new start is the pass time 1001000, not 1000 plus a whole number of intervals.
  passAt(1000 + 999999);
  EXPECT_EQ(timerEvents, "as");
  passAt(1000 + 1000000);
  EXPECT_EQ(timerEvents, "asatr");
  EXPECT_EQ(timer->startTime, 1000 + 1000000);
}

TEST_F(TimerTest, LatePassTicksOnce) {
  kxTimer* timer = makeTimer("a", 100);
  kxTimer_start(timer);
  // 350 elapsed is three and a half intervals of 100, yet it gives one tick. The start moves to
  // 1350, so at 1400 only 50 have passed and nothing fires.
  passAt(1000 + 350);
  EXPECT_EQ(timerEvents, "asatr");
  passAt(1000 + 400);
  EXPECT_EQ(timerEvents, "asatr");
}

TEST_F(TimerTest, SingleShotStopsBeforeItsOneTick) {
  kxTimer* timer = makeTimer("a", 10);
  kxTimer_setSingleShot(timer, true);
  kxTimer_start(timer);
  // The due single shot emits stopped before tick, so the tick sees running false and logs "at";
  // startTime is cleared to 0 and the pass at 1020 adds nothing.
  passAt(1010);
  passAt(1020);
  EXPECT_EQ(timerEvents, "asapat");
  EXPECT_FALSE(timer->running);
  EXPECT_EQ(timer->startTime, 0);
}

TEST_F(TimerTest, StartWhileRunningAndStopWhileStopped) {
  kxTimer* timer = makeTimer("a", 10);
  kxTimer_start(timer);
  fakeNow = 1005;
  // Starting again at 1005 keeps the original start time of 1000, and after the two stops the log
  // holds one started and two stopped signals.
  kxTimer_start(timer);
  EXPECT_EQ(timer->startTime, 1000);
  kxTimer_stop(timer);
  kxTimer_stop(timer);
  EXPECT_EQ(timerEvents, "asapap");
}

TEST_F(TimerTest, IntervalZeroTicksEveryPass) {
  kxTimer* timer = makeTimer("a", 0);
  kxTimer_start(timer);
  // With interval 0 no time needs to pass: two passes at the same instant give two ticks.
  passAt(1000);
  passAt(1000);
  EXPECT_EQ(timerEvents, "asatratr");
}

TEST_F(TimerTest, ReleasedTimerStaysRegisteredAndTicks) {
  kxTimer* timer = makeTimer("a", 5);
  kxTimer_start(timer);
  // Dropping the creator's reference leaves the one held by the registry, so the timer keeps
  // ticking.
  kxOOP_release(timer);
  EXPECT_EQ(kxBaseClass_getRefCount(timer), 1u);
  passAt(1005);
  EXPECT_EQ(timerEvents, "asatr");
}

TEST_F(TimerTest, TimersTickInInstallationOrder) {
  kxTimer* b = makeTimer("b", 1);
  kxTimer* a = makeTimer("a", 1);
  kxTimer_start(a);
  kxTimer_start(b);
  timerEvents.clear();
  passAt(1001);
  // b was constructed first and ticks first although a was started first, so the tick order
  // follows construction, when a timer joins the registry, and not the start order.
  EXPECT_EQ(timerEvents, "btratr");
}

// Timers stay registered until the process ends, so the registry's size is counted from what
// earlier tests left in it.
kxInt32 registeredTimers() { return kxContainer_getSize(kxTimersThread_getTimers()); }

TEST_F(TimerTest, TimerDroppedFromItsOwnTickLeavesTheRegistry) {
  const kxInt32 before = registeredTimers();
  kxTimer* a = makeTimer("a", 1);
  kxTimer* b = makeTimer("b", 1);
  kxTimer* c = makeTimer("c", 1);
  // This slot is connected after the ones makeTimer adds, so a's tick is logged as "atr" before
  // this slot releases it.
  kxSigSlot_connect(a, "tick", receiver, "dropSender", &dropSender);
  kxOOP_release(a);  // the registry's reference is now the last; the tick slot drops it
  kxTimer_start(b);
  kxTimer_start(c);
  kxTimer_start(a);
  timerEvents.clear();
  passAt(1001);
  // b moved into a's index and is skipped by this pass; it ticks at the next one.
  EXPECT_EQ(timerEvents, "atrctr");
  // a has left the registry while b and c remain, which makes two more entries than before.
  EXPECT_EQ(registeredTimers(), before + 2);
  passAt(1002);
  EXPECT_EQ(timerEvents, "atrctrbtrctr");
}

TEST(TimerWithoutApplication, IsNeverInstalled) {
  kxappClassInit();
  const kxInt32 before = registeredTimers();
  // Without a kxApplication the constructor does not register the timer: its only reference is the
  // caller's and the registry size is unchanged. This test has no fixture, and TimerTest's
  // TearDown released its application, so none exists here.
  kxTimer* timer = kxTimer_ctor(nullptr, true);
  EXPECT_EQ(kxBaseClass_getRefCount(timer), 1u);
  EXPECT_EQ(registeredTimers(), before);
  EXPECT_EQ(kxApplication_getApplication(), nullptr);
  kxOOP_release(timer);
}

}  // namespace
