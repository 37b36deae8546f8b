// kxPropertyViewItemFloat: the editor of "kxFloat" properties: a spin box showing the value in the
// property's unit, writing every value it reports.
#pragma once

#include "kxPropertyViewItem.h"

struct kxFloatSpinBox;

#define kxPropertyViewItemFloat_METHODS(X, C) \
  X(C, OVERRIDE, create)                      \
  X(C, OVERRIDE, destroy)                     \
  X(C, OVERRIDE, getHandledType)              \
  X(C, OVERRIDE, initWidget)                  \
  X(C, OVERRIDE, updateFromProperty)          \
  X(C, OVERRIDE, updateUnitType)              \
  X(C, NEW, void, slotValueChanged, double value)

struct kxPropertyViewItemFloat : kxPropertyViewItem {
  KX_MEMBERS(kxPropertyViewItemFloat, kxPropertyViewItem)
  // A child of the editor.
  kxFloatSpinBox* spinBox;
};
KX_CLASS(kxPropertyViewItemFloat)
