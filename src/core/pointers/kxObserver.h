// kxObserver: a weak pointer. It sits in its target's observer set and reads null once the
// target has died.
#pragma once

#include "kxBaseClass.h"

// Compares two holders by the addresses of their targets.
template <class H>
bool kxHolder_isEqual(H* self, H* other) {
  return self->target == other->target;
}
template <class H>
bool kxHolder_isLess(H* self, H* other) {
  return self->target < other->target;
}
template <class H>
bool kxHolder_isMajor(H* self, H* other) {
  return self->target > other->target;
}

#define kxObserver_METHODS(X, C)                                                                 \
  X(C, OVERRIDE, create)                                                                         \
  X(C, OVERRIDE, destroy)                                                                        \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxObserver* destination)                                \
  X(C, OVERRIDE_AS, bool, assign, kxObserver* source)                                            \
  X(C, OVERRIDE_WITH, isEqual, &kxHolder_isEqual<kxObserver>)                                    \
  X(C, OVERRIDE_WITH, isLess, &kxHolder_isLess<kxObserver>)                                      \
  X(C, OVERRIDE_WITH, isMajor, &kxHolder_isMajor<kxObserver>)                                    \
  X(C, OVERRIDE, setUidChangedCb)                                                                \
  X(C, NEW, void, setPtr, kxBaseClass* target)                                                   \
  X(C, NEW, kxBaseClass*, getPtr)                                                                \
  X(C, NEW, void, unrefPtr, kxBaseClass* dying)                                                  \
  /* Marks the class address-bound: an observer is registered in its target's observer set under \
     its own address, so containers move it by clone. */                                         \
  X(C, CLASS_HOOK, classInit)
struct kxObserver : kxBaseClass {
  KX_MEMBERS(kxObserver, kxBaseClass)
  kxBaseClass* target;
};

KX_CLASS(kxObserver)
