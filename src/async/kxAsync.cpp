/*
 * Ties each task's life to the manager's list. create adds the task and destroy removes it before
 * the base teardown, so a pass never meets a destroyed task.
 */
#include "kxAsync.h"

#include "kxAsyncManager.h"

KX_DEFINE_CLASS(kxAsync)

bool kxAsync::create(kxAsync* self) {
  if (!kxSuper<kxAsync>()->create(self)) return false;
  self->state = 0;
  kxAsyncManager_addAsyncObject(self);
  return true;
}

void kxAsync::destroy(kxAsync* self) {
  kxAsyncManager_deleteAsyncObject(self);
  kxSuper<kxAsync>()->destroy(self);
}

bool kxAsync::run(kxAsync* self) {
  kxSigSlot_emit<"sigStarted">(self);
  // Set between the signals, so a restart in a "sigStarted" slot is undone, while one in a
  // "sigFinished" slot holds.
  self->state = 1;
  kxSigSlot_emit<"sigFinished">(self);
  return true;
}

void kxAsync::restart(kxAsync* self) { self->state = 0; }

bool kxAsync::isRunning(kxAsync* self) { return self->state != 1; }
