// kxSignal: one named signal of an object, as handed out by its owner (kxSigSlot_addSignal,
// kxSigSlot_findSignal): its name and blocked flag. The owner keeps the connections; a handle
// stays valid as long as its owner lives.
#pragma once

#include "kxSlotMap.h"

#define kxSignal_METHODS(X, C)                                  \
  X(C, OVERRIDE, create)                                        \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxSignal* destination) \
  X(C, OVERRIDE_AS, bool, assign, kxSignal* source)             \
  X(C, OVERRIDE, destroy)
#define kxSignal_FIELDS(X, C)                                                                      \
  /* At creation the shared empty name; a literal name is shared too (kxSignalNames), any other \
     is the signal's own. */                                                                    \
  X(C, LATER, kxString, name)                                                                   \
  /* Null in a handle: its owner holds the connections. */                                      \
  X(C, LATER, kxSlotMap, connections)
struct kxSignal : kxBaseClass {
  KX_MEMBERS(kxSignal, kxBaseClass)
  KX_FIELDS(kxSignal)
  // The flag as its owner last set it.
  kxUInt8 blocked;
  // The object whose signal this is, and the interned name it knows it by; null for a signal
  // made on its own (or a copy), which connects nothing.
  kxSigSlot* owner;
  const char* id;
};

KX_CLASS(kxSignal)
