// The task dialog: a test manager of two tasks runs one step per frame of the real loop with the
// input locked only while it runs; rows, marks and the verdict colours; the lock dropped when the
// manager stops or goes without ending; old managers disconnected.
#include <string>

#include "kxGuiDefaults.h"
#include "kxGuiManager.h"
#include "kxList.h"
#include "kxProgressBar.h"
#include "kxLabel.h"
#include "kxPalette.h"
#include "kxPushButton.h"
#include "kxString.h"
#include "kxTaskDialog.h"
#include "kxTaskHandler.h"
#include "kxTaskHandlerItem.h"
#include "kxTaskManager.h"
#include "kxTreeWidget.h"
#include "kxTreeWidgetElement.h"
#include "kxWindowTest.h"

#define kxTestTask_METHODS(X, C) \
  X(C, OVERRIDE, getText)        \
  X(C, OVERRIDE, getNumWarnings) \
  X(C, OVERRIDE, getNumErrors)
// A task handler whose text and counts are plain fields set by the test; only the manager changes
// the counts, at step 25.
struct kxTestTask : kxTaskHandler {
  KX_MEMBERS(kxTestTask, kxTaskHandler)
  const char* text;
  kxInt32 warnings, errors;
};
KX_CLASS(kxTestTask)
KX_DEFINE_CLASS(kxTestTask)
const char* kxTestTask::getText(kxTestTask* self) { return self->text; }
kxInt32 kxTestTask::getNumWarnings(kxTestTask* self) { return self->warnings; }
kxInt32 kxTestTask::getNumErrors(kxTestTask* self) { return self->errors; }

#define kxTestTaskItem_METHODS(X, C) \
  X(C, OVERRIDE, getMessage)         \
  X(C, OVERRIDE, getKind)
// A pushed message item carrying the text and kind the manager gives it.
struct kxTestTaskItem : kxTaskHandlerItem {
  KX_MEMBERS(kxTestTaskItem, kxTaskHandlerItem)
  kxString* message;
  kxInt32 kind;
};
KX_CLASS(kxTestTaskItem)
KX_DEFINE_CLASS(kxTestTaskItem)
kxString* kxTestTaskItem::getMessage(kxTestTaskItem* self) { return self->message; }
kxInt32 kxTestTaskItem::getKind(kxTestTaskItem* self) { return self->kind; }

// 100 steps over two tasks of 50; the first reports one message of the kind set, at step 25.
// stopAt > 0 makes it stop at that step without "sigEnded".
#define kxTestTaskManager_METHODS(X, C) \
  X(C, OVERRIDE, start)                 \
  X(C, OVERRIDE, process)               \
  X(C, OVERRIDE, finish)                \
  X(C, OVERRIDE, isRunning)             \
  X(C, OVERRIDE, getNumWarnings)        \
  X(C, OVERRIDE, getNumErrors)          \
  X(C, OVERRIDE, getNumTasks)
// `step` is the next step to run (0 to 100), `stopAt` is an optional early stop, `messageKind` is
// -1 for no message, `finished` counts finish calls, `lockedSteps` counts steps run while input
// was locked, and `processCalls` counts every call, including idle ones.
struct kxTestTaskManager : kxTaskManager {
  KX_MEMBERS(kxTestTaskManager, kxTaskManager)
  kxTestTask* tasks[2];
  kxInt32 step, stopAt, messageKind, finished, lockedSteps, processCalls;
  bool running, releaseAtStop;
};
KX_CLASS(kxTestTaskManager)
KX_DEFINE_CLASS(kxTestTaskManager)

