// kxLayout: the base of every layout. A layout places the children of one widget, its parent
// widget (set once, not owned: the widget owns its layout), inside the rectangle the widget's
// refit gives it, keeping a margin inside that rectangle and a spacing between elements. The
// content margins are room inside the widget's content area that the layout leaves free; the
// widget resets them to 0 at every size change.
//
// The element list is the concrete layouts' (abstract here), as are the sizes, setRect and getRect
// inherited from kxLayoutElement. The layout owns its elements; an element added at an index
// outside the list is appended rather than dropped.
#pragma once

#include "kxLayoutElement.h"

struct kxWidget;
struct kxWidgetElement;

// Left, top, right and bottom room, in that order.
struct kxMargins {
  kxInt32 left;
  kxInt32 top;
  kxInt32 right;
  kxInt32 bottom;
};

#define kxLayout_METHODS(X, C)                                                                   \
  X(C, OVERRIDE, create)                                                                         \
  /* Always 0 (a layout). */                                                                     \
  X(C, OVERRIDE, getType)                                                                        \
  /* Appends the element (owned from then on) and hands the parent widget down; null, or the     \
     layout itself, is ignored. */                                                               \
  X(C, NEW_ABSTRACT, void, addElement, kxLayoutElement* element)                                 \
  /* The same, inserted before the element at index (appended for an index outside the list). */ \
  X(C, NEW_ABSTRACT, void, addElementAt, kxLayoutElement* element, kxInt32 index)                \
  /* The element at index, owned by the layout; null outside the list. */                        \
  X(C, NEW_ABSTRACT, kxLayoutElement*, getElementAt, kxInt32 index)                              \
  /* Takes the element out; the caller owns it. Null outside the list. */                        \
  X(C, NEW_ABSTRACT, kxLayoutElement*, removeElementAt, kxInt32 index)                           \
  X(C, NEW_ABSTRACT, kxInt32, getCount)                                                          \
  /* Wraps the widget in an element the layout then owns, makes the parent widget its parent     \
     and invalidates it; null is ignored. */                                                     \
  X(C, NEW, void, addWidget, kxWidget* widget)                                                   \
  /* The same, inserted before the element at index (appended for an index outside the list). */ \
  X(C, NEW, void, addWidgetAt, kxWidget* widget, kxInt32 index)                                  \
  /* Takes the widget (and invalidates it) only while no parent widget is set; later calls are   \
     ignored. */                                                                                 \
  X(C, NEW, void, setParentWidget, kxWidget* widget)                                             \
  /* The parent widget, or null; not owned. */                                                   \
  X(C, NEW, kxWidget*, getParentWidget)                                                          \
  /* Store the value, then invalidate the parent widget when there is one. */                    \
  X(C, NEW, void, setMargin, kxInt32 margin)                                                     \
  X(C, NEW, kxInt32, getMargin)                                                                  \
  X(C, NEW, void, setSpacing, kxInt32 spacing)                                                   \
  X(C, NEW, kxInt32, getSpacing)                                                                 \
  X(C, NEW, kxMargins, getContentMargins)                                                        \
  /* Copies the four values; a null argument changes nothing. Nothing is invalidated. */         \
  X(C, NEW, void, setContentMargins, const kxMargins* margins)                                   \
  /* Invalidates the parent widget when there is one. */                                         \
  X(C, NEW, void, update)                                                                        \
  /* Hands the parent widget down: wrapped widgets without a parent and nested layouts without a \
     parent widget (whose own subtrees follow) get it. Nothing until a parent widget is set. */  \
  X(C, NEW, void, reparentLayouts)

// What every concrete layout fills, after its create and destroy: the sizes and rectangle of an
// element and the element list, each by the rules above unless the layout's comment says
// otherwise.
#define KX_LAYOUT_OPERATIONS(X, C) \
  X(C, OVERRIDE, getPreferredSize) \
  X(C, OVERRIDE, getMinimumSize)   \
  X(C, OVERRIDE, getMaximumSize)   \
  X(C, OVERRIDE, setRect)          \
  X(C, OVERRIDE, getRect)          \
  X(C, OVERRIDE, addElement)       \
  X(C, OVERRIDE, addElementAt)     \
  X(C, OVERRIDE, getElementAt)     \
  X(C, OVERRIDE, removeElementAt)  \
  X(C, OVERRIDE, getCount)

// The widget the layout arranges, which owns the layout.
#define kxLayout_FIELDS(X, C) X(C, LINK, kxWidget, parentWidget)
struct kxLayout : kxLayoutElement {
  KX_MEMBERS(kxLayout, kxLayoutElement)
  KX_FIELDS(kxLayout)
  kxInt32 margin;
  kxInt32 spacing;
  kxMargins contentMargins;
};
KX_CLASS(kxLayout)

// A new widget element (owned by the caller) holding widget, with the layout's parent widget made
// the widget's parent; null for a null widget or when no element could be made.
kxWidgetElement* kxLayout_wrapWidget(kxLayout* layout, kxWidget* widget);
// Hands the layout's parent widget down to one of its elements, as reparentLayouts does to each:
// a wrapped widget without a parent gets it, a nested layout without a parent widget gets it and
// passes it on. Nothing while the layout has no parent widget.
void kxLayout_adopt(kxLayout* self, kxLayoutElement* element);
