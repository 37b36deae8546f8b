// kxPropertyViewItemFloat: the editor of "kxFloat" properties: a spin box showing the value in the
// property's unit, writing every value it reports.
#pragma once

#include "kxPropertyViewItem.h"

struct kxFloatSpinBox;

#define kxPropertyViewItemFloat_METHODS(X, C) \
  X(C, OVERRIDE, create)                      \
  X(C, OVERRIDE, getHandledType)              \
  X(C, OVERRIDE, initWidget)                  \
  X(C, OVERRIDE, updateFromProperty)          \
  X(C, OVERRIDE, updateUnitType)              \
  X(C, NEW, void, slotValueChanged, double value)

#define kxPropertyViewItemFloat_FIELDS(X, C) \
  /* A child of the editor. */               \
  X(C, CHILD, kxFloatSpinBox, spinBox)
struct kxPropertyViewItemFloat : kxPropertyViewItem {
  KX_MEMBERS(kxPropertyViewItemFloat, kxPropertyViewItem)
  KX_FIELDS(kxPropertyViewItemFloat)
};
KX_CLASS(kxPropertyViewItemFloat)
