// kxTreeViewElement: the row of a model tree view; column 0 carries the node it shows as its
// data (never owned).
#pragma once

#include "kxTreeWidgetElement.h"

#define kxTreeViewElement_METHODS(X, C) \
  X(C, OVERRIDE, create)                \
  X(C, OVERRIDE, destroy)               \
  /* setText(text, 0); the slot of the node's "signameChanged". */ \
  X(C, NEW, void, setFirstColumnText, kxString* text)

struct kxTreeViewElement : kxTreeWidgetElement {
  KX_MEMBERS(kxTreeViewElement, kxTreeWidgetElement)
};
KX_CLASS(kxTreeViewElement)