void kxTestTaskManager::start(kxTestTaskManager* self, void*, void*, void*) {
  // The tests expect input to be locked right after start, when the dialog has heard this signal.
  self->running = true;
  kxSigSlot_emit(self, "sigStarted", kxString_newString("Batch"));
}
void kxTestTaskManager::process(kxTestTaskManager* self, kxInt32) {
  ++self->processCalls;
  // Calls made after the run are still counted, so a test can tell whether the dialog keeps
  // calling process.
  if (!self->running) return;
  self->lockedSteps += kxGuiManager_isInputLocked();
  // `s` is the step being run. Steps 0 to 49 belong to task 0 and steps 50 to 99 to task 1, and
  // the value reported is the step within its task; for example, s = 75 is task 1, value 25.
  kxInt32 s = self->step++;
  if (s % 50 == 0) kxSigSlot_emit(self, "sigHandleStartTask", static_cast<kxTaskHandler*>(self->tasks[s / 50]));
  kxSigSlot_emit(self, "sigHandlerValueChanged", kxInt32(s % 50));
  // At step 25 the first task gets one "abc" item. Kind 2 adds an error and kind 1 a warning; kind
  // 0 adds to neither count, because `messageKind > 0` is false.
  if (s == 25 && self->messageKind >= 0) {
    kxTestTaskItem* item = kxTestTaskItem_ctor(nullptr, true);
    item->message = kxString_ctor(nullptr, true);
    kxString_set(item->message, "abc");
    item->kind = self->messageKind;
    (self->messageKind == 2 ? self->tasks[0]->errors : self->tasks[0]->warnings) += self->messageKind > 0;
    kxSigSlot_emit(self, "sigHandlerItemPushed", static_cast<kxTaskHandlerItem*>(item));
    // The manager keeps no item; both objects are released right after the emit.
    kxOOP_release(item->message);
    kxOOP_release(item);
  }
  if (s % 50 == 49) kxSigSlot_emit(self, "sigHandleEndTask", static_cast<kxTaskHandler*>(self->tasks[s / 50]));
  // An early stop ends the run without "sigEnded". If the manager releases itself here, it returns
  // at once so that nothing touches `self` afterwards.
  if (self->stopAt > 0 && self->step == self->stopAt) {
    self->running = false;
    if (self->releaseAtStop) kxOOP_release(self);
    return;
  }
  // After step 99 both tasks are done, and the end is reported.
  if (self->step == 100) {
    self->running = false;
    kxSigSlot_emit(self, "sigEnded");
  }
}
void kxTestTaskManager::finish(kxTestTaskManager* self) { ++self->finished; }
bool kxTestTaskManager::isRunning(kxTestTaskManager* self) { return self->running; }
// The counts come from the first task, the only one that ever gets a message.
kxInt32 kxTestTaskManager::getNumWarnings(kxTestTaskManager* self) { return self->tasks[0]->warnings; }
kxInt32 kxTestTaskManager::getNumErrors(kxTestTaskManager* self) { return self->tasks[0]->errors; }
kxInt32 kxTestTaskManager::getNumTasks(kxTestTaskManager*) { return 2; }

