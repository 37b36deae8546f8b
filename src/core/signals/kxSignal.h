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

#define kxSignal_METHODS(X, C)                                  \
  X(C, OVERRIDE, create)                                        \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxSignal* destination) \
  X(C, OVERRIDE_AS, bool, assign, kxSignal* source)             \
  X(C, OVERRIDE, destroy)
#define kxSignal_FIELDS(X, C)                                                                      \
  /* At creation the shared empty name; a literal name is shared too (kxSignalNames), any other \
     is the signal's own. */                                                                    \
  X(C, LATER, kxString, name)                                                                   \
  X(C, LATER, kxSlotMap, connections)
struct kxSignal : kxBaseClass {
  KX_MEMBERS(kxSignal, kxBaseClass)
  KX_FIELDS(kxSignal)
  kxUInt8 blocked;
  // Counts changes to the connections, so an emission in progress knows when to look again.
  kxUInt32 changes;
  // The connections in emission order as of `callsChanges`, rebuilt after a change.
  kxSignalCall* calls;
  kxInt32 callCount;
  kxUInt32 callsChanges;
  kxUInt8 callsValid;
};

KX_CLASS(kxSignal)
