// kxTaskDialog: the modal progress window of a batch run by a kxTaskManager. One row per task with
// its messages as child rows, a bar of tasks done and a bar of the current task's steps; the
// manager advances one step per frame. While the batch runs, input is locked for the whole
// interface; the lock is dropped when the batch ends, when the manager stops or disappears
// without saying so, and when the dialog goes.
//
// performTasks leaves nothing behind: after exec the dialog lets go of the manager and is deleted.
#pragma once

#include "kxDialog.h"

struct kxLabel;
struct kxObserver;
struct kxProgressBar;
struct kxPushButton;
struct kxTaskHandler;
struct kxTaskHandlerItem;
struct kxTaskManager;
struct kxTreeWidget;
struct kxTreeWidgetElement;

#define kxTaskDialog_METHODS(X, C)                                                                      \
  X(C, OVERRIDE, create)                                                                                \
  X(C, OVERRIDE, destroy)                                                                               \
  /* Advances a running manager by one step; ends a batch whose manager stopped or went. */             \
  X(C, NEW, void, slotIdle)                                                                             \
  X(C, NEW, void, slotStarted, kxString* title)                                                         \
  X(C, NEW, void, slotEnded)                                                                            \
  X(C, NEW, void, slotCleared)                                                                          \
  X(C, NEW, void, slotHandleStartTask, kxTaskHandler* task)                                             \
  X(C, NEW, void, slotHandleEndTask, kxTaskHandler* task)                                               \
  /* Disconnects a previous manager and connects manager's signals (null only disconnects). */          \
  X(C, NEW, void, setTaskManager, kxTaskManager* manager)                                               \
  /* The manager, null once it is gone; not owned by the caller. */                                     \
  X(C, NEW, kxTaskManager*, getTaskManager)                                                             \
  X(C, NEW, void, slotHandlerItemPushed, kxTaskHandlerItem* item)                                       \
  /* Marks the current task row with its outcome. */                                                    \
  X(C, NEW, void, updatePreviousHandler)                                                                \
  X(C, NEW, void, setAutoClose, kxUInt8 autoClose)                                                      \
  X(C, NEW, void, slotHandlerNumStepsChanged, kxInt32 steps)                                            \
  X(C, NEW, void, slotHandlerTextChanged, kxString* text)                                               \
  X(C, NEW, void, slotHandlerBegin, kxTaskHandler* task)                                                \
  X(C, NEW, void, slotHandlerEnd, kxTaskHandler* task)                                                  \
  X(C, NEW, void, slotHandlerValueChanged, kxInt32 value)                                               \
  X(C, NEW, void, slotElementDoubleClicked, kxTreeWidgetElement* element)                               \
  /* Runs the batch in a new modal dialog: the dialog's result, 0 at once for a null manager. */        \
  X(C, CLASS_FN, kxInt32, performTasks, kxTaskManager* manager, void* first, void* second, void* third, \
    kxUInt8 autoClose)

#define kxTaskDialog_FIELDS(X, C)              \
  /* Empties itself when the manager dies. */  \
  X(C, WEAK, kxTaskManager, taskManager)       \
  X(C, CHILD, kxTreeWidget, tree)              \
  /* The tree's. */                            \
  X(C, LINK, kxTreeWidgetElement, currentTask) \
  X(C, CHILD, kxLabel, taskLabel)              \
  X(C, CHILD, kxLabel, stepLabel)              \
  X(C, CHILD, kxProgressBar, taskProgress)     \
  X(C, CHILD, kxProgressBar, stepProgress)     \
  X(C, CHILD, kxPushButton, closeButton)       \
  X(C, CHILD, kxLabel, titleLabel)
struct kxTaskDialog : kxDialog {
  KX_MEMBERS(kxTaskDialog, kxDialog)
  KX_FIELDS(kxTaskDialog)
  kxUInt8 autoClose;
  // Set while this dialog holds the GUI manager's input lock.
  kxUInt8 holdsLock;
};
KX_CLASS(kxTaskDialog)
