// kxSetContainer: a container of keys, with the key descriptor. Its concrete subclasses (set,
// map, multimap, hash table) implement the item operations on that descriptor.
#pragma once

#include "kxContainer.h"
#include "kxElement.h"

struct kxSetContainer;

struct kxSetContainer_VT : kxContainer_VT {
  void (*setKeySize)(kxSetContainer* self, kxInt32 size, bool storePointer);
  void (*setKeyConstructor)(kxSetContainer* self, kxCtorFn constructor);
};

struct kxSetContainer : kxContainer {
  kxUInt8 keyStorePointer;
  kxInt32 keySize;
  kxCtorFn keyConstructor;

  static bool create(kxSetContainer* self);
  static void destroy(kxSetContainer* self);
  static void setItemConstructor(kxSetContainer* self, kxCtorFn constructor);
  static void setKeySize(kxSetContainer* self, kxInt32 size, bool storePointer);
  static void setKeyConstructor(kxSetContainer* self, kxCtorFn constructor);

  kxElementDesc key() const { return {keySize, keyStorePointer != 0, keyConstructor}; }
};

KX_CLASS(kxSetContainer, kxContainer, kxSetContainer_VT, kxClassFunctions)

KX_VIRTUAL(kxSetContainer, setKeySize)
KX_VIRTUAL(kxSetContainer, setKeyConstructor)
