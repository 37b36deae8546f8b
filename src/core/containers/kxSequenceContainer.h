// kxSequenceContainer: a container of elements in sequence, with one element descriptor.
#pragma once

#include "kxContainer.h"
#include "kxContainerItem.h"
#include "kxElement.h"

struct kxSequenceContainer;

struct kxSequenceContainer_VT : kxContainer_VT {
  void (*setElementSize)(kxSequenceContainer* self, kxInt32 size, bool storePointer);
  kxInt32 (*getElementSize)(kxSequenceContainer* self);
  void (*setElementConstructor)(kxSequenceContainer* self, kxCtorFn constructor);
  void (*sort)(kxSequenceContainer* self, kxCompareFunc compare);
  void (*invert)(kxSequenceContainer* self);
};

struct kxSequenceContainer : kxContainer {
  kxUInt8 storePointer;
  kxInt32 elementSize;
  kxCtorFn elementConstructor;

  static bool create(kxSequenceContainer* self);
  static void destroy(kxSequenceContainer* self);
  static kxContainerItem* newItem(kxSequenceContainer* self, void* value);
  static kxContainerItem* copyItem(kxSequenceContainer* self, kxContainerItem* destination, kxContainerItem* source);
  static void deleteItem(kxSequenceContainer* self, kxContainerItem* item);
  static void assignItemData(kxSequenceContainer* self, kxContainerItem* destination, kxContainerItem* source);
  static void releaseItemData(kxSequenceContainer* self, kxContainerItem* item);
  static void freeItemData(kxSequenceContainer* self, kxContainerItem* item);
  static void setItemConstructor(kxSequenceContainer* self, kxCtorFn constructor);
  static void setElementSize(kxSequenceContainer* self, kxInt32 size, bool storePointer);
  static kxInt32 getElementSize(kxSequenceContainer* self);
  static void setElementConstructor(kxSequenceContainer* self, kxCtorFn constructor);

  kxElementDesc element() const { return {elementSize, storePointer != 0, elementConstructor}; }
};

KX_CLASS(kxSequenceContainer, kxContainer, kxSequenceContainer_VT, kxClassFunctions)

KX_VIRTUAL(kxSequenceContainer, setElementSize)
KX_VIRTUAL(kxSequenceContainer, getElementSize)
KX_VIRTUAL(kxSequenceContainer, setElementConstructor)
KX_VIRTUAL(kxSequenceContainer, sort)
KX_VIRTUAL(kxSequenceContainer, invert)

// The item operations shared by every node-based container: make and dispose of items by one
// descriptor.
kxContainerItem* kxItem_new(kxContainer* container, const kxElementDesc& desc, void* value);
kxContainerItem* kxItem_copy(const kxElementDesc& desc, kxContainerItem* destination, kxContainerItem* source);
void kxItem_freeData(const kxElementDesc& desc, kxContainerItem* item);
void kxItem_delete(kxContainer* container, kxContainerItem* item);
