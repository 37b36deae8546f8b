// kxPropertyViewItemVector3: the editor of "kxVector3" properties: one spin box per axis. A change of one axis is
// written to every target, each keeping its other axes; axes on which the targets disagree are
// drawn in red.
#pragma once

#include "kxPropertyViewItemVector2.h"

struct kxVector3Widget;

#define kxPropertyViewItemVector3_METHODS(X, C) \
  X(C, OVERRIDE, create)                        \
  KX_PROPERTY_VIEW_ITEM_AXES_OPERATIONS(X, C)   \
  X(C, NEW, void, slotValueZChanged, double z)

#define kxPropertyViewItemVector3_FIELDS(X, C) \
  /* A child of the editor. */                 \
  X(C, CHILD, kxVector3Widget, vectorWidget)
struct kxPropertyViewItemVector3 : kxPropertyViewItem {
  KX_MEMBERS(kxPropertyViewItemVector3, kxPropertyViewItem)
  KX_FIELDS(kxPropertyViewItemVector3)
};
KX_CLASS(kxPropertyViewItemVector3)

// Writes value into one axis (0 x, 1 y, 2 z) of every target's vector; nothing when the
// write is refused.
void kxPropertyViewItemVector3_setValue(kxPropertyViewItemVector3* editor, int axis, double value);
