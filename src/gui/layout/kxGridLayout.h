// kxGridLayout: places elements in cells addressed by row and column. Every row is as high as its
// tallest cell and every column as wide as its widest, for each of the three sizes; the free room
// is shared among the columns and among the rows by the box layout's three rules, and every cell
// covers the full width of its column and height of its row. The grid only grows: a cell keeps
// its row and column whatever is added later. A span above 1 lets a cell reach over that many
// rows (columns) in all, the spacings between them included; 0 and 1 keep it in its own.
//
// Elements enter only through addCellWidget and addCellElement: addElement and addElementAt do
// nothing and leave the element the caller's. The slots are column-major (row + column × rows);
// getCount counts empty ones too, getElementAt answers null for an empty slot and removeElementAt
// empties the slot, handing its element to the caller.
#pragma once

#include "kxLayout.h"

// One occupied slot: the element (owned by the grid), its last rectangle and its spans.
struct kxGridCell {
  kxLayoutElement* element;
  kxRect rect;
  kxInt32 rowSpan;
  kxInt32 columnSpan;
};

#define kxGridLayout_METHODS(X, C)                                                                   \
  X(C, OVERRIDE, create)                                                                             \
  X(C, OVERRIDE, destroy)                                                                            \
  KX_LAYOUT_OPERATIONS(X, C)                                                                         \
  /* Wraps the widget into the cell (growing the grid) and invalidates the parent widget. False,     \
     nothing changed, for a null widget, a negative position or a grid past its size limit. */       \
  X(C, NEW, bool, addCellWidget, kxWidget* widget, kxInt32 row, kxInt32 column, kxInt32 rowSpan,     \
    kxInt32 columnSpan)                                                                              \
  /* Stores the element (owned from then on) in the cell, releasing any element there before. False  \
     for a refused position, and the element is then released. */                                   \
  X(C, NEW, bool, addCellElement, kxLayoutElement* element, kxInt32 row, kxInt32 column,             \
    kxInt32 rowSpan, kxInt32 columnSpan)                                                             \
  /* The element of that cell, owned by the grid; null for an empty cell or outside the grid. */     \
  X(C, NEW, kxLayoutElement*, getCellElement, kxInt32 row, kxInt32 column)

struct kxGridLayout : kxLayout {
  KX_MEMBERS(kxGridLayout, kxLayout)
  kxInt32 rows;
  kxInt32 columns;
  // rows × columns slots, column-major, each null or a cell; owned.
  kxGridCell** cells;
  kxRect rect;
};
KX_CLASS(kxGridLayout)

// The most slots a grid grows to; a position past it is refused.
constexpr kxInt32 kxGridLayout_maxSlots = 1 << 20;
