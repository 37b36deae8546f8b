/*
 * Tests the async task manager: a task is running from its creation, and a kxAsyncManager_run pass
 * emits sigStarted then sigFinished for each running task and leaves it done. Slots append the
 * sender's name and a letter to events, so each test compares one string for both order and count.
 * Some slots call back into the manager during a pass, restarting the sender or creating a task.
 * These tests check what the current pass and the next one do with such changes.
 */
#include <gtest/gtest.h>

#include <string>

#include "kxTestFreshProcess.h"
#include "kxAsync.h"
#include "kxAsyncManager.h"
#include "kxString.h"
#include "kxasync.h"

namespace {

// "<name>S" per "sigStarted" and "<name>F" per "sigFinished", in emission order.
std::string events;
kxSigSlot* receiver = nullptr;
kxAsync* spawned = nullptr;

std::string senderName(kxSigSlot* self) {
  return kxString_get(kxObject_getName(static_cast<kxObject*>(kxSigSlot_getSender(self))));
}
void onStarted(kxSigSlot* self) { events += senderName(self) + "S"; }
void onFinished(kxSigSlot* self) { events += senderName(self) + "F"; }
// Restarts the sender from inside one of its own signals.
void restartSender(kxSigSlot* self) { kxAsync_restart(static_cast<kxAsync*>(kxSigSlot_getSender(self))); }

kxAsync* makeTask(const char* name) {
  kxAsync* task = kxAsync_ctor(nullptr, true);
  kxObject_setName(task, kxString_newString(name));
  kxSigSlot_connect(task, "sigStarted", receiver, "onStarted", &onStarted);
  kxSigSlot_connect(task, "sigFinished", receiver, "onFinished", &onFinished);
  return task;
}

void spawnTask(kxSigSlot*) {
  // Creates task "c" only once and keeps it in spawned, which TearDown releases.
  if (!spawned) spawned = makeTask("c");
}

struct AsyncTest : ::testing::Test {
  void SetUp() override {
    kxasyncClassInit();
    events.clear();
    receiver = kxObject_ctor(nullptr, true);
  }
  void TearDown() override {
    kxOOP_release(spawned);
    spawned = nullptr;
    kxOOP_release(receiver);
  }
};

TEST_F(AsyncTest, RunsOnceInTheNextPass) {
  kxAsync* task = makeTask("a");
  EXPECT_TRUE(kxAsync_isRunning(task));
  kxAsyncManager_run();
  EXPECT_EQ(events, "aSaF");
  EXPECT_FALSE(kxAsync_isRunning(task));
  kxAsyncManager_run();
  EXPECT_EQ(events, "aSaF");
  kxOOP_release(task);
}

TEST_F(AsyncTest, RestartFromFinishedRunsInTheNextPassOnly) {
  kxAsync* task = makeTask("a");
  kxSigSlot_connect(task, "sigFinished", receiver, "restartSender", &restartSender);
  kxAsyncManager_run();
  EXPECT_EQ(events, "aSaF");
  // Restarting from sigFinished marks the task as running again, but the current pass does not run
  // it a second time.
  EXPECT_TRUE(kxAsync_isRunning(task));
  // Disconnecting all of sigFinished also drops onFinished, so the rerun in the next pass logs
  // only "aS" and the third pass adds nothing.
  kxSigSlot_disconnectSignal(task, "sigFinished");
  kxAsyncManager_run();
  kxAsyncManager_run();
  EXPECT_EQ(events, "aSaFaS");
  kxOOP_release(task);
}

TEST_F(AsyncTest, RestartFromStartedHasNoEffect) {
  kxAsync* task = makeTask("a");
  // A restart while the task is still running changes nothing: one pass runs it and the next finds
  // it done.
  kxSigSlot_connect(task, "sigStarted", receiver, "restartSender", &restartSender);
  kxAsyncManager_run();
  kxAsyncManager_run();
  EXPECT_EQ(events, "aSaF");
  kxOOP_release(task);
}

TEST_F(AsyncTest, DestroyedTaskNeverRuns) {
  // A task released before any pass is never run.
  kxOOP_release(makeTask("a"));
  kxAsyncManager_run();
  EXPECT_EQ(events, "");
}

TEST_F(AsyncTest, TasksRunInCreationOrderAndNewTasksJoinThePass) {
  kxAsync* first = makeTask("a");
  kxAsync* second = makeTask("b");
  kxSigSlot_connect(first, "sigFinished", receiver, "spawnTask", &spawnTask);
  kxAsyncManager_run();
  // c, created inside a's sigFinished, runs later in the same pass, after b.
  EXPECT_EQ(events, "aSaFbSbFcScF");
  kxOOP_release(first);
  kxOOP_release(second);
}

TEST_F(AsyncTest, PassWithoutTasksOrListDoesNothing) {
  if (kxTest_ranInFreshProcess()) return;  // the module's classes go for good
  kxAsyncManager_run();
  kxasyncClassFree();
  kxAsyncManager_run();
  kxAsyncManager_deleteAsyncObject(nullptr);
  EXPECT_EQ(events, "");
}

}  // namespace
