/*
 * Tests kxThread with two kinds of body: kxGateThread, whose overridden run can be held back by a
 * mutex the test owns, and plain callbacks passed to execCb. The worker logs its run and the
 * started and finished signals into the shared events list, which the test reads only after join.
 * The tests cover refused double starts, signal order and thread, copies made mid-run, restarting,
 * release of a running thread and module class registration.
 */
#include <gtest/gtest.h>
#include <sanitizer/asan_interface.h>

#include <latch>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kxTestFreshProcess.h"
#include "kxMutex.h"
#include "kxSigSlot.h"
#include "kxThread.h"
#include "kxthreads.h"

namespace {

// What the worker saw, in order; read by the test only after a join.
struct Event {
  std::string what;
  pthread_t thread;
  bool running;
};
std::vector<Event> events;

}  // namespace

// A thread whose body waits for the gate mutex (when given), then counts its run.
#define kxGateThread_METHODS(X, C) X(C, OVERRIDE, run)
struct kxGateThread : kxThread {
  KX_MEMBERS(kxGateThread, kxThread)
  kxMutex* gate;
  int runs;
};
KX_CLASS(kxGateThread)
KX_DEFINE_CLASS(kxGateThread)

void kxGateThread::run(kxGateThread* self) {
  // While the test holds the gate, the body blocks here and the thread stays running until the
  // test unlocks it. With no gate, the body runs straight through.
  if (self->gate) {
    kxMutex_lock(self->gate);
    kxMutex_unlock(self->gate);
  }
  ++self->runs;
  events.push_back({"run", pthread_self(), kxThread_isRunning(self)});
}

namespace {

void onSignal(kxSigSlot* receiver, const char* what) {
  // The sender is the thread that emitted the signal, so isRunning is read at the moment of
  // emission.
  auto* sender = static_cast<kxThread*>(kxSigSlot_getSender(receiver));
  events.push_back({what, pthread_self(), kxThread_isRunning(sender)});
}
void onStarted(kxSigSlot* receiver) { onSignal(receiver, "started"); }
void onFinished(kxSigSlot* receiver) { onSignal(receiver, "finished"); }

struct Fixture : ::testing::Test {
  kxGateThread* thread = kxGateThread_ctor(nullptr, true);
  kxMutex* gate = kxMutex_ctor(nullptr, true);
  // events is global and kept across tests, so each test starts with it empty.
  void SetUp() override { events.clear(); }
  void TearDown() override {
    kxOOP_release(thread);
    kxOOP_release(gate);
  }
};

using kxThreadTest = Fixture;

// Callback body: adds one to the int that data points at.
void count(void* data) { ++*static_cast<int*>(data); }

}  // namespace

TEST_F(kxThreadTest, SecondStartIsRefusedWhileTheBodyRuns) {
  thread->gate = gate;
  ASSERT_EQ(kxMutex_lock(gate), 0);
  ASSERT_TRUE(kxThread_exec(thread));
  EXPECT_TRUE(kxThread_isRunning(thread));
  // Both start calls are refused while the gate holds the body, and runs later shows the body ran
  // once.
  EXPECT_FALSE(kxThread_exec(thread));
  EXPECT_FALSE(kxThread_execCb(thread, count, nullptr));
  EXPECT_TRUE(kxThread_isRunning(thread));
  kxMutex_unlock(gate);
  EXPECT_TRUE(kxThread_join(thread));
  EXPECT_FALSE(kxThread_isRunning(thread));
  EXPECT_EQ(thread->runs, 1);
}

TEST_F(kxThreadTest, SignalsComeOnTheWorkerAroundTheBody) {
  kxSigSlot* receiver = kxSigSlot_ctor(nullptr, true);
  ASSERT_TRUE(kxSigSlot_connect(thread, "started", receiver, "onStarted", onStarted));
  ASSERT_TRUE(kxSigSlot_connect(thread, "finished", receiver, "onFinished", onFinished));
  ASSERT_TRUE(kxThread_exec(thread));
  ASSERT_TRUE(kxThread_join(thread));
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].what, "started");
  EXPECT_EQ(events[1].what, "run");
  EXPECT_EQ(events[2].what, "finished");
  // started arrives after the thread counts as running, and finished after it no longer does. All
  // three events share one worker thread, which is not the test's thread.
  EXPECT_TRUE(events[0].running);
  EXPECT_FALSE(events[2].running);
  for (const Event& e : events) {
    EXPECT_FALSE(pthread_equal(e.thread, pthread_self()));
    EXPECT_TRUE(pthread_equal(e.thread, events[0].thread));
  }
  kxOOP_release(receiver);
}

