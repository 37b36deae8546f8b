// kxReference: a strong pointer holding one reference on its target while set.
#pragma once

#include "kxBaseClass.h"

struct kxReference;

struct kxReference_VT : kxBaseClass_VT {
  void (*setPtr)(kxReference* self, kxBaseClass* target);
  kxBaseClass* (*getPtr)(kxReference* self);
};

struct kxReference : kxBaseClass {
  kxBaseClass* target;

  static bool create(kxReference* self);
  static void destroy(kxReference* self);
  static kxBaseClass* clone(kxReference* self, kxReference* destination);
  static bool assign(kxReference* self, kxReference* source);
  static void setPtr(kxReference* self, kxBaseClass* target);
  static kxBaseClass* getPtr(kxReference* self);
};

KX_CLASS(kxReference, kxBaseClass, kxReference_VT, kxClassFunctions)

KX_VIRTUAL(kxReference, setPtr)
KX_VIRTUAL(kxReference, getPtr)
