// kxList: a doubly linked list of kxListItem nodes whose elements follow the sequence container's
// element descriptor. Items stay where they are while the list lives; sorting moves elements
// between them.
#pragma once

#include "kxListItem.h"
#include "kxSequenceContainer.h"

struct kxList;

struct kxList_VT : kxSequenceContainer_VT {
  kxListItem* (*pushBack)(kxList* self, void* value);
  kxListItem* (*pushFront)(kxList* self, void* value);
  kxListItem* (*insertPrev)(kxList* self, kxListItem* item, void* value);
  kxListItem* (*insertNext)(kxList* self, kxListItem* item, void* value);
  kxListItem* (*popFront)(kxList* self);
  kxListItem* (*popBack)(kxList* self);
  kxListItem* (*removeItem)(kxList* self, kxListItem* item);
  kxListItem* (*find)(kxList* self, const void* key);
  void* (*getBack)(kxList* self);
  void* (*getFront)(kxList* self);
  void (*empty)(kxList* self);
  void* (*getAt)(kxList* self, kxInt32 index);
  kxListItem* (*getItemAt)(kxList* self, kxInt32 index);
  kxListItem* (*removeAt)(kxList* self, kxInt32 index);
};

struct kxList : kxSequenceContainer {
  kxListItem* first;
  kxListItem* last;
  kxInt32 count;

  static bool create(kxList* self);
  static bool assign(kxList* self, kxBaseClass* source);
  static kxBaseClass* clone(kxList* self, kxList* destination);
  static void destroy(kxList* self);
  static kxInt32 getSize(kxList* self);
  static void sort(kxList* self, kxCompareFunc compare);
  static kxListItem* pushBack(kxList* self, void* value);
  static kxListItem* pushFront(kxList* self, void* value);
  static kxListItem* insertPrev(kxList* self, kxListItem* item, void* value);
  static kxListItem* insertNext(kxList* self, kxListItem* item, void* value);
  static kxListItem* popFront(kxList* self);
  static kxListItem* popBack(kxList* self);
  static kxListItem* removeItem(kxList* self, kxListItem* item);
  static kxListItem* find(kxList* self, const void* key);
  static void* getBack(kxList* self);
  static void* getFront(kxList* self);
  static void empty(kxList* self);
  static void* getAt(kxList* self, kxInt32 index);
  static kxListItem* getItemAt(kxList* self, kxInt32 index);
  static kxListItem* removeAt(kxList* self, kxInt32 index);
};

KX_CLASS(kxList, kxSequenceContainer, kxList_VT, kxClassFunctions)

// The new item, owned by the list; null when no item could be made.
KX_VIRTUAL(kxList, pushBack)
// The new item, owned by the list; null when no item could be made.
KX_VIRTUAL(kxList, pushFront)
// The new item before item (which must belong to the list), owned by the list; null for a null
// item or when no item could be made.
KX_VIRTUAL(kxList, insertPrev)
// The new item after item (which must belong to the list), owned by the list; null for a null
// item or when no item could be made.
KX_VIRTUAL(kxList, insertNext)
// The item now first, owned by the list; null when the list is or becomes empty.
KX_VIRTUAL(kxList, popFront)
// The item now last, owned by the list; null when the list is or becomes empty.
KX_VIRTUAL(kxList, popBack)
// Deletes item (which must belong to the list); returns the item before it, or what popFront or
// popBack return for the first or last item; null for a null item. The result is the list's.
KX_VIRTUAL(kxList, removeItem)
// The first item whose element compares equal to key, owned by the list; null when none does or
// the list has no compare function.
KX_VIRTUAL(kxList, find)
// The last element, owned by the list; null for an empty list.
KX_VIRTUAL(kxList, getBack)
// The first element, owned by the list; null for an empty list.
KX_VIRTUAL(kxList, getFront)
// Deletes every element; never fails.
KX_VIRTUAL(kxList, empty)
// The element at index, owned by the list; null for an index outside the list.
KX_VIRTUAL(kxList, getAt)
// The item at index, owned by the list; null for an index outside the list.
KX_VIRTUAL(kxList, getItemAt)
// Deletes the item at index and returns what removeItem returns; null, nothing changed, for an
// index outside the list.
KX_VIRTUAL(kxList, removeAt)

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
#define KX_DEFINE_TYPED_LIST(C, size, storePointer, constructor, compare) \
  KX_DEFINE_SETUP_CLASS(C, kxList_describe(self, {size, storePointer, constructor}, compare))
