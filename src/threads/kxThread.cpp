#include "kxThread.h"

#include <atomic>

#include "kxCloneUnread.h"
#include "kxSigSlot.h"
#include "kxos.h"

KX_DEFINE_CLASS(kxThread)

namespace {

std::atomic_ref<bool> runningFlag(kxThread* self) { return std::atomic_ref<bool>(self->running); }

// The main loop may be sleeping while it waits for the end: it is woken to see it.
void finish(kxThread* self) {
  runningFlag(self).store(false);
  kxSigSlot_emit<"finished">(self);
  kxOS_wakeMainLoop();
}

void* run_thread(void* object) {
  auto* self = static_cast<kxThread*>(object);
  kxSigSlot_emit<"started">(self);
  kxThread_run(self);
  finish(self);
  return nullptr;
}

void* run_thread_cb(void* object) {
  auto* self = static_cast<kxThread*>(object);
  kxSigSlot_emit<"started">(self);
  if (self->callback) self->callback(self->callbackData);
  finish(self);
  return nullptr;
}

// Lets go of the last started thread: joined, or detached when it is the calling thread itself.
void release(kxThread* self) {
  if (!self->joinable) return;
  if (pthread_equal(self->thread, pthread_self())) {
    pthread_detach(self->thread);
  } else {
    pthread_join(self->thread, nullptr);
  }
  self->joinable = 0;
}

// Marks the object running; false when it runs already.
bool claim(kxThread* self) {
  bool idle = false;
  return runningFlag(self).compare_exchange_strong(idle, true);
}

bool launch(kxThread* self, void* (*routine)(void*)) {
  release(self);
  if (pthread_create(&self->thread, nullptr, routine, self) != 0) {
    runningFlag(self).store(false);
    return false;
  }
  self->joinable = 1;
  return true;
}

}  // namespace

bool kxThread::create(kxThread* self) {
  if (!kxSuper<kxThread>()->create(self)) return false;
  self->running = false;
  self->callback = nullptr;
  self->callbackData = nullptr;
  self->joinable = 0;
  return true;
}

// The source's worker may be writing its running flag while it is copied: the copy reads none of
// the thread fields and starts idle, without a thread or a body of its own.
kxBaseClass* kxThread::clone(kxThread* self, kxThread* destination) {
  const kxCloneUnread unread(&self->thread, reinterpret_cast<const char*>(self) + sizeof(kxThread));
  kxBaseClass* result = kxSuper<kxThread>()->clone(self, destination);
  destination->running = false;
  destination->callback = nullptr;
  destination->callbackData = nullptr;
  destination->joinable = 0;
  return result;
}

void kxThread::destroy(kxThread* self) {
  release(self);
  kxSuper<kxThread>()->destroy(self);
}

void kxThread::run(kxThread*) {}

bool kxThread::exec(kxThread* self) { return claim(self) && launch(self, run_thread); }

bool kxThread::execCb(kxThread* self, kxThreadCallback callback, void* data) {
  if (!claim(self)) return false;
  self->callback = callback;
  self->callbackData = data;
  return launch(self, run_thread_cb);
}

bool kxThread::isRunning(kxThread* self) { return runningFlag(self).load(); }

bool kxThread::join(kxThread* self) {
  if (!self->joinable || pthread_join(self->thread, nullptr) != 0) return false;
  self->joinable = 0;
  return true;
}
