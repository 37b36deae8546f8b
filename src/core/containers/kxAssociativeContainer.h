// kxAssociativeContainer: a container of keys with values, adding the value descriptor and the
// value compare function.
#pragma once

#include "kxSetContainer.h"

// setValueSize sets the element size and the store-pointer flag together in one call, so the two
// never come from separate calls.
#define kxAssociativeContainer_METHODS(X, C)                      \
  X(C, OVERRIDE, create)                                          \
  X(C, OVERRIDE, destroy)                                         \
  X(C, NEW, void, setValueSize, kxInt32 size, bool storePointer)  \
  X(C, NEW, void, setValueConstructor, kxCtorFn constructor)      \
  X(C, NEW, void, setValueCompareFunction, kxCompareFunc compare)
struct kxAssociativeContainer : kxSetContainer {
  KX_MEMBERS(kxAssociativeContainer, kxSetContainer)
  kxInt32 valueSize;
  kxCtorFn valueConstructor;
  kxCompareFunc valueCompareFunction;
  // Kept as a byte; value() turns any nonzero byte into true.
  kxUInt8 valueStorePointer;

  // Packs size, store-pointer flag and constructor into a descriptor; the compare function is not
  // part of it and is read from its own field.
  kxElementDesc value() const { return {valueSize, valueStorePointer != 0, valueConstructor}; }
};

KX_CLASS(kxAssociativeContainer)

