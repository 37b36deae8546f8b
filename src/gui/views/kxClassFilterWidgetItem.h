// kxClassFilterWidgetItem: the checkable button of one class in a class filter panel; it carries
// the class's name.
#pragma once

#include "kxPushButton.h"

#define kxClassFilterWidgetItem_METHODS(X, C)        \
  X(C, OVERRIDE, create)                             \
  /* Copies the class name; null changes nothing. */ \
  X(C, NEW, void, setData, kxString* name)           \
  /* The item's own class-name string. */            \
  X(C, NEW, kxString*, getData)

#define kxClassFilterWidgetItem_FIELDS(X, C) X(C, OWN, kxString, className)
struct kxClassFilterWidgetItem : kxPushButton {
  KX_MEMBERS(kxClassFilterWidgetItem, kxPushButton)
  KX_FIELDS(kxClassFilterWidgetItem)
};
KX_CLASS(kxClassFilterWidgetItem)
