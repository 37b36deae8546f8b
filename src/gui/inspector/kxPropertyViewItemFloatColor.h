// kxPropertyViewItemFloatColor: the editor of "kxFloatColor" properties: a colour swatch. A shown
// component becomes the low 8 bits of the integer part of component x 255 (so values outside
// 0 .. 1 show wrapped, 1.2 as 50); a colour chosen in the swatch is written to every target as
// byte / 255 per component.
#pragma once

#include "kxPropertyViewItem.h"

struct kxByteColor;
struct kxColorWidget;

#define kxPropertyViewItemFloatColor_METHODS(X, C) \
  X(C, OVERRIDE, create)                           \
  X(C, OVERRIDE, getHandledType)                   \
  /* Nothing: colours have no unit. */             \
  X(C, OVERRIDE, initWidget)                       \
  X(C, OVERRIDE, updateFromProperty)               \
  /* Slot of the swatch's "sigValueChanged". */    \
  X(C, NEW, void, slotValueChanged, const kxByteColor* colour)

#define kxPropertyViewItemFloatColor_FIELDS(X, C) \
  /* A child of the editor. */                    \
  X(C, CHILD, kxColorWidget, colorWidget)
struct kxPropertyViewItemFloatColor : kxPropertyViewItem {
  KX_MEMBERS(kxPropertyViewItemFloatColor, kxPropertyViewItem)
  KX_FIELDS(kxPropertyViewItemFloatColor)
};
KX_CLASS(kxPropertyViewItemFloatColor)

// The byte a colour component shows as: the low 8 bits of the integer part of component x 255.
kxUInt8 kxPropertyViewItemFloatColor_byteOf(double component);
