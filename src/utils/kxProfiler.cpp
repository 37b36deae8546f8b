/*
 * A stopwatch: start zeroes the elapsed time and records the clock, and end records the clock
 * again and stores the difference in seconds for getElapsedTime to return.
 */
#include "kxProfiler.h"

#include "kxClock.h"

KX_DEFINE_CLASS(kxProfiler)

bool kxProfiler::create(kxProfiler* self) {
  if (!kxSuper<kxProfiler>()->create(self)) return false;
  self->startTime = self->endTime = 0;
  self->elapsed = 0.0;
  return true;
}

void kxProfiler::start(kxProfiler* self) {
  self->elapsed = 0.0;
  self->startTime = kxClock_now();
}

void kxProfiler::end(kxProfiler* self) {
  self->endTime = kxClock_now();
  // The clock difference is divided by 1,000,000, so 2,500,000 clock units give 2.5 seconds.
  self->elapsed = static_cast<double>(self->endTime - self->startTime) / 1000000.0;
}

double kxProfiler::getElapsedTime(kxProfiler* self) { return self->elapsed; }
