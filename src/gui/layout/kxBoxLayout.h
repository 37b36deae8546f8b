// kxBoxLayout: places its elements in one row (orientation 0, left to right) or one column (any
// other orientation, top to bottom), each across the box's full inner breadth. The length is
// shared in three regimes: below the sum of minimums every element gets its minimum (and the
// elements run past the end); up to the sum of preferred sizes each grows from its minimum in
// proportion to how far it can grow towards its preferred size; beyond that each grows from its
// preferred size in proportion to how far it can grow towards its maximum. Pixels lost to
// rounding stay free after the last element. Sizes are read afresh by every outermost call (a
// placement or a size query); within it each box reads its elements' sizes once, so a nest of boxes
// costs one visit per element however deep it is.
//
// The sizes are the totals of the elements with spacings, content offsets and margins; setRect
// places every element, springs and hidden widgets included. Springs, spacings and stretches are
// spring elements: fixed or growing room along the box.
#pragma once

#include "kxLayout.h"

struct kxPtrList;

#define kxBoxLayout_METHODS(X, C)                                                            \
  X(C, OVERRIDE, create)                                                                     \
  X(C, OVERRIDE, destroy)                                                                    \
  KX_LAYOUT_OPERATIONS(X, C)                                                                 \
  /* Walks the list itself rather than indexing it element by element. */                    \
  X(C, OVERRIDE, reparentLayouts)                                                            \
  /* Stored as is; nothing is invalidated. */                                                \
  X(C, NEW, void, setOrientation, kxInt32 orientation)                                       \
  X(C, NEW, kxInt32, getOrientation)                                                         \
  /* A spring of length min..max inserted after the element at index; appended for -1 or any \
     index outside the list. */                                                              \
  X(C, NEW, void, insertSpring, kxInt32 min, kxInt32 max, kxInt32 index)                     \
  /* A fixed gap of size pixels. */                                                          \
  X(C, NEW, void, insertSpacing, kxInt32 size, kxInt32 index)                                \
  /* A gap of at least min pixels that takes the free room. */                               \
  X(C, NEW, void, insertStretch, kxInt32 min, kxInt32 index)

// The elements in order, one reference held on each.
#define kxBoxLayout_FIELDS(X, C) X(C, FRESH, kxPtrList, elements)
struct kxBoxLayout : kxLayout {
  KX_MEMBERS(kxBoxLayout, kxLayout)
  KX_FIELDS(kxBoxLayout)
  kxInt32 orientation;
  kxRect rect;
  kxUInt64 sizesPass;  // the outermost call the three sizes below were read in; 0 for none
  kxSize sizes[3];     // minimum, preferred and maximum, margins included
};
KX_CLASS(kxBoxLayout)
