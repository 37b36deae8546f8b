// kxTableWidgetElement: the text content of one kxTableWidget cell (a kxBaseElement) that knows
// its row and column once the table holds it, and paints itself into the rectangle the table
// gives: a band in the field or selection colour, its background colour when it has one, and its
// text left-aligned and centred vertically.
#pragma once

#include "kxBaseElement.h"
#include "kxGeometry.h"

struct kxPainter;

#define kxTableWidgetElement_METHODS(X, C)                                                 \
  X(C, OVERRIDE, create)                                                                   \
  /* Fills rect and draws the text in the application's palette and the element's font. */ \
  X(C, NEW, void, paint, kxPainter* painter, bool selected, const kxRect* rect)            \
  /* The cell's indices; -1 until a table holds the element. */                            \
  X(C, NEW, kxInt32, getRow)                                                               \
  X(C, NEW, kxInt32, getColumn)

struct kxTableWidgetElement : kxBaseElement {
  KX_MEMBERS(kxTableWidgetElement, kxBaseElement)
  kxInt32 row;
  kxInt32 column;
};
KX_CLASS(kxTableWidgetElement)
