// kxAssociativeContainer: a container of keys with values, adding the value descriptor and the
// value compare function.
#pragma once

#include "kxSetContainer.h"

struct kxAssociativeContainer;

struct kxAssociativeContainer_VT : kxSetContainer_VT {
  void (*setValueSize)(kxAssociativeContainer* self, kxInt32 size, bool storePointer);
  void (*setValueConstructor)(kxAssociativeContainer* self, kxCtorFn constructor);
  void (*setValueCompareFunction)(kxAssociativeContainer* self, kxCompareFunc compare);
};

struct kxAssociativeContainer : kxSetContainer {
  kxInt32 valueSize;
  kxCtorFn valueConstructor;
  kxCompareFunc valueCompareFunction;
  kxUInt8 valueStorePointer;

  static bool create(kxAssociativeContainer* self);
  static void destroy(kxAssociativeContainer* self);
  static void setValueSize(kxAssociativeContainer* self, kxInt32 size, bool storePointer);
  static void setValueConstructor(kxAssociativeContainer* self, kxCtorFn constructor);
  static void setValueCompareFunction(kxAssociativeContainer* self, kxCompareFunc compare);

  kxElementDesc value() const { return {valueSize, valueStorePointer != 0, valueConstructor}; }
};

KX_CLASS(kxAssociativeContainer, kxSetContainer, kxAssociativeContainer_VT, kxClassFunctions)

KX_VIRTUAL(kxAssociativeContainer, setValueSize)
KX_VIRTUAL(kxAssociativeContainer, setValueConstructor)
KX_VIRTUAL(kxAssociativeContainer, setValueCompareFunction)
