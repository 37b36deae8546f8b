// kxObserver: a weak pointer. It sits in its target's observer set and reads null once the
// target has died.
#pragma once

#include "kxBaseClass.h"

struct kxObserver;

struct kxObserver_VT : kxBaseClass_VT {
  void (*setPtr)(kxObserver* self, kxBaseClass* target);
  kxBaseClass* (*getPtr)(kxObserver* self);
  void (*unrefPtr)(kxObserver* self, kxBaseClass* dying);
};

struct kxObserver : kxBaseClass {
  kxBaseClass* target;

  static bool create(kxObserver* self);
  static void destroy(kxObserver* self);
  static kxBaseClass* clone(kxObserver* self, kxObserver* destination);
  static bool assign(kxObserver* self, kxObserver* source);
  static bool isEqual(kxObserver* self, kxObserver* other);
  static bool isLess(kxObserver* self, kxObserver* other);
  static bool isMajor(kxObserver* self, kxObserver* other);
  static kxUidChangedCb setUidChangedCb(kxObserver* self, kxUidChangedCb callback);
  static void setPtr(kxObserver* self, kxBaseClass* target);
  static kxBaseClass* getPtr(kxObserver* self);
  static void unrefPtr(kxObserver* self, kxBaseClass* dying);
};

// Registered in its target's observer set under its own address: containers move it by clone.
KX_CLASS(kxObserver, kxBaseClass, kxObserver_VT, kxClassFunctions)

KX_VIRTUAL(kxObserver, setPtr)
KX_VIRTUAL(kxObserver, getPtr)
KX_VIRTUAL(kxObserver, unrefPtr)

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