TEST_F(kxThreadTest, CopiesOfARunningThreadAreIdle) {
  thread->gate = gate;
  ASSERT_EQ(kxMutex_lock(gate), 0);
  ASSERT_TRUE(kxThread_exec(thread));
  // Cloned while the gated body runs; the copy must be neither running nor joinable.
  auto* copy = static_cast<kxThread*>(kxBaseClass_clone(thread, kxGateThread_newop()));
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(kxThread_isRunning(copy));
  EXPECT_FALSE(kxThread_join(copy));
  kxOOP_release(copy);
  kxMutex_unlock(gate);
  EXPECT_TRUE(kxThread_join(thread));
}

namespace {

// The worker stays inside its "started" slot, its emission under way, until the test lets it go.
std::latch* gWorkerInStarted = nullptr;
std::latch* gWorkerMayGoOn = nullptr;
// Slot for "started": tells the test it has arrived, then blocks until the test counts down
// mayGoOn.
void holdInStarted(kxSigSlot*) {
  gWorkerInStarted->count_down();
  gWorkerMayGoOn->wait();
}

// The bytes of a thread object that its worker writes: the signal bookkeeping of kxSigSlot and
// the thread fields. Poisoned, a read of them fails under AddressSanitizer.
void poisonWorkerState(kxThread* thread, bool poisoned) {
  // The first span runs from the end of the kxBaseClass header to kxSigSlotStateEnd, and the
  // second from the thread field to the end of kxThread.
  char* object = reinterpret_cast<char*>(thread);
  const std::pair<char*, char*> spans[] = {{object + sizeof(kxBaseClass), object + kxSigSlotStateEnd},
                                           {reinterpret_cast<char*>(&thread->thread), object + sizeof(kxThread)}};
  for (const auto& [begin, end] : spans) {
    if (poisoned) {
      ASAN_POISON_MEMORY_REGION(begin, end - begin);
    } else {
      ASAN_UNPOISON_MEMORY_REGION(begin, end - begin);
    }
  }
}

}  // namespace

// A copy made while the worker emits "started" takes nothing the worker writes; it starts idle,
// without the source's connections, and runs a body of its own.
TEST(kxThread, ACopyOfARunningThreadReadsNothingItsWorkerWrites) {
  std::latch inStarted(1);
  std::latch mayGoOn(1);
  gWorkerInStarted = &inStarted;
  gWorkerMayGoOn = &mayGoOn;
  kxThread* thread = kxThread_ctor(nullptr, true);
  kxSigSlot* receiver = kxSigSlot_ctor(nullptr, true);
  ASSERT_TRUE(kxSigSlot_connect(thread, "started", receiver, "holdInStarted", holdInStarted));
  int sourceRuns = 0;
  ASSERT_TRUE(kxThread_execCb(thread, count, &sourceRuns));
  // Past this wait the worker sits inside its "started" slot, so the clone below overlaps the
  // emission.
  inStarted.wait();

  poisonWorkerState(thread, true);
  auto* copy = static_cast<kxThread*>(kxBaseClass_clone(thread, kxThread_newop()));
  // Unpoisoned before the worker goes on, since the worker writes these bytes itself.
  poisonWorkerState(thread, false);
  mayGoOn.count_down();
  ASSERT_TRUE(kxThread_join(thread));
  EXPECT_EQ(sourceRuns, 1);

  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(kxThread_isRunning(copy));
  EXPECT_FALSE(kxThread_join(copy));
  // The copy carries no callback from its source.
  EXPECT_EQ(copy->callback, nullptr);
  int copyRuns = 0;
  ASSERT_TRUE(kxThread_execCb(copy, count, &copyRuns));
  ASSERT_TRUE(kxThread_join(copy));
  EXPECT_EQ(copyRuns, 1);
  kxOOP_release(copy);
  kxOOP_release(receiver);
  kxOOP_release(thread);
}

