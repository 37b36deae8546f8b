// kxAsync: a one-shot piece of work run later on the main thread, in the next pass of the task
// manager (the application's poll). A pass emits "sigStarted", marks the task done and emits
// "sigFinished"; restart arms a done task for the following pass.
#pragma once

#include "kxObject.h"

struct kxAsync;

struct kxAsync_VT : kxObject_VT {
  bool (*run)(kxAsync* self);
  void (*restart)(kxAsync* self);
  bool (*isRunning)(kxAsync* self);
};

struct kxAsync : kxObject {
  // 0 pending, 1 done.
  kxInt32 state;

  static bool create(kxAsync* self);
  static void destroy(kxAsync* self);
  static bool run(kxAsync* self);
  static void restart(kxAsync* self);
  static bool isRunning(kxAsync* self);
};

KX_CLASS(kxAsync, kxObject, kxAsync_VT, kxObject_CT)

// Emits "sigStarted", marks the task done, emits "sigFinished"; always true.
KX_VIRTUAL(kxAsync, run)
// Makes the task pending again; never fails.
KX_VIRTUAL(kxAsync, restart)
// True while the task is pending.
KX_VIRTUAL(kxAsync, isRunning)
