/*
 * Manages interval timers that take a reference on themselves and join the application's registry
 * at create. start records when the interval began and marks the timer running. stop clears both,
 * and each call emits its signal. The interval and the single-shot flag are plain settings.
 */
#include "kxTimer.h"

#include "kxApplication.h"
#include "kxTimersThread.h"

KX_DEFINE_CLASS(kxTimer)

// The timer holds a reference on itself: it outlives its creator's release and ends with the
// registry.
bool kxTimer::create(kxTimer* self) {
  if (!kxSuper<kxTimer>()->create(self)) return false;
  self->startTime = 0;
  self->interval = 0;
  self->running = false;
  self->singleShot = false;
  // The reference is taken before installation, so the registry holds a timer that is already kept
  // alive.
  kxBaseClass_ref(self);
  kxApplication_installTimer(self);
  return true;
}

void kxTimer::setTicks(kxTimer* self, kxInt64 microseconds) { self->interval = microseconds; }

kxInt64 kxTimer::getTicks(kxTimer* self) { return self->interval; }

void kxTimer::start(kxTimer* self) {
  if (self->running) return;
  // The interval is timed from this moment, so restarting after stop begins a full new interval.
  self->startTime = kxTimersThread_now();
  self->running = true;
  kxSigSlot_emit<"started">(self);
}

void kxTimer::stop(kxTimer* self) {
  self->running = false;
  // 0 marks a stopped timer, as after create.
  self->startTime = 0;
  kxSigSlot_emit<"stopped">(self);
}

void kxTimer::setSingleShot(kxTimer* self, bool singleShot) { self->singleShot = singleShot; }
