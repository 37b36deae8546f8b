/*
 * Estimates frames per second. init stamps the clock and sets the one-second interval. Each update
 * then measures the last frame, and once the frame count times that frame's length reaches the
 * interval, it stores the reciprocal and restarts the count.
 */
#include "kxFPSCounter.h"

#include "kxClock.h"

KX_DEFINE_CLASS(kxFPSCounter)

bool kxFPSCounter::create(kxFPSCounter* self) {
  if (!kxSuper<kxFPSCounter>()->create(self)) return false;
  self->frames = 0;
  self->previousTime = self->currentTime = 0;
  self->fps = 0;
  self->frameTime = 0.0;
  return true;
}

void kxFPSCounter::init(kxFPSCounter* self) {
  self->frames = 0;
  self->previousTime = 0;
  self->fps = 0;
  self->frameTime = 0.0;
  self->interval = 1.0;
  self->currentTime = kxClock_now();
}

// A frame of no measurable length says nothing about the rate, so it never refreshes it.
void kxFPSCounter::update(kxFPSCounter* self) {
  self->previousTime = self->currentTime;
  self->currentTime = kxClock_now();
  self->frameTime = static_cast<double>(self->currentTime - self->previousTime) / 1000000.0;
  self->frames++;
  // At 0.02 per frame, the 50th frame gives 50 × 0.02 = 1.0, so fps becomes 50.
  if (self->frameTime > 0.0 && self->frames * self->frameTime >= self->interval) {
    self->fps = static_cast<kxInt32>(1.0 / self->frameTime);
    self->frames = 0;
  }
}

kxInt32 kxFPSCounter::getFps(kxFPSCounter* self) { return self->fps; }
