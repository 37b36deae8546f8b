// kxTimer: an interval timer polled by the application's timer registry; nothing fires by itself.
// A running timer whose interval has elapsed emits "tick" at the next pass of the registry.
// Signals, without arguments: "started", "stopped", "tick".
#pragma once

#include "kxObject.h"

#define kxTimer_METHODS(X, C)                                                      \
  X(C, OVERRIDE, create)                                                           \
  /* Sets the interval in microseconds, used from the next pass; never fails. */   \
  X(C, NEW, void, setTicks, kxInt64 microseconds)                                  \
  /* The interval in microseconds. */                                              \
  X(C, NEW, kxInt64, getTicks)                                                     \
  /* Starts the interval now and emits "started"; nothing when running already. */ \
  X(C, NEW, void, start)                                                           \
  /* Stops the timer and emits "stopped", also when it was stopped. */             \
  X(C, NEW, void, stop)                                                            \
  /* A single-shot timer stops itself just before its one "tick". */               \
  X(C, NEW, void, setSingleShot, bool singleShot)                                  \
  /* Emitted by start and stop, and each time the interval has passed. */          \
  X(C, SIGNAL, "started")                                                          \
  X(C, SIGNAL, "stopped")                                                          \
  X(C, SIGNAL, "tick")

struct kxTimer : kxObject {
  KX_MEMBERS(kxTimer, kxObject)
  // When the current interval began, on the kxOS_getTime clock; 0 when stopped.
  kxInt64 startTime;
  kxInt64 interval;
  bool running;
  bool singleShot;
};

KX_CLASS(kxTimer)
