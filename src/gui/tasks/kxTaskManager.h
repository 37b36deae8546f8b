// kxTaskManager: the batch of tasks the task dialog follows. Applications derive their managers
// from it, override the operations and emit, on the main thread, "sigStarted"(kxString* title),
// "sigEnded", "sigCleared", "sigHandleStartTask"(kxTaskHandler*), "sigHandleEndTask"(kxTaskHandler*),
// "sigHandlerItemPushed"(kxTaskHandlerItem*), "sigHandlerNumStepsChanged"(kxInt32),
// "sigHandlerTextChanged"(kxString*), "sigHandlerBegin"(kxTaskHandler*), "sigHandlerEnd"(kxTaskHandler*)
// and "sigHandlerValueChanged"(kxInt32). This base runs nothing.
#pragma once

#include "kxObject.h"

#define kxTaskManager_METHODS(X, C)                                        \
  /* Starts the batch; the three arguments are the application's. */       \
  X(C, NEW, void, start, void* first, void* second, void* third)           \
  /* The next piece of work. */                                            \
  X(C, NEW, void, process, kxInt32 flag)                                   \
  /* Called once after the batch has ended. */                             \
  X(C, NEW, void, finish)                                                  \
  X(C, NEW, bool, isRunning)                                               \
  X(C, NEW, kxInt32, getNumWarnings)                                       \
  X(C, NEW, kxInt32, getNumErrors)                                         \
  X(C, NEW, kxInt32, getNumTasks)

struct kxTaskManager : kxObject {
  KX_MEMBERS(kxTaskManager, kxObject)
};
KX_CLASS(kxTaskManager)
