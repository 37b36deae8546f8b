// kxSetContainer: a container of keys, with the key descriptor. Its concrete subclasses (set,
// map, multimap, hash table) implement the item operations on that descriptor.
#pragma once

#include "kxContainer.h"
#include "kxElement.h"

#define kxSetContainer_METHODS(X, C)                           \
  X(C, OVERRIDE, create)                                       \
  X(C, OVERRIDE, destroy)                                      \
  X(C, OVERRIDE, setItemConstructor)                           \
  X(C, NEW, void, setKeySize, kxInt32 size, bool storePointer) \
  X(C, NEW, void, setKeyConstructor, kxCtorFn constructor)
struct kxSetContainer : kxContainer {
  KX_MEMBERS(kxSetContainer, kxContainer)
  kxUInt8 keyStorePointer;
  kxInt32 keySize;
  kxCtorFn keyConstructor;

  kxElementDesc key() const { return {keySize, keyStorePointer != 0, keyConstructor}; }
};

KX_CLASS(kxSetContainer)

