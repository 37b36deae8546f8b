// kxContainer: the abstract base of every container, with its item manager and compare function.
#pragma once

#include "kxBaseClass.h"

struct kxContainer;
struct kxContainerItem;

// A per-class constructor: (memory or null, create flag) → instance with reference count 0.
using kxCtorFn = kxBaseClass* (*)(void* memory, bool create);
// A three-way compare of two element handles: 0 equal, negative before, positive after.
using kxCompareFunc = int (*)(const void* a, const void* b);

// The generic form of a class's constructor, for element and item descriptors.
template <class C>
kxBaseClass* kxCtorOf(void* memory, bool create) {
  return kxClassEngine<C>::construct(memory, create);
}

struct kxContainer_VT : kxBaseClass_VT {
  kxContainerItem* (*newItem)(kxContainer* self, void* value);
  kxContainerItem* (*copyItem)(kxContainer* self, kxContainerItem* destination, kxContainerItem* source);
  void (*deleteItem)(kxContainer* self, kxContainerItem* item);
  void (*assignItemData)(kxContainer* self, kxContainerItem* destination, kxContainerItem* source);
  void (*releaseItemData)(kxContainer* self, kxContainerItem* item);
  void (*freeItemData)(kxContainer* self, kxContainerItem* item);
  void (*setItemConstructor)(kxContainer* self, kxCtorFn constructor);
  void (*setItemManager)(kxContainer* self, kxContainer* manager);
  void (*setCompareFunction)(kxContainer* self, kxCompareFunc compare);
  kxInt32 (*getSize)(kxContainer* self);
};

struct kxContainer : kxBaseClass {
  kxCtorFn itemConstructor;
  kxContainer* itemManager;
  kxCompareFunc compareFunction;

  static bool create(kxContainer* self);
  static kxBaseClass* clone(kxContainer* self, kxContainer* destination);
  static void setItemManager(kxContainer* self, kxContainer* manager);
  static void setCompareFunction(kxContainer* self, kxCompareFunc compare);
};

KX_CLASS(kxContainer, kxBaseClass, kxContainer_VT, kxClassFunctions)

KX_VIRTUAL(kxContainer, newItem)
KX_VIRTUAL(kxContainer, copyItem)
KX_VIRTUAL(kxContainer, deleteItem)
KX_VIRTUAL(kxContainer, assignItemData)
KX_VIRTUAL(kxContainer, releaseItemData)
KX_VIRTUAL(kxContainer, freeItemData)
KX_VIRTUAL(kxContainer, setItemConstructor)
KX_VIRTUAL(kxContainer, setItemManager)
KX_VIRTUAL(kxContainer, setCompareFunction)
KX_VIRTUAL(kxContainer, getSize)
