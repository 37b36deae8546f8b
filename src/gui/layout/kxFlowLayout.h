// kxFlowLayout: places its elements like words in a paragraph, left to right at their preferred
// sizes (content offsets included), each aligned to the top of its row, starting a new row when
// the next element would pass the right edge. Elements are never stretched; one wider than the
// row still goes first on an empty row. The layout has a single size, its minimum, preferred and
// maximum alike: the sum of the minimum widths wide, and as high as the flow needs at the parent
// widget's present width (at no width without a parent widget), at least the tallest minimum.
#pragma once

#include "kxLayout.h"

struct kxPtrList;

#define kxFlowLayout_METHODS(X, C)                                        \
  X(C, OVERRIDE, create)                                                  \
  X(C, OVERRIDE, destroy)                                                 \
  KX_LAYOUT_OPERATIONS(X, C)                                              \
  /* Walks the list itself rather than indexing it element by element. */ \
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
