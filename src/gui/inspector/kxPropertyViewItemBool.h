// kxPropertyViewItemBool: the editor of "kxBool" properties: a check box without text that writes
// every toggle.
#pragma once

#include "kxPropertyViewItem.h"

struct kxCheckBox;

#define kxPropertyViewItemBool_METHODS(X, C) \
  X(C, OVERRIDE, create)                     \
  X(C, OVERRIDE, getHandledType)             \
  X(C, OVERRIDE, initWidget)                 \
  X(C, OVERRIDE, updateFromProperty)         \
  X(C, NEW, void, slotCheckToggled, bool checked)

#define kxPropertyViewItemBool_FIELDS(X, C) \
  /* A child of the editor. */              \
  X(C, CHILD, kxCheckBox, checkBox)
struct kxPropertyViewItemBool : kxPropertyViewItem {
  KX_MEMBERS(kxPropertyViewItemBool, kxPropertyViewItem)
  KX_FIELDS(kxPropertyViewItemBool)
};
KX_CLASS(kxPropertyViewItemBool)
