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

#define kxContainer_METHODS(X, C)                                                                       \
  X(C, OVERRIDE, create)                                                                                \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxContainer* destination)                                      \
  X(C, NEW_ABSTRACT, kxContainerItem*, newItem, void* value)                                            \
  X(C, NEW_ABSTRACT, kxContainerItem*, copyItem, kxContainerItem* destination, kxContainerItem* source) \
  X(C, NEW_ABSTRACT, void, deleteItem, kxContainerItem* item)                                           \
  X(C, NEW_ABSTRACT, void, assignItemData, kxContainerItem* destination, kxContainerItem* source)       \
  X(C, NEW_ABSTRACT, void, releaseItemData, kxContainerItem* item)                                      \
  X(C, NEW_ABSTRACT, void, freeItemData, kxContainerItem* item)                                         \
  X(C, NEW_ABSTRACT, void, setItemConstructor, kxCtorFn constructor)                                    \
  X(C, NEW, void, setItemManager, kxContainer* manager)                                                 \
  X(C, NEW, void, setCompareFunction, kxCompareFunc compare)                                            \
  X(C, NEW_ABSTRACT, kxInt32, getSize)
struct kxContainer : kxBaseClass {
  KX_MEMBERS(kxContainer, kxBaseClass)
  kxCtorFn itemConstructor;
  kxContainer* itemManager;
  kxCompareFunc compareFunction;
};

KX_CLASS(kxContainer)

// The item operations of a container that makes and disposes of its own items, in slot order:
// KX_ITEM_OPERATIONS(X, C) in its list.
#define KX_ITEM_OPERATIONS(X, C)  \
  X(C, OVERRIDE, newItem)         \
  X(C, OVERRIDE, copyItem)        \
  X(C, OVERRIDE, deleteItem)      \
  X(C, OVERRIDE, assignItemData)  \
  X(C, OVERRIDE, releaseItemData) \
  X(C, OVERRIDE, freeItemData)
