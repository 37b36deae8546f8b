// kxPropertyViewItemInt: the editor of "kxInt" properties: a spin box over -2147483647 .. 2147483647
// that writes every value it reports.
#pragma once

#include "kxPropertyViewItem.h"

struct kxIntSpinBox;

#define kxPropertyViewItemInt_METHODS(X, C) \
  X(C, OVERRIDE, create)                    \
  X(C, OVERRIDE, getHandledType)            \
  X(C, OVERRIDE, initWidget)                \
  X(C, OVERRIDE, updateFromProperty)        \
  X(C, NEW, void, slotValueChanged, kxInt32 value)

#define kxPropertyViewItemInt_FIELDS(X, C) \
  /* A child of the editor. */             \
  X(C, CHILD, kxIntSpinBox, spinBox)
struct kxPropertyViewItemInt : kxPropertyViewItem {
  KX_MEMBERS(kxPropertyViewItemInt, kxPropertyViewItem)
  KX_FIELDS(kxPropertyViewItemInt)
};
KX_CLASS(kxPropertyViewItemInt)
