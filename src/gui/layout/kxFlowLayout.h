// kxFlowLayout: places its elements like words in a paragraph, left to right at their preferred
// sizes (content offsets included), each aligned to the top of its row, starting a new row when
// the next element would pass the right edge. Elements are never stretched; one wider than the
// row still goes first on an empty row. The layout has a single size: a single row of all the
// elements wide, and as high as the flow needs at the parent widget's present width.
#pragma once

#include "kxLayout.h"

struct kxPtrList;

#define kxFlowLayout_METHODS(X, C)                                                              \
  X(C, OVERRIDE, create)                                                                        \
  X(C, OVERRIDE, destroy)                                                                       \
  /* The sum of the minimum widths; the flow's height at the parent widget's width (at no width \
     without a parent widget), at least the tallest minimum. */                                 \
  X(C, OVERRIDE, getMinimumSize)                                                                \
  /* Both the minimum size. */                                                                  \
  X(C, OVERRIDE, getPreferredSize)                                                              \
  X(C, OVERRIDE, getMaximumSize)                                                                \
  X(C, OVERRIDE, setRect)                                                                       \
  X(C, OVERRIDE, getRect)                                                                       \
  /* Appends the element (owned from then on); null or the layout itself is ignored. */         \
  X(C, OVERRIDE, addElement)                                                                    \
  /* Inserts before the element at index; appends for an index outside the list. */             \
  X(C, OVERRIDE, addElementAt)                                                                  \
  /* The element at index, owned by the layout; null outside the list. */                       \
  X(C, OVERRIDE, getElementAt)                                                                  \
  /* Takes the element out; the caller owns it. Null outside the list. */                       \
  X(C, OVERRIDE, removeElementAt)                                                               \
  X(C, OVERRIDE, getCount)                                                                      \
  /* Walks the list itself rather than indexing it element by element. */                       \
  X(C, OVERRIDE, reparentLayouts)

// The elements in order, one reference held on each.
#define kxFlowLayout_FIELDS(X, C) X(C, FRESH, kxPtrList, elements)
struct kxFlowLayout : kxLayout {
  KX_MEMBERS(kxFlowLayout, kxLayout)
  KX_FIELDS(kxFlowLayout)
  kxRect rect;
};
KX_CLASS(kxFlowLayout)

// Runs the flow over rect, placing the elements when place is set; answers the y just below the
// last row plus the bottom margin (rect.y + 2 × margin when empty).
kxInt32 kxFlowLayout_layout(kxFlowLayout* layout, const kxRect* rect, bool place);
