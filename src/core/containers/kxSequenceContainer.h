// kxSequenceContainer: a container of elements in sequence, with one element descriptor.
#pragma once

#include "kxContainer.h"
#include "kxContainerItem.h"
#include "kxElement.h"

// Sort and invert are abstract here, so each concrete sequence container must supply them, while
// the item operations and descriptor setters are implemented once for all of them.
#define kxSequenceContainer_METHODS(X, C)                          \
  X(C, OVERRIDE, create)                                           \
  X(C, OVERRIDE, destroy)                                          \
  KX_ITEM_OPERATIONS(X, C)                                         \
  X(C, OVERRIDE, setItemConstructor)                               \
  X(C, NEW, void, setElementSize, kxInt32 size, bool storePointer) \
  X(C, NEW, kxInt32, getElementSize)                               \
  X(C, NEW, void, setElementConstructor, kxCtorFn constructor)     \
  X(C, NEW_ABSTRACT, void, sort, kxCompareFunc compare)            \
  X(C, NEW_ABSTRACT, void, invert)
struct kxSequenceContainer : kxContainer {
  KX_MEMBERS(kxSequenceContainer, kxContainer)
  kxUInt8 storePointer;
  // Set together with storePointer by setElementSize; create sets both to zero.
  kxInt32 elementSize;
  kxCtorFn elementConstructor;

  // The descriptor is built by value on each call, so a setter's change shows in the next item
  // made, copied or freed.
  kxElementDesc element() const { return {elementSize, storePointer != 0, elementConstructor}; }
};

KX_CLASS(kxSequenceContainer)

// The item operations shared by every node-based container: make and dispose of items by one
// descriptor.
kxContainerItem* kxItem_new(kxContainer* container, const kxElementDesc& desc, void* value);
// Overwrites the destination's data handle without freeing what it held.
kxContainerItem* kxItem_copy(const kxElementDesc& desc, kxContainerItem* destination, kxContainerItem* source);
void kxItem_freeData(const kxElementDesc& desc, kxContainerItem* item);
void kxItem_delete(kxContainer* container, kxContainerItem* item);
