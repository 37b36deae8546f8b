#include "kxAsyncManager.h"

#include "kxAsync.h"
#include "kxTypedArrays.h"

KX_DEFINE_CLASS(kxAsyncManager)

namespace {

// The tasks in creation order; not referenced: a task leaves the list when it is destroyed.
kxPtrArray* tasks = nullptr;

kxInt32 taskCount() { return tasks ? kxContainer_getSize(tasks) : 0; }

}  // namespace

void kxAsyncManager::classInit(kxClassRecord*) {
  if (!tasks) tasks = kxPtrArray_ctor(nullptr, true);
}

void kxAsyncManager::classDestroy(kxClassRecord*) { kxOOP_releaseField(tasks); }

// The size is read again at every step: tasks created or destroyed by a slot change it.
void kxAsyncManager::run(kxClassRecord*) {
  for (kxInt32 i = 0; i < taskCount(); i++) {
    auto* task = static_cast<kxAsync*>(kxArray_getAt(tasks, i));
    if (task && kxAsync_isRunning(task)) kxAsync_run(task);
  }
}

void kxAsyncManager::addAsyncObject(kxClassRecord*, kxAsync* task) {
  if (tasks && task) kxArray_pushBack(tasks, task);
}

void kxAsyncManager::deleteAsyncObject(kxClassRecord*, kxAsync* task) {
  if (!tasks || !task) return;
  kxInt32 index = kxArray_findIndex(tasks, task);
  if (index >= 0) kxArray_removeAt(tasks, index);
}

bool kxAsyncManager::hasPending(kxClassRecord*) {
  for (kxInt32 i = 0; i < taskCount(); i++) {
    auto* task = static_cast<kxAsync*>(kxArray_getAt(tasks, i));
    if (task && kxAsync_isRunning(task)) return true;
  }
  return false;
}
