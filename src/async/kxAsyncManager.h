// kxAsyncManager: the process-wide list of cooperative tasks and the pass that runs the pending
// ones in creation order. Used only through its class functions; the list holds no references
// and lives from the class's set-up to its clean-up.
#pragma once

#include "kxObject.h"

struct kxAsync;

struct kxAsyncManager_CT : kxObject_CT {
  void (*run)(kxClassRecord* record);
  void (*addAsyncObject)(kxClassRecord* record, kxAsync* task);
  void (*deleteAsyncObject)(kxClassRecord* record, kxAsync* task);
};

struct kxAsyncManager : kxObject {
  static void classInit(kxClassRecord* record);
  static void classDestroy(kxClassRecord* record);
  static void run(kxClassRecord* record);
  static void addAsyncObject(kxClassRecord* record, kxAsync* task);
  static void deleteAsyncObject(kxClassRecord* record, kxAsync* task);
};

KX_CLASS(kxAsyncManager, kxObject, kxObject_VT, kxAsyncManager_CT)

// One pass: every pending task runs once, in creation order; tasks created during the pass join
// it. Nothing for an empty or missing list.
void kxAsyncManager_run();
// Appends the task (no reference taken, no duplicate check); ignored for null.
void kxAsyncManager_addAsyncObject(kxAsync* task);
// Removes the task's first entry; nothing when it is not listed.
void kxAsyncManager_deleteAsyncObject(kxAsync* task);
