// kxSignal: one named signal of an object, with its connections and its blocked flag.
#pragma once

#include "kxSlotMap.h"

// One connection in the flat form an emission walks.
struct kxSignalCall {
  kxSigSlot* receiver;
  kxFuncPtr function;
  kxSlotInvoker invoke;
  const void* tag;
  bool partnerCleanUp;
};

struct kxSignal : kxBaseClass {
  kxString* name;
  kxSlotMap* connections;
  kxUInt8 blocked;
  // Counts changes to the connections, so an emission in progress knows when to look again.
  kxUInt32 changes;
  // The connections in emission order as of `callsChanges`, rebuilt after a change.
  kxSignalCall* calls;
  kxInt32 callCount;
  kxUInt32 callsChanges;
  kxUInt8 callsValid;

  static bool create(kxSignal* self);
  static kxBaseClass* clone(kxSignal* self, kxSignal* destination);
  static bool assign(kxSignal* self, kxSignal* source);
  static void destroy(kxSignal* self);
};

KX_CLASS_INHERIT(kxSignal, kxBaseClass)
