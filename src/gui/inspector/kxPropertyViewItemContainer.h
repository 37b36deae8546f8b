// kxPropertyViewItemContainer: the rows of one property category in the inspector: the category
// key and title, the grid items (held by references) and the category's group header.
#pragma once

#include "kxBaseClass.h"

struct kxPropertyViewGridItem;
struct kxPropertyViewItemGroup;
struct kxReferenceArray;
struct kxString;

#define kxPropertyViewItemContainer_METHODS(X, C)                                               \
  X(C, OVERRIDE, create)                                                                        \
  /* The copy has its own strings and reference array (so it holds the grid items too); not the \
     group header. */                                                                           \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxPropertyViewItemContainer* destination)              \
  X(C, OVERRIDE, destroy)                                                                       \
  /* Equal and greater by category key. */                                                      \
  X(C, OVERRIDE_AS, bool, isEqual, kxPropertyViewItemContainer* other)                          \
  X(C, OVERRIDE_AS, bool, isMajor, kxPropertyViewItemContainer* other)                          \
  /* Appends a reference to the item; the container then keeps it alive. */                     \
  X(C, NEW, void, addItem, kxPropertyViewGridItem* item)                                        \
  /* The item at index, or null outside. */                                                     \
  X(C, NEW, kxPropertyViewGridItem*, getItem, kxInt32 index)

struct kxPropertyViewItemContainer : kxBaseClass {
  KX_MEMBERS(kxPropertyViewItemContainer, kxBaseClass)
  // Owned.
  kxString* category;
  kxString* title;
  kxReferenceArray* items;
  // Not owned: a widget of the inspector's grid.
  kxPropertyViewItemGroup* group;
};
KX_CLASS(kxPropertyViewItemContainer)

// The number of grid items; 0 for null.
kxInt32 kxPropertyViewItemContainer_count(kxPropertyViewItemContainer* container);
