// kxAsync: a one-shot piece of work run later on the main thread, in the next pass of the task
// manager (the application's poll). A pass emits "sigStarted", marks the task done and emits
// "sigFinished"; restart arms a done task for the following pass.
#pragma once

#include "kxObject.h"

#define kxAsync_METHODS(X, C)                                                      \
  X(C, OVERRIDE, create)                                                           \
  X(C, OVERRIDE, destroy)                                                          \
  /* Emits "sigStarted", marks the task done, emits "sigFinished"; always true. */ \
  X(C, NEW, bool, run)                                                             \
  /* Makes the task pending again; never fails. */                                 \
  X(C, NEW, void, restart)                                                         \
  /* True while the task is pending. */                                            \
  X(C, NEW, bool, isRunning)                                                       \
  /* Emitted as the task runs, before and after it. */                             \
  X(C, SIGNAL, "sigStarted")                                                       \
  X(C, SIGNAL, "sigFinished")

struct kxAsync : kxObject {
  KX_MEMBERS(kxAsync, kxObject)
  // 0 pending, 1 done.
  kxInt32 state;
};

KX_CLASS(kxAsync)
