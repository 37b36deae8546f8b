// kxPropertyViewItemVector2: the editor of "kxVector2" properties: one spin box per axis. A change of one axis is
// written to every target, each keeping its other axes; axes on which the targets disagree are
// drawn in red.
#pragma once

#include "kxPropertyViewItem.h"

struct kxVector2Widget;

// The operations of the vector editors after create, X and Y first; the three-axis editor adds
// the slot of its Z axis.
#define KX_PROPERTY_VIEW_ITEM_AXES_OPERATIONS(X, C)                                \
  X(C, OVERRIDE, getHandledType)                                                   \
  /* The vector widget shows every axis in the unit type. */                       \
  X(C, OVERRIDE, initWidget)                                                       \
  X(C, OVERRIDE, updateFromProperty)                                               \
  /* Marks the axes on which the targets disagree, whatever the conflict state. */ \
  X(C, OVERRIDE, handleConflict)                                                   \
  X(C, NEW, void, slotValueXChanged, double x)                                     \
  X(C, NEW, void, slotValueYChanged, double y)

#define kxPropertyViewItemVector2_METHODS(X, C) \
  X(C, OVERRIDE, create)                        \
  KX_PROPERTY_VIEW_ITEM_AXES_OPERATIONS(X, C)

#define kxPropertyViewItemVector2_FIELDS(X, C) \
  /* A child of the editor. */                 \
  X(C, CHILD, kxVector2Widget, vectorWidget)
struct kxPropertyViewItemVector2 : kxPropertyViewItem {
  KX_MEMBERS(kxPropertyViewItemVector2, kxPropertyViewItem)
  KX_FIELDS(kxPropertyViewItemVector2)
};
KX_CLASS(kxPropertyViewItemVector2)

// Writes value into one axis (0 x, 1 y) of every target's vector; nothing when the
// write is refused.
void kxPropertyViewItemVector2_setValue(kxPropertyViewItemVector2* editor, int axis, double value);
