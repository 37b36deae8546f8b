// kxTimer: an interval timer polled by the application's timer registry; nothing fires by itself.
// A running timer whose interval has elapsed emits "tick" at the next pass of the registry.
// Signals, without arguments: "started", "stopped", "tick".
#pragma once

#include "kxObject.h"

struct kxTimer;

struct kxTimer_VT : kxObject_VT {
  void (*setTicks)(kxTimer* self, kxInt64 microseconds);
  kxInt64 (*getTicks)(kxTimer* self);
  void (*start)(kxTimer* self);
  void (*stop)(kxTimer* self);
  void (*setSingleShot)(kxTimer* self, bool singleShot);
};

struct kxTimer : kxObject {
  // When the current interval began, on the kxOS_getTime clock; 0 when stopped.
  kxInt64 startTime;
  kxInt64 interval;
  bool running;
  bool singleShot;

  static bool create(kxTimer* self);
  static void setTicks(kxTimer* self, kxInt64 microseconds);
  static kxInt64 getTicks(kxTimer* self);
  static void start(kxTimer* self);
  static void stop(kxTimer* self);
  static void setSingleShot(kxTimer* self, bool singleShot);
};

KX_CLASS(kxTimer, kxObject, kxTimer_VT, kxObject_CT)

// Sets the interval in microseconds, used from the next pass; never fails.
KX_VIRTUAL(kxTimer, setTicks)
// The interval in microseconds.
KX_VIRTUAL(kxTimer, getTicks)
// Starts the interval now and emits "started"; nothing when running already.
KX_VIRTUAL(kxTimer, start)
// Stops the timer and emits "stopped", also when it was stopped.
KX_VIRTUAL(kxTimer, stop)
// A single-shot timer stops itself just before its one "tick".
KX_VIRTUAL(kxTimer, setSingleShot)
