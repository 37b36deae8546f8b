// kxListWidgetElement: one row of a kxListWidget: a text, an optional image leading it, user data
// and visibility (from kxBaseElement), a selection flag, and the row rectangle the list's layout
// pass gives it. Rows are not widgets: the list lays them out, paints and hit-tests them.
#pragma once

#include "kxBaseElement.h"
#include "kxGeometry.h"

struct kxListWidget;
struct kxPainter;

#define kxListWidgetElement_METHODS(X, C)                                                         \
  X(C, OVERRIDE, create)                                                                          \
  X(C, OVERRIDE, destroy)                                                                         \
  /* The four setters that change a row's size also tell the lists that rows changed. */          \
  X(C, OVERRIDE, setText)                                                                         \
  X(C, OVERRIDE, setImage)                                                                        \
  X(C, OVERRIDE, setFont)                                                                         \
  X(C, OVERRIDE, setVisible)                                                                      \
  /* A size other than 0 x 0 replaces the measured one. */                                        \
  X(C, NEW, void, setPreferredSize, kxSize size)                                                  \
  /* The stored size when set; else the text's width (plus the list's image width when there is \
     an image) by the font height (at least the image height), plus 8 in height; 100 x 28        \
     without a font. */                                                                           \
  X(C, NEW, kxSize, getPreferredSize)                                                             \
  /* Draws the row with the painter's origin at its top-left corner. */                           \
  X(C, NEW, void, paint, kxPainter* painter)                                                      \
  /* Store and answer the flag: no signal, no repaint request. */                                 \
  X(C, NEW, void, setSelected, bool selected)                                                     \
  X(C, NEW, bool, isSelected)

struct kxListWidgetElement : kxBaseElement {
  KX_MEMBERS(kxListWidgetElement, kxBaseElement)
  // The list the element was last added to; not owned.
  kxListWidget* owner;
  kxSize preferredSize;
  // The row in content coordinates, written by the list's layout pass.
  kxRect rect;
  kxUInt8 selected;
  // The element's position in its list at the last layout pass (for the stripes).
  kxInt32 index;
};
KX_CLASS(kxListWidgetElement)

// Counts the changes of size (text, image, font, visibility, preferred size) made through the
// setters of elements that belong to a list: a list whose rows were laid out at another count
// lays them all out again.
kxUInt32 kxListWidgetElement_changes();
