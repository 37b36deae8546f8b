// kxSeparator: a 5-pixel divider line between groups of controls, vertical by default and as
// long as its parent. Takes no input.
#pragma once

#include "kxWidget.h"

#define kxSeparator_METHODS(X, C)                                                                 \
  X(C, OVERRIDE, create)                                                                          \
  X(C, OVERRIDE, destroy)                                                                         \
  /* Only the line, 2 pixels in from the right (vertical) or bottom (horizontal) edge. */         \
  X(C, OVERRIDE, paint)                                                                           \
  /* 5 thick, the parent's height (vertical) or width (horizontal) long; 5 without a parent. */   \
  X(C, OVERRIDE, getPreferredSize)                                                                \
  X(C, OVERRIDE, getPreferredMinimumSize)

struct kxSeparator : kxWidget {
  KX_MEMBERS(kxSeparator, kxWidget)
};
KX_CLASS(kxSeparator)
