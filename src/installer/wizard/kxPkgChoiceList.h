// kxPkgChoiceList: the wizard's one-of-many choice: a column of toggle buttons, one per element,
// in the order added, at most one of them checked. A press checks the element and emits
// "selectionChanged" () and "currentIndexChanged" (index); setCurrentIndex emits nothing.
#pragma once

#include "kxWidget.h"

#define kxPkgChoiceList_METHODS(X, C) X(C, OVERRIDE, create)

struct kxPkgChoiceList : kxWidget {
  KX_MEMBERS(kxPkgChoiceList, kxWidget)
};
KX_CLASS(kxPkgChoiceList)

// Appends an element showing text (copied); nothing for null arguments.
void kxPkgChoiceList_addElement(kxPkgChoiceList* list, const char* text);
kxInt32 kxPkgChoiceList_getCount(kxPkgChoiceList* list);
// The checked element's index, or -1 when none is.
kxInt32 kxPkgChoiceList_getCurrentIndex(kxPkgChoiceList* list);
// Checks the element at index (none for an index outside the list) without a signal.
void kxPkgChoiceList_setCurrentIndex(kxPkgChoiceList* list, kxInt32 index);
// The element's button at index, or null; owned by the list.
kxWidget* kxPkgChoiceList_elementAt(kxPkgChoiceList* list, kxInt32 index);