TEST_F(kxThreadTest, FinishedRunCanStartAgain) {
  ASSERT_TRUE(kxThread_exec(thread));
  ASSERT_TRUE(kxThread_join(thread));
  ASSERT_TRUE(kxThread_exec(thread));
  ASSERT_TRUE(kxThread_join(thread));
  EXPECT_EQ(thread->runs, 2);
  EXPECT_FALSE(kxThread_join(thread));
}

TEST_F(kxThreadTest, StartingAgainWithoutJoinReapsThePreviousThread) {
  for (int i = 0; i < 50; ++i) {
    // exec refuses while the previous body still runs, so this loop spins until the start is
    // taken. The test never joins the earlier runs; only the last one is joined after the loop.
    while (!kxThread_exec(thread)) {
    }
  }
  EXPECT_TRUE(kxThread_join(thread));
  EXPECT_EQ(thread->runs, 50);
}

TEST(kxThread, JoinWithoutStartIsFalse) {
  kxThread* thread = kxThread_ctor(nullptr, true);
  EXPECT_FALSE(kxThread_join(thread));
  EXPECT_FALSE(kxThread_isRunning(thread));
  kxOOP_release(thread);
}

TEST(kxThread, CallbacksOfTwoObjectsKeepTheirOwnData) {
  kxThread* first = kxThread_ctor(nullptr, true);
  kxThread* second = kxThread_ctor(nullptr, true);
  int firstRuns = 0, secondRuns = 0;
  ASSERT_TRUE(kxThread_execCb(first, count, &firstRuns));
  ASSERT_TRUE(kxThread_execCb(second, count, &secondRuns));
  ASSERT_TRUE(kxThread_join(first));
  ASSERT_TRUE(kxThread_join(second));
  EXPECT_EQ(firstRuns, 1);
  EXPECT_EQ(secondRuns, 1);
  kxOOP_release(first);
  kxOOP_release(second);
}

// Release is called while the body waits on a latch. done being true afterwards shows that release
// returned only after the body finished.
TEST(kxThread, ReleasingARunningThreadWaitsForItsBody) {
  std::latch open(1);
  std::latch entered(1);
  struct Gates {
    std::latch* open;
    std::latch* entered;
    bool done;
  } gates{&open, &entered, false};
  kxThread* thread = kxThread_ctor(nullptr, true);
  ASSERT_TRUE(kxThread_execCb(
      thread,
      [](void* data) {
        auto* g = static_cast<Gates*>(data);
        g->entered->count_down();
        g->open->wait();
        g->done = true;
      },
      &gates));
  entered.wait();
  // The latch is opened from another thread because the test thread may be blocked inside release.
  std::thread opener([&] { open.count_down(); });
  kxOOP_release(thread);
  EXPECT_TRUE(gates.done);
  opener.join();
}

TEST(kxThread, ModuleRegistersItsClassesInOrder) {
  if (kxTest_ranInFreshProcess()) return;  // the module's classes go for good
  kxthreadsClassInit();
  EXPECT_TRUE(kxOOP_isClassRegistered("kxMutex"));
  EXPECT_TRUE(kxOOP_isClassRegistered("kxReadWriteLock"));
  EXPECT_TRUE(kxOOP_isClassRegistered("kxThread"));
  EXPECT_TRUE(kxOOP_isClassOf("kxThread", "kxObject"));
  EXPECT_TRUE(kxthreadsMain());
  // A second init followed by a single free still leaves all three classes unregistered.
  kxthreadsClassInit();
  kxthreadsClassFree();
  EXPECT_FALSE(kxOOP_isClassRegistered("kxMutex"));
  EXPECT_FALSE(kxOOP_isClassRegistered("kxReadWriteLock"));
  EXPECT_FALSE(kxOOP_isClassRegistered("kxThread"));
}
