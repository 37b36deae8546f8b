// kxUidGenerator: a process-wide counter of uids, reached through its class functions.
#pragma once

#include "kxBaseClass.h"

#define kxUidGenerator_METHODS(X, C)                                \
  /* The next uid of the counter (1 after a reset); thread-safe. */ \
  X(C, CLASS_FN, kxUid, generateUid)                                \
  /* Sets the counter back to 0; thread-safe. */                    \
  X(C, CLASS_FN, void, reset)
struct kxUidGenerator : kxBaseClass {
  KX_MEMBERS(kxUidGenerator, kxBaseClass)
};

KX_CLASS(kxUidGenerator)

