// The element list of the layouts that keep their elements in order (box, flow): the layout owns
// every element in it. Insertion at an index outside the list appends, so no element is lost.
#pragma once

#include "kxLayout.h"
#include "kxPtrList.h"

inline kxLayoutElement* kxLayoutList_element(kxListItem* item) { return static_cast<kxLayoutElement*>(item->data); }

// Stores element before index (appended for an index outside the list) and hands the parent
// widget down. A null element, or the layout itself, is ignored; on failure the element is released.
inline void kxLayoutList_insert(kxLayout* layout, kxPtrList* list, kxLayoutElement* element, kxInt32 index) {
  if (!element || element == layout) return;
  kxListItem* item = index >= 0 ? kxList_getItemAt(list, index) : nullptr;
  if (!(item ? kxList_insertPrev(list, item, element) : kxList_pushBack(list, element))) {
    kxOOP_release(element);
    return;
  }
  kxLayout_reparentLayouts(layout);
}

// Hands the layout's parent widget down to every element of its list, in order, as
// reparentLayouts does, in one walk of the list.
inline void kxLayoutList_reparent(kxLayout* layout, kxPtrList* list) {
  if (!layout->parentWidget) return;
  for (kxListItem* item = list->first; item; item = item->next) kxLayout_adopt(layout, kxLayoutList_element(item));
}

// Takes the element at index out of the list; the caller owns it. Null outside the list.
inline kxLayoutElement* kxLayoutList_remove(kxPtrList* list, kxInt32 index) {
  auto* element = static_cast<kxLayoutElement*>(kxList_getAt(list, index));
  if (element) kxList_removeAt(list, index);
  return element;
}

// Releases every element of the list; the list itself, and its items, stay for the caller.
inline void kxLayoutList_releaseElements(kxPtrList* list) {
  if (!list) return;
  for (kxListItem* item = list->first; item; item = item->next) kxOOP_release(kxLayoutList_element(item));
}
