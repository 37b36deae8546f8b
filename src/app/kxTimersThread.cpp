#include "kxTimersThread.h"

#include "kxTimer.h"
#include "kxTypedArrays.h"
#include "kxos.h"

KX_DEFINE_CLASS(kxTimersThread)

namespace {

kxPtrArray* timers = nullptr;
kxTimersThread_Clock clockFn = nullptr;
kxUInt64 ticks = 0;

kxInt32 timerCount() { return timers ? kxContainer_getSize(timers) : 0; }

kxTimer* timerAt(kxInt32 i) { return static_cast<kxTimer*>(kxArray_getAt(timers, i)); }

// Unsigned, as a negative difference (a clock set back) counts as a long wait.
bool isDue(kxTimer* timer, kxInt64 now) {
  return static_cast<kxUInt64>(now - timer->startTime) >= static_cast<kxUInt64>(timer->interval);
}

void tickIfDue(kxTimer* timer) {
  if (!timer || !timer->running) return;
  kxInt64 now = kxTimersThread_now();
  if (!isDue(timer, now)) return;
  timer->startTime = now;
  if (timer->singleShot) kxTimer_stop(timer);
  ++ticks;
  kxSigSlot_emit<"tick">(timer);
}

}  // namespace

void kxTimersThread::classInit(kxClassRecord*) {
  if (!timers) timers = kxPtrArray_ctor(nullptr, true);
}

// Timers live until the process ends: the registry's references are dropped only here, at the
// engine's clean-up, after the list is forgotten so that dying timers find nothing to remove.
void kxTimersThread::classDestroy(kxClassRecord*) {
  kxPtrArray* list = timers;
  timers = nullptr;
  for (kxInt32 i = 0; list && i < kxContainer_getSize(list); i++) {
    kxOOP_release(static_cast<kxBaseClass*>(kxArray_getAt(list, i)));
  }
  kxOOP_release(list);
}

// The thread's fields stay unused: the registry never runs on a thread of its own.
bool kxTimersThread::create(kxTimersThread* self) {
  if (!kxSuper<kxThread>()->create(self)) return false;
  self->alive = true;
  return true;
}

void kxTimersThread::destroy(kxTimersThread* self) { kxSuper<kxThread>()->destroy(self); }

// The size is read again at every step: slots may create timers (visited in this pass) or
// destroy them (the entry moving into the current index is then skipped).
void kxTimersThread::run(kxTimersThread*) {
  for (kxInt32 i = 0; i < timerCount(); i++) tickIfDue(timerAt(i));
}

void kxTimersThread::installTimer(kxTimersThread* self, kxTimer* timer) {
  if (!timer || !timers) return;
  kxBaseClass_ref(timer);
  KX_CONNECT(timer, "destroyed", self, timerDestroyed);
  kxArray_pushBack(timers, timer);
}

void kxTimersThread::timerDestroyed(kxTimersThread*, kxBaseClass* dying) {
  if (!dying) return;
  kxUid uid = dying->uid;
  for (kxInt32 i = 0; i < timerCount(); i++) {
    kxTimer* timer = timerAt(i);
    if (timer && timer->uid == uid) {
      kxArray_removeAt(timers, i);
      return;
    }
  }
}

void kxTimersThread::shutDown(kxTimersThread* self) { self->alive = false; }

kxInt64 kxTimersThread_now() { return clockFn ? clockFn() : kxOS_getTime(); }

void kxTimersThread_setClock(kxTimersThread_Clock clock) { clockFn = clock; }

kxPtrArray* kxTimersThread_getTimers() { return timers; }

kxUInt64 kxTimersThread_getTickCount() { return ticks; }

kxInt64 kxTimersThread_getNextDue() {
  kxInt64 now = kxTimersThread_now(), next = -1;
  for (kxInt32 i = 0; i < timerCount(); i++) {
    kxTimer* timer = timerAt(i);
    if (!timer || !timer->running) continue;
    kxInt64 left = isDue(timer, now) ? 0 : timer->startTime + timer->interval - now;
    if (next < 0 || left < next) next = left;
  }
  return next;
}
