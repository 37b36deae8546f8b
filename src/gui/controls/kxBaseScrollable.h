// kxBaseScrollable: the base of the scrolling views. It owns a viewport on which a subclass shows
// its content and a horizontal and a vertical scroll bar, shown by policy, places them at every
// size event, and scrolls vertically when the wheel turns over the viewport.
//
// A subclass describes its content on each bar as minimum 0, page step = the content's extent,
// maximum = max(0, extent - viewport extent), and wires its own slots by name in its create:
// "viewPortSizeChanged" () to a slot that sets the bars that way, "scrollView" (x, y) to a slot
// that shows the content at offset (x, y), and, when it draws its content, the viewport's
// "painted" to a slot that does.
// Policies (per bar): bit 1 always hidden, else bit 2 always shown, else bit 4 shown when the
// content is larger than the viewport; 4 for both.
// Signals: "viewPortSizeChanged" () each time a layout pass gives the viewport a new rectangle;
// "scrollView" (x, y) after every value change of either bar.
#pragma once

#include "kxWidget.h"

struct kxScrollBar;

#define kxBaseScrollable_METHODS(X, C)                                                                          \
  X(C, OVERRIDE, create)                                                                                        \
  /* A size event places the viewport and the bars; every event then emits its widget signal                    \
     a second time, after the placing. */                                                                       \
  X(C, OVERRIDE, processWidgetEvent)                                                                            \
  /* The viewport, owned by the area. */                                                                        \
  X(C, NEW, kxWidget*, getViewPort)                                                                             \
  /* Slot of both bars' "valueChanged": emits "scrollView" with the bars' values. */                            \
  X(C, NEW, void, scrollValueChanged, kxInt32 value)                                                            \
  /* Runs the layout pass for the area's current size: for a subclass whose content changed. */                 \
  X(C, NEW, void, updateContent)                                                                                \
  X(C, NEW, void, scrollTo, kxInt32 x, kxInt32 y)                                                               \
  /* Set the bar's value (clamped by the bar). */                                                               \
  X(C, NEW, void, scrollToX, kxInt32 x)                                                                         \
  X(C, NEW, void, scrollToY, kxInt32 y)                                                                         \
  /* Slot of the GUI manager's "dispatchEvent": a wheel event over the viewport scrolls by the                  \
     vertical bar's line step and is consumed. */                                                               \
  X(C, NEW, void, mainEventFilter, kxEvent* event)                                                              \
  /* Every scroll area has these from its creation, so subclasses can block them before the first emission: the \
   * viewport's size changed; the view scrolled. */                                                             \
  X(C, SIGNAL_AT_CREATE, "viewPortSizeChanged")                                                                 \
  X(C, SIGNAL_AT_CREATE, "scrollView", kxInt32, kxInt32)

#define kxBaseScrollable_FIELDS(X, C)                         \
  /* The three children are owned through the widget tree. */ \
  X(C, CHILD, kxScrollBar, hBar)                              \
  X(C, CHILD, kxScrollBar, vBar)                              \
  X(C, CHILD, kxWidget, viewPort)
struct kxBaseScrollable : kxWidget {
  KX_MEMBERS(kxBaseScrollable, kxWidget)
  KX_FIELDS(kxBaseScrollable)
  kxInt32 hPolicy;
  kxInt32 vPolicy;
};
KX_CLASS(kxBaseScrollable)

// Shows or hides each bar by its policy for the viewport's current size.
void kxBaseScrollable_updateScrollBars(kxBaseScrollable* area);
// Sets a bar's page step and range 0..max(0, content - view): the content convention.
void kxBaseScrollable_describe(kxScrollBar* bar, kxInt32 content, kxInt32 view);
// Raises a bar's value by how far offset + view passes content (the bar clamps it), when the
// offset is positive: keeps a view that shrank content behind it at the content's end.
void kxBaseScrollable_pullBack(kxScrollBar* bar, kxInt32 offset, kxInt32 view, kxInt32 content);
// Runs the area's layout pass with "viewPortSizeChanged" blocked: for a subclass's
// updateViewPort, which the pass must not call again.
void kxBaseScrollable_relayoutQuietly(kxBaseScrollable* area);
