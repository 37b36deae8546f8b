// kxBaseEventLoop: the base of event loops: a running flag with start and stop. Subclasses supply
// processEvents and loop.
#pragma once

#include "kxObject.h"

#define kxBaseEventLoop_METHODS(X, C)                                                      \
  X(C, OVERRIDE, create)                                                                   \
  X(C, OVERRIDE, destroy)                                                                  \
  /* Sets running and returns what loop returns (false in the base, which has no loop). */ \
  X(C, NEW, bool, start)                                                                   \
  /* Clears running. */                                                                    \
  X(C, NEW, void, stop)                                                                    \
  X(C, NEW, bool, isRunning)                                                               \
  /* Unimplemented in the base: reports the missing method and returns. */                 \
  X(C, NEW_ABSTRACT, void, processEvents)                                                  \
  /* Unimplemented in the base: reports the missing method and returns false. */           \
  X(C, NEW_ABSTRACT, bool, loop)

struct kxBaseEventLoop : kxObject {
  KX_MEMBERS(kxBaseEventLoop, kxObject)
  bool running;
};

KX_CLASS(kxBaseEventLoop)
