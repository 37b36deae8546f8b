// kxUidGenerator: a process-wide counter of uids, reached through its class functions.
#pragma once

#include "kxBaseClass.h"

struct kxUidGenerator_CT : kxClassFunctions {
  kxUid (*generateUid)(kxClassRecord* record);
  void (*reset)(kxClassRecord* record);
};

struct kxUidGenerator : kxBaseClass {
  static kxUid generateUid(kxClassRecord* record);
  static void reset(kxClassRecord* record);
};

KX_CLASS(kxUidGenerator, kxBaseClass, kxBaseClass_VT, kxUidGenerator_CT)

// The next uid of the counter (1 after a reset); thread-safe.
kxUid kxUidGenerator_generateUid();
// Sets the counter back to 0; thread-safe.
void kxUidGenerator_reset();
