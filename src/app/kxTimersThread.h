// kxTimersThread: the registry of timers. Every created timer is installed in one process-wide
// list (installation order, one reference per timer); run is one pass over it, called by the
// application's poll, never on a thread of its own. The pass reads the clock through
// kxTimersThread_now, which tests may point at a clock of their own.
#pragma once

#include "kxThread.h"

struct kxTimer;
struct kxTimersThread;

struct kxTimersThread_VT : kxThread_VT {
  void (*installTimer)(kxTimersThread* self, kxTimer* timer);
  void (*timerDestroyed)(kxTimersThread* self, kxBaseClass* dying);
  void (*shutDown)(kxTimersThread* self);
};

struct kxTimersThread : kxThread {
  bool alive;

  static void classInit(kxClassRecord* record);
  static void classDestroy(kxClassRecord* record);
  static bool create(kxTimersThread* self);
  static void destroy(kxTimersThread* self);
  static void run(kxTimersThread* self);
  static void installTimer(kxTimersThread* self, kxTimer* timer);
  static void timerDestroyed(kxTimersThread* self, kxBaseClass* dying);
  static void shutDown(kxTimersThread* self);
};

KX_CLASS(kxTimersThread, kxThread, kxTimersThread_VT, kxClassFunctions)

// Takes a reference on the timer and appends it to the registry; ignored for null.
KX_VIRTUAL(kxTimersThread, installTimer)
// The slot of a timer's "destroyed": drops the first entry with the dying object's uid.
KX_VIRTUAL(kxTimersThread, timerDestroyed)
// Marks the registry shut down; passes go on as before.
KX_VIRTUAL(kxTimersThread, shutDown)

using kxTimersThread_Clock = kxInt64 (*)();

// The timers' clock in microseconds: kxOS_getTime unless another clock was set.
kxInt64 kxTimersThread_now();
// Replaces the timers' clock; null restores kxOS_getTime.
void kxTimersThread_setClock(kxTimersThread_Clock clock);
// The registry list (timer pointers in installation order), owned by the class; null before the
// class is set up or after its clean-up.
kxPtrArray* kxTimersThread_getTimers();
