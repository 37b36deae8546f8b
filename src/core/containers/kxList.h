// kxList: a doubly linked list of kxListItem nodes whose elements follow the sequence container's
// element descriptor. Items stay where they are while the list lives; sorting moves elements
// between them.
#pragma once

#include "kxListItem.h"
#include "kxSequenceContainer.h"

#define kxList_METHODS(X, C)                                                                       \
  X(C, OVERRIDE, create)                                                                           \
  X(C, OVERRIDE, assign)                                                                           \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxList* destination)                                      \
  X(C, OVERRIDE, destroy)                                                                          \
  X(C, OVERRIDE, getSize)                                                                          \
  X(C, OVERRIDE, sort)                                                                             \
  /* The new item, owned by the list; null when no item could be made. */                          \
  X(C, NEW, kxListItem*, pushBack, void* value)                                                    \
  /* The new item, owned by the list; null when no item could be made. */                          \
  X(C, NEW, kxListItem*, pushFront, void* value)                                                   \
  /* The new item before item (which must belong to the list), owned by the list; null for a null  \
     item or when no item could be made. */                                                        \
  X(C, NEW, kxListItem*, insertPrev, kxListItem* item, void* value)                                \
  /* The new item after item (which must belong to the list), owned by the list; null for a null   \
     item or when no item could be made. */                                                        \
  X(C, NEW, kxListItem*, insertNext, kxListItem* item, void* value)                                \
  /* The item now first, owned by the list; null when the list is or becomes empty. */             \
  X(C, NEW, kxListItem*, popFront)                                                                 \
  /* The item now last, owned by the list; null when the list is or becomes empty. */              \
  X(C, NEW, kxListItem*, popBack)                                                                  \
  /* Deletes item (which must belong to the list); returns the item before it, or what popFront or \
     popBack return for the first or last item; null for a null item. The result is the list's. */ \
  X(C, NEW, kxListItem*, removeItem, kxListItem* item)                                             \
  /* The first item whose element compares equal to key, owned by the list; null when none does or \
     the list has no compare function. */                                                          \
  X(C, NEW, kxListItem*, find, const void* key)                                                    \
  /* The last element, owned by the list; null for an empty list. */                               \
  X(C, NEW, void*, getBack)                                                                        \
  /* The first element, owned by the list; null for an empty list. */                              \
  X(C, NEW, void*, getFront)                                                                       \
  /* Deletes every element; never fails. */                                                        \
  X(C, NEW, void, empty)                                                                           \
  /* The element at index, owned by the list; null for an index outside the list. */               \
  X(C, NEW, void*, getAt, kxInt32 index)                                                           \
  /* The item at index, owned by the list; null for an index outside the list. */                  \
  X(C, NEW, kxListItem*, getItemAt, kxInt32 index)                                                 \
  /* Deletes the item at index and returns what removeItem returns; null, nothing changed, for an  \
     index outside the list. */                                                                    \
  X(C, NEW, kxListItem*, removeAt, kxInt32 index)
struct kxList : kxSequenceContainer {
  KX_MEMBERS(kxList, kxSequenceContainer)
  kxListItem* first;
  kxListItem* last;
  kxInt32 count;
};

KX_CLASS(kxList)

// Quick sort of the items from lo to hi by moving their elements; items, links and count stay.
// Does nothing when an argument is null or hi does not follow lo. Recursion stays logarithmic.
void kxList_quickSort(kxListItem* lo, kxListItem* hi, kxCompareFunc compare);

// Installs an element descriptor and compare function through the setters, in the order typed
// containers use; always true, so that a typed create can end with it.
bool kxList_describe(kxList* list, const kxElementDesc& desc, kxCompareFunc compare);

// -1, 0 or +1 for two values: the result form of the typed lists' compare functions.
template <class T>
inline int kxList_order(T a, T b) {
  return (a > b) - (a < b);
}

// kxList_order of the values that two handles point to; a null handle ranks before any value.
template <class T>
inline int kxList_orderPointees(const void* a, const void* b) {
  if (!a || !b) return kxList_order(a != nullptr, b != nullptr);
  return kxList_order(*static_cast<const T*>(a), *static_cast<const T*>(b));
}

// Declares a list class that only fixes the element descriptor and the compare function.
#define KX_TYPED_LIST(C) KX_SETUP_CLASS(C, kxList)

// Defines such a class: its create runs kxList's, then describes the elements.
#define KX_DEFINE_TYPED_LIST(C, size, storePointer, constructor, compare)                     \
  KX_DEFINE_SETUP_CLASS(C, kxList_describe(self, {size, storePointer, constructor}, compare))
