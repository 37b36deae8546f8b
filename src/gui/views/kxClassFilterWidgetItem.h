// kxClassFilterWidgetItem: the checkable button of one class in a class filter panel; it carries
// the class's name.
#pragma once

#include "kxPushButton.h"

#define kxClassFilterWidgetItem_METHODS(X, C)                          \
  X(C, OVERRIDE, create)                                               \
  X(C, OVERRIDE, destroy)                                              \
  /* Copies the class name; null changes nothing. */                   \
  X(C, NEW, void, setData, kxString* name)                             \
  /* The item's own class-name string. */                              \
  X(C, NEW, kxString*, getData)

struct kxClassFilterWidgetItem : kxPushButton {
  KX_MEMBERS(kxClassFilterWidgetItem, kxPushButton)
  // Owned.
  kxString* className;
};
KX_CLASS(kxClassFilterWidgetItem)
