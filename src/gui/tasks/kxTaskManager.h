// kxTaskManager: the batch of tasks the task dialog follows. Applications derive their managers
// from it, override the operations and emit, on the main thread, the signals listed below. This
// base runs nothing.
#pragma once

#include "kxObject.h"

struct kxTaskHandler;
struct kxTaskHandlerItem;

#define kxTaskManager_METHODS(X, C)                                  \
  /* Starts the batch; the three arguments are the application's. */ \
  X(C, NEW, void, start, void* first, void* second, void* third)     \
  /* The next piece of work. */                                      \
  X(C, NEW, void, process, kxInt32 flag)                             \
  /* Called once after the batch has ended. */                       \
  X(C, NEW, void, finish)                                            \
  X(C, NEW, bool, isRunning)                                         \
  X(C, NEW, kxInt32, getNumWarnings)                                 \
  X(C, NEW, kxInt32, getNumErrors)                                   \
  X(C, NEW, kxInt32, getNumTasks)                                    \
  X(C, SIGNAL, "sigStarted", kxString*)                              \
  X(C, SIGNAL, "sigEnded")                                           \
  X(C, SIGNAL, "sigCleared")                                         \
  X(C, SIGNAL, "sigHandleStartTask", kxTaskHandler*)                 \
  X(C, SIGNAL, "sigHandleEndTask", kxTaskHandler*)                   \
  X(C, SIGNAL, "sigHandlerItemPushed", kxTaskHandlerItem*)           \
  X(C, SIGNAL, "sigHandlerNumStepsChanged", kxInt32)                 \
  X(C, SIGNAL, "sigHandlerTextChanged", kxString*)                   \
  X(C, SIGNAL, "sigHandlerBegin", kxTaskHandler*)                    \
  X(C, SIGNAL, "sigHandlerEnd", kxTaskHandler*)                      \
  X(C, SIGNAL, "sigHandlerValueChanged", kxInt32)

struct kxTaskManager : kxObject {
  KX_MEMBERS(kxTaskManager, kxObject)
};
KX_CLASS(kxTaskManager)
