// kxWidgetElement: a widget as an element of a layout. The element holds one reference to its
// widget and forgets it when the widget dies first; destroying the element detaches the widget
// from its parent widget and drops the reference. A hidden widget takes no room (zero sizes), and
// a widget element prefers its minimum, capped by the widget's maximum: whatever room a layout
// gives beyond that comes from the layout's distribution, not from the widget.
#pragma once

#include "kxLayoutElement.h"

struct kxWidget;

#define kxWidgetElement_METHODS(X, C)                                                    \
  X(C, OVERRIDE, destroy)                                                                \
  X(C, OVERRIDE, getPreferredSize)                                                       \
  X(C, OVERRIDE, getMinimumSize)                                                         \
  X(C, OVERRIDE, getMaximumSize)                                                         \
  /* Hands the rectangle to the widget unchanged; nothing without a widget. */           \
  X(C, OVERRIDE, setRect)                                                                \
  /* The widget's rectangle; all zeros without a widget. */                              \
  X(C, OVERRIDE, getRect)                                                                \
  X(C, OVERRIDE, getType)                                                                \
  /* The widget's frame: rectangle minus content rectangle, each axis at least 0. */     \
  X(C, OVERRIDE, getContentOffset)                                                       \
  /* Takes a reference on the widget and listens for its death; called once, right after \
     creation. Null is ignored. */                                                       \
  X(C, NEW, void, setWidget, kxWidget* widget)                                           \
  /* The widget, or null once it died; owned by the element. */                          \
  X(C, NEW, kxWidget*, getWidget)                                                        \
  /* Reached by the widget's "destroyed" signal: the element forgets the widget. */      \
  X(C, NEW, void, widgetDestroyed, kxBaseClass* dying)

// One reference on the widget, which the element detaches from its parent as it dies.
#define kxWidgetElement_FIELDS(X, C) X(C, HOLD, kxWidget, widget)
struct kxWidgetElement : kxLayoutElement {
  KX_MEMBERS(kxWidgetElement, kxLayoutElement)
  KX_FIELDS(kxWidgetElement)
};
KX_CLASS(kxWidgetElement)
