// kxAsyncManager: the process-wide list of cooperative tasks and the pass that runs the pending
// ones in creation order. Used only through its class functions; the list holds no references
// and lives from the class's set-up to its clean-up.
#pragma once

#include "kxObject.h"

struct kxAsync;

#define kxAsyncManager_METHODS(X, C)                                                               \
  X(C, CLASS_HOOK, classInit)                                                                      \
  X(C, CLASS_HOOK, classDestroy)                                                                   \
  /* One pass: every pending task runs once, in creation order; tasks created during the pass join \
     it. Nothing for an empty or missing list. */                                                  \
  X(C, CLASS_FN, void, run)                                                                        \
  /* Appends the task (no reference taken, no duplicate check); ignored for null. */               \
  X(C, CLASS_FN, void, addAsyncObject, kxAsync* task)                                              \
  /* Removes the task's first entry; nothing when it is not listed. */                             \
  X(C, CLASS_FN, void, deleteAsyncObject, kxAsync* task)                                           \
  /* True when a listed task is pending: the next pass has work. */                                \
  X(C, CLASS_FN, bool, hasPending)

struct kxAsyncManager : kxObject {
  KX_MEMBERS(kxAsyncManager, kxObject)
};

KX_CLASS(kxAsyncManager)
