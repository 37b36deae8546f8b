// kxLayoutElement: what a layout arranges (a nested layout, a widget element or a spring): an
// element reports a minimum, a preferred and a maximum size and takes a rectangle, in the
// coordinates of the content area of the widget that owns the outermost layout. The size, rect
// and type operations are abstract here. Elements are not serialised: read and write do nothing
// and succeed.
#pragma once

#include "kxGeometry.h"
#include "kxObject.h"

// The kinds getType answers.
enum kxLayoutElementType : kxInt32 {
  kxLayoutElementType_Layout = 0,
  kxLayoutElementType_Widget = 1,
  kxLayoutElementType_Spring = 2,
};

#define kxLayoutElement_METHODS(X, C)                                                 \
  X(C, OVERRIDE, read)                                                                \
  X(C, OVERRIDE, write)                                                               \
  X(C, NEW_ABSTRACT, kxSize, getPreferredSize)                                        \
  X(C, NEW_ABSTRACT, kxSize, getMinimumSize)                                          \
  X(C, NEW_ABSTRACT, kxSize, getMaximumSize)                                          \
  X(C, NEW_ABSTRACT, void, setRect, const kxRect* rect)                               \
  X(C, NEW_ABSTRACT, kxRect, getRect)                                                 \
  X(C, NEW_ABSTRACT, kxInt32, getType)                                                \
  /* The room the element needs around the sizes it reports (a widget's frame); (0, 0) \
     here. */                                                                         \
  X(C, NEW, kxSize, getContentOffset)

struct kxLayoutElement : kxObject {
  KX_MEMBERS(kxLayoutElement, kxObject)
};
KX_CLASS(kxLayoutElement)
