// kxPropertyViewItemVector3: the editor of "kxVector3" properties: one spin box per axis. A change of one axis is
// written to every target, each keeping its other axes; axes on which the targets disagree are
// drawn in red.
#pragma once

#include "kxPropertyViewItem.h"

struct kxVector3Widget;

#define kxPropertyViewItemVector3_METHODS(X, C)                                    \
  X(C, OVERRIDE, create)                                                           \
  X(C, OVERRIDE, getHandledType)                                                   \
  /* The vector widget shows every axis in the unit type. */                       \
  X(C, OVERRIDE, initWidget)                                                       \
  X(C, OVERRIDE, updateFromProperty)                                               \
  /* Marks the axes on which the targets disagree, whatever the conflict state. */ \
  X(C, OVERRIDE, handleConflict)                                                   \
  X(C, NEW, void, slotValueXChanged, double x)                                     \
  X(C, NEW, void, slotValueYChanged, double y)                                     \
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
