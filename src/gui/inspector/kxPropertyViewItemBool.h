// kxPropertyViewItemBool: the editor of "kxBool" properties: a check box without text that writes
// every toggle.
#pragma once

#include "kxPropertyViewItem.h"

struct kxCheckBox;

#define kxPropertyViewItemBool_METHODS(X, C) \
  X(C, OVERRIDE, create)                     \
  X(C, OVERRIDE, destroy)                    \
  X(C, OVERRIDE, getHandledType)             \
  X(C, OVERRIDE, initWidget)                 \
  X(C, OVERRIDE, updateFromProperty)         \
  X(C, NEW, void, slotCheckToggled, bool checked)

struct kxPropertyViewItemBool : kxPropertyViewItem {
  KX_MEMBERS(kxPropertyViewItemBool, kxPropertyViewItem)
  // A child of the editor.
  kxCheckBox* checkBox;
};
KX_CLASS(kxPropertyViewItemBool)