namespace {

// Builds a manager with two tasks, "first" and "second". The caller owns the manager and its tasks
// and frees them with releaseManager.
kxTestTaskManager* newManager(kxInt32 messageKind) {
  kxTestTaskManager* m = kxTestTaskManager_ctor(nullptr, true);
  const char* texts[] = {"first", "second"};
  for (int i = 0; i < 2; ++i) {
    m->tasks[i] = kxTestTask_ctor(nullptr, true);
    m->tasks[i]->text = texts[i];
  }
  m->messageKind = messageKind;
  return m;
}

void releaseManager(kxTestTaskManager* m) {
  for (auto* t : m->tasks) kxOOP_release(t);
  kxOOP_release(m);
}

class TaskDialog : public kxWindowTest {
 protected:
  // Unlocking here keeps a lock left by a test that failed mid-run from reaching the next test.
  void TearDown() override {
    kxGuiManager_lockInput(false);
    kxGuiDefaults_release();  // the decorator its images came from
    kxWindowTest::TearDown();
  }
};

// Gives "" for a cell that has no text.
std::string cellTaskDialog(kxTreeWidgetElement* row, kxInt32 column) {
  kxString* s = kxTreeWidgetElement_getText(row, column);
  return s ? kxString_get(s) : "";
}

// Gives null when the row has no children or no child at `i`.
kxTreeWidgetElement* child(kxTreeWidgetElement* row, int i) {
  kxListItem* item = row->children ? kxList_getItemAt(row->children, i) : nullptr;
  return item ? static_cast<kxTreeWidgetElement*>(item->data) : nullptr;
}

kxTreeWidgetElement* topRow(kxTaskDialog* d, int i) {
  kxTreeWidgetElement* root = kxTreeWidget_getRootElement(d->tree);
  return child(root, i);
}

TEST_F(TaskDialog, ABatchRunsOneStepPerFrameWithInputLockedOnlyWhileItRuns) {
  kxTestTaskManager* m = newManager(-1);
  // With auto close set, performTasks runs the whole batch and returns 0. All 100 steps run
  // locked, finish is called once, and the lock is dropped afterwards.
  EXPECT_EQ(kxTaskDialog_performTasks(m, nullptr, nullptr, nullptr, 1), 0);  // auto close
  EXPECT_EQ(m->step, 100);
  EXPECT_EQ(m->lockedSteps, 100);
  EXPECT_EQ(m->finished, 1);
  EXPECT_FALSE(kxGuiManager_isInputLocked());
  // The dialog is gone and no longer hears the manager.
  int calls = m->processCalls;
  frame();
  EXPECT_EQ(m->processCalls, calls);
  releaseManager(m);
  // A null manager also gives 0.
  EXPECT_EQ(kxTaskDialog_performTasks(nullptr, nullptr, nullptr, nullptr, 0), 0);
}

struct VerdictCase {
  kxInt32 kind;
  const char* verdict;
  kxByteColor colour;
  const char* firstRow;
  bool closes;
};

TEST_F(TaskDialog, RowsMarksAndVerdicts) {
  // Without a message the verdict is "Done" in green. A warning keeps "Done" but turns the colour
  // to green and blue. An error gives "Failed" in red and marks the first task's row.
  const VerdictCase cases[] = {
      {-1, "Done", {0, 255, 0, 255}, "first", true},
      {1, "Done", {0, 255, 255, 255}, "first", true},
      {2, "Failed", {255, 0, 0, 255}, "first [Failed]", false},
  };
  for (const auto& c : cases) {
    kxTestTaskManager* m = newManager(c.kind);
    kxTaskDialog* d = kxTaskDialog_ctor(nullptr, true);
    kxTaskDialog_setAutoClose(d, 1);
    kxTaskDialog_setTaskManager(d, m);
    kxTaskManager_start(m, nullptr, nullptr, nullptr);
    EXPECT_TRUE(kxGuiManager_isInputLocked());
    EXPECT_FALSE(kxWidget_isEnabled(d->closeButton));
    // 120 frames is more than the 100 steps, so the batch has ended by the checks below.
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_FALSE(kxGuiManager_isInputLocked());
    EXPECT_TRUE(kxWidget_isEnabled(d->closeButton));
    EXPECT_EQ(kxString_get(kxLabel_getText(d->titleLabel)), std::string(c.verdict)) << c.kind;
    kxByteColor* fg = kxPalette_getColor(kxWidget_getPalette(d->titleLabel), 1);
    // Only red, green and blue of palette colour 1 are compared.
    EXPECT_TRUE(fg->r == c.colour.r && fg->g == c.colour.g && fg->b == c.colour.b) << c.kind;
    EXPECT_EQ(cellTaskDialog(topRow(d, 0), 0), c.firstRow);
    EXPECT_EQ(cellTaskDialog(topRow(d, 1), 0), "second");
    kxTreeWidgetElement* first = topRow(d, 0);
    if (c.kind == 1) {
      EXPECT_EQ(cellTaskDialog(child(first, 0), 0), "Warning:  abc");
    }
    // The task bar counts both tasks as done.
    EXPECT_EQ(kxProgressBar_getValue(d->taskProgress), 2);
    // The manager is detached before the dialog is released, and then both are freed.
    kxTaskDialog_setTaskManager(d, nullptr);
    kxOOP_release(d);
    releaseManager(m);
  }
}

TEST_F(TaskDialog, AManagerThatStopsOrGoesWithoutEndingUnlocksInput) {
  for (bool release : {false, true}) {
    kxTestTaskManager* m = newManager(-1);
    // The run stops at step 10 without ending. With `release` set, the manager also releases
    // itself, and the dialog is expected to drop it.
    m->stopAt = 10;
    m->releaseAtStop = release;
    // The task pointers are copied first, because `m` may already be gone at the cleanup below.
    kxTestTask* tasks[2] = {m->tasks[0], m->tasks[1]};
    kxTaskDialog* d = kxTaskDialog_ctor(nullptr, true);
    kxTaskDialog_setTaskManager(d, m);
    kxTaskManager_start(m, nullptr, nullptr, nullptr);
    for (int i = 0; i < 15; ++i) frame();
    EXPECT_FALSE(kxGuiManager_isInputLocked()) << release;
    EXPECT_TRUE(kxWidget_isEnabled(d->closeButton));
    EXPECT_EQ(kxTaskDialog_getTaskManager(d) == nullptr, release);
    kxOOP_release(d);
    // Only a manager that did not release itself is freed here; otherwise only its tasks are left
    // to release.
    if (!release) releaseManager(m);
    for (auto* t : tasks) if (release) kxOOP_release(t);
  }
}

TEST_F(TaskDialog, ReplacingTheManagerDisconnectsTheOldOneAndMessagesNeedATaskRow) {
  kxTestTaskManager* a = newManager(-1);
  kxTestTaskManager* b = newManager(-1);
  kxTaskDialog* d = kxTaskDialog_ctor(nullptr, true);
  kxTaskDialog_setTaskManager(d, a);
  kxTaskDialog_setTaskManager(d, b);
  // The replaced manager's start no longer locks input.
  kxSigSlot_emit(a, "sigStarted", kxString_newString("A"));
  EXPECT_FALSE(kxGuiManager_isInputLocked());
  // After "sigCleared" follows the task start, the pushed item finds no task row and adds no child
  // row.
  kxSigSlot_emit(b, "sigHandleStartTask", static_cast<kxTaskHandler*>(b->tasks[0]));
  kxSigSlot_emit(b, "sigCleared");
  kxTestTaskItem* item = kxTestTaskItem_ctor(nullptr, true);
  item->kind = 0;
  kxSigSlot_emit(b, "sigHandlerItemPushed", static_cast<kxTaskHandlerItem*>(item));
  EXPECT_EQ(child(topRow(d, 0), 0), nullptr);
  // A step count of 0 still gives the step bar a maximum of 100.
  kxSigSlot_emit(b, "sigHandlerNumStepsChanged", kxInt32(0));
  EXPECT_EQ(kxProgressBar_getMaximum(d->stepProgress), 100);
  kxOOP_release(item);
  kxOOP_release(d);
  releaseManager(a);
  releaseManager(b);
}

}  // namespace
