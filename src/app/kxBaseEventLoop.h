// kxBaseEventLoop: the base of event loops: a running flag with start and stop. Subclasses supply
// processEvents and loop.
#pragma once

#include "kxObject.h"

struct kxBaseEventLoop;

struct kxBaseEventLoop_VT : kxObject_VT {
  bool (*start)(kxBaseEventLoop* self);
  void (*stop)(kxBaseEventLoop* self);
  bool (*isRunning)(kxBaseEventLoop* self);
  void (*processEvents)(kxBaseEventLoop* self);
  bool (*loop)(kxBaseEventLoop* self);
};

struct kxBaseEventLoop : kxObject {
  bool running;

  static bool create(kxBaseEventLoop* self);
  static void destroy(kxBaseEventLoop* self);
  static bool start(kxBaseEventLoop* self);
  static void stop(kxBaseEventLoop* self);
  static bool isRunning(kxBaseEventLoop* self);
};

KX_CLASS(kxBaseEventLoop, kxObject, kxBaseEventLoop_VT, kxObject_CT)

// Sets running and returns what loop returns (false in the base, which has no loop).
KX_VIRTUAL(kxBaseEventLoop, start)
// Clears running.
KX_VIRTUAL(kxBaseEventLoop, stop)
KX_VIRTUAL(kxBaseEventLoop, isRunning)
// Unimplemented in the base: reports the missing method and returns.
KX_VIRTUAL(kxBaseEventLoop, processEvents)
// Unimplemented in the base: reports the missing method and returns false.
KX_VIRTUAL(kxBaseEventLoop, loop)
