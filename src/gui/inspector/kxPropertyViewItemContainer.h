// kxPropertyViewItemContainer: the rows of one property category in the inspector: the category
// key and title, the grid items (held by references) and the category's group header.
#pragma once

#include "kxBaseClass.h"

struct kxPropertyViewGridItem;
struct kxPropertyViewItemGroup;
struct kxReferenceArray;
struct kxString;

#define kxPropertyViewItemContainer_METHODS(X, C)                                               \
  /* The copy has its own strings and reference array (so it holds the grid items too); not the \
     group header. */                                                                           \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxPropertyViewItemContainer* destination)              \
  /* Equal and greater by category key. */                                                      \
  X(C, OVERRIDE_AS, bool, isEqual, kxPropertyViewItemContainer* other)                          \
  X(C, OVERRIDE_AS, bool, isMajor, kxPropertyViewItemContainer* other)                          \
  /* Appends a reference to the item; the container then keeps it alive. */                     \
  X(C, NEW, void, addItem, kxPropertyViewGridItem* item)                                        \
  /* The item at index, or null outside. */                                                     \
  X(C, NEW, kxPropertyViewGridItem*, getItem, kxInt32 index)

#define kxPropertyViewItemContainer_FIELDS(X, C)     \
  X(C, OWN, kxString, category)                      \
  X(C, OWN, kxString, title)                         \
  X(C, OWN, kxReferenceArray, items)                 \
  /* Not owned: a widget of the inspector's grid. */ \
  X(C, LINK, kxPropertyViewItemGroup, group)
struct kxPropertyViewItemContainer : kxBaseClass {
  KX_MEMBERS(kxPropertyViewItemContainer, kxBaseClass)
  KX_FIELDS(kxPropertyViewItemContainer)
};
KX_CLASS(kxPropertyViewItemContainer)

// The number of grid items; 0 for null.
kxInt32 kxPropertyViewItemContainer_count(kxPropertyViewItemContainer* container);
