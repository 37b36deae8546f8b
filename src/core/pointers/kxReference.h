// kxReference: a strong pointer holding one reference on its target while set.
#pragma once

#include "kxObserver.h"

// Holders compare by target address; setPtr and getPtr are new slots, which the links call through
// kxVT on their inner holder.
#define kxReference_METHODS(X, C)                                  \
  X(C, OVERRIDE, create)                                           \
  X(C, OVERRIDE, destroy)                                          \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxReference* destination) \
  X(C, OVERRIDE_AS, bool, assign, kxReference* source)             \
  X(C, OVERRIDE_WITH, isEqual, &kxHolder_isEqual<kxReference>)     \
  X(C, OVERRIDE_WITH, isLess, &kxHolder_isLess<kxReference>)       \
  X(C, OVERRIDE_WITH, isMajor, &kxHolder_isMajor<kxReference>)     \
  X(C, NEW, void, setPtr, kxBaseClass* target)                     \
  X(C, NEW, kxBaseClass*, getPtr)
// target is null, or holds one reference taken by setPtr or clone and dropped by setPtr or
// destroy.
struct kxReference : kxBaseClass {
  KX_MEMBERS(kxReference, kxBaseClass)
  kxBaseClass* target;
};

KX_CLASS(kxReference)

