// kxTimersThread: the registry of timers. Every created timer is installed in one process-wide
// list (installation order, one reference per timer); run is one pass over it, called by the
// application's poll, never on a thread of its own. The pass reads the clock through
// kxTimersThread_now, which tests may point at a clock of their own.
#pragma once

#include "kxThread.h"

struct kxTimer;

#define kxTimersThread_METHODS(X, C)                                                          \
  X(C, CLASS_HOOK, classInit)                                                                 \
  X(C, CLASS_HOOK, classDestroy)                                                              \
  X(C, OVERRIDE, run)                                                                         \
  X(C, OVERRIDE, create)                                                                      \
  X(C, OVERRIDE, destroy)                                                                     \
  /* Takes a reference on the timer and appends it to the registry; ignored for null. */      \
  X(C, NEW, void, installTimer, kxTimer* timer)                                               \
  /* The slot of a timer's "destroyed": drops the first entry with the dying object's uid. */ \
  X(C, NEW, void, timerDestroyed, kxBaseClass* dying)                                         \
  /* Marks the registry shut down; passes go on as before. */                                 \
  X(C, NEW, void, shutDown)

struct kxTimersThread : kxThread {
  KX_MEMBERS(kxTimersThread, kxThread)
  bool alive;
};

KX_CLASS(kxTimersThread)

using kxTimersThread_Clock = kxInt64 (*)();

// The timers' clock in microseconds: kxOS_getTime unless another clock was set.
kxInt64 kxTimersThread_now();
// How many ticks the timers have emitted since the process began: a change tells a frame that a
// timer ran (a blinking caret, an animated cursor).
kxUInt64 kxTimersThread_getTickCount();
// Microseconds until the next running timer is due (0 when one is due now); -1 when none runs.
kxInt64 kxTimersThread_getNextDue();
// Replaces the timers' clock; null restores kxOS_getTime.
void kxTimersThread_setClock(kxTimersThread_Clock clock);
// The registry list (timer pointers in installation order), owned by the class; null before the
// class is set up or after its clean-up.
kxPtrArray* kxTimersThread_getTimers();
