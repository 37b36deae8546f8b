// kxScrollWidget: scrolls one child widget, stretched to the viewport's width and as tall as it
// likes. The scrolled widget is the viewport's first child; the area keeps no pointer of its own.
#pragma once

#include "kxBaseScrollable.h"

#define kxScrollWidget_METHODS(X, C)                                                              \
  X(C, OVERRIDE, create)                                                                          \
  X(C, OVERRIDE, destroy)                                                                         \
  /* Refits the child to its preferred size, re-runs the layout pass and re-applies the bars'    \
     values clamped to their new ranges. */                                                       \
  X(C, OVERRIDE, updateContent)                                                                   \
  /* Makes the widget the scrolled content (the viewport owns it from then on), releasing a      \
     previous one; null is ignored. */                                                            \
  X(C, NEW, void, setWidget, kxWidget* widget)                                                    \
  /* Slot of "scrollView": the child moves to (-x, -y). */                                        \
  X(C, NEW, void, scrollWidget, kxInt32 x, kxInt32 y)                                             \
  /* Slot of "viewPortSizeChanged" and of the child's "resize": the child spans the viewport's   \
     width; the bars describe its size. */                                                        \
  X(C, NEW, void, updateViewPort)                                                                 \
  /* Slot of the viewport's "childAdded": listens to the child's "resize". */                     \
  X(C, NEW, void, viewPortChildChanged, kxBaseClass* child)

struct kxScrollWidget : kxBaseScrollable {
  KX_MEMBERS(kxScrollWidget, kxBaseScrollable)
};
KX_CLASS(kxScrollWidget)
