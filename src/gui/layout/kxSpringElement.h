// kxSpringElement: empty room in a box layout. Along the box's direction it is at least minSize
// and prefers (and at most takes) maxSize; across it takes nothing. Its rectangle is ignored.
// Only kxBoxLayout::insertSpring makes springs, setting the parent layout at once.
#pragma once

#include "kxLayoutElement.h"

struct kxBoxLayout;

#define kxSpringElement_METHODS(X, C)                                     \
  X(C, OVERRIDE, create)                                                  \
  X(C, OVERRIDE, getPreferredSize)                                        \
  X(C, OVERRIDE, getMinimumSize)                                          \
  X(C, OVERRIDE, getMaximumSize)                                          \
  /* Ignored: a spring only takes room. */                                \
  X(C, OVERRIDE, setRect)                                                 \
  /* All zeros. */                                                        \
  X(C, OVERRIDE, getRect)                                                 \
  X(C, OVERRIDE, getType)                                                 \
  /* The box whose direction the sizes follow; not owned. */              \
  X(C, NEW, void, setParentLayout, kxBoxLayout* layout)                   \
  /* Stored unchecked: a negative minimum enters the box's sums as is. */ \
  X(C, NEW, void, setMinSize, kxInt32 size)                               \
  X(C, NEW, void, setMaxSize, kxInt32 size)

#define kxSpringElement_FIELDS(X, C) X(C, LINK, kxBoxLayout, parentLayout)
struct kxSpringElement : kxLayoutElement {
  KX_MEMBERS(kxSpringElement, kxLayoutElement)
  KX_FIELDS(kxSpringElement)
  kxInt32 minSize;
  kxInt32 maxSize;
};
KX_CLASS(kxSpringElement)
