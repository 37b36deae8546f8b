// kxBorderLayout: places each element at one of five positions: stacked along the top or bottom
// edge across the full inner width, stacked along the left or right edge between those stacks,
// or in the centre, which takes the room left (only the centre element added last is placed).
// Elements keep their preferred size across their edge and are stretched along it; the spacing
// separates neighbours. Nothing checks that the stacks fit: the centre may become empty or
// negative. Elements at an unknown position are kept (and released) but neither placed nor counted.
//
// The minimum (preferred) size sums the minimum (preferred) widths of the left, right and centre
// elements and the heights of the top, bottom and centre ones; the maximum is the preferred size.
// setRect places nothing without entries; getRect is the rectangle last given to it. addElement
// puts the element at the left; the list operations count entries in the order added.
#pragma once

#include "kxLayout.h"

struct kxPtrList;

enum kxBorderPosition : kxInt32 {
  kxBorderPosition_Left = 0,
  kxBorderPosition_Top = 1,
  kxBorderPosition_Bottom = 2,
  kxBorderPosition_Right = 3,
  kxBorderPosition_Centre = 4,
};

// One placed element (owned by the layout) and its position.
struct kxBorderEntry {
  kxLayoutElement* element;
  kxInt32 position;
};

#define kxBorderLayout_METHODS(X, C)                                                         \
  X(C, OVERRIDE, create)                                                                     \
  X(C, OVERRIDE, destroy)                                                                    \
  KX_LAYOUT_OPERATIONS(X, C)                                                                 \
  /* Wraps the widget at the position; null is ignored. */                                   \
  X(C, NEW, void, addWidgetAtPos, kxWidget* widget, kxInt32 position)                        \
  /* Puts the layout (owned from then on) into a plain widget of its own at the position. */ \
  X(C, NEW, void, addElementAtPos, kxLayout* layout, kxInt32 position)

// kxBorderEntry records in the order added, each holding one reference on its element.
#define kxBorderLayout_FIELDS(X, C) X(C, FRESH, kxPtrList, entries)
struct kxBorderLayout : kxLayout {
  KX_MEMBERS(kxBorderLayout, kxLayout)
  KX_FIELDS(kxBorderLayout)
  kxRect rect;
};
KX_CLASS(kxBorderLayout)
