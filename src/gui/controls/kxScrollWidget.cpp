/*
 * Wires the scroll area's signals to its slots at creation: a viewport size change refits the
 * child, "scrollView" moves it, and every child added to the viewport gets its "resize" wired to
 * updateViewPort. The child is looked up each time as the viewport's first child. updateViewPort
 * gives the child the viewport's width at its own height and tells both bars the child's size
 * against the view.
 */
#include "kxScrollWidget.h"

#include "kxEvent.h"
#include "kxScrollBar.h"

KX_DEFINE_CLASS(kxScrollWidget)

namespace {

kxWidget* scrolled(kxScrollWidget* self) { return kxOOP_cast<kxWidget>(kxTree_getChildAt(self->viewPort, 0)); }

void fitToPreferred(kxWidget* child) {
  kxSize p = kxWidget_getPreferredSize(child);
  // Places the child back at the origin, undoing any scroll offset until the bars set it again.
  kxRect r{0, 0, p.w, p.h};
  kxWidget_setRect(child, &r);
}

// The child's "resize" carries the event; the refit ignores it.
void onChildResized(kxScrollWidget* self, kxEvent*) { kxScrollWidget_updateViewPort(self); }

}  // namespace

bool kxScrollWidget::create(kxScrollWidget* self) {
  if (!kxSuper<kxScrollWidget>()->create(self)) return false;
  KX_CONNECT(self->viewPort, "childAdded", self, viewPortChildChanged);
  KX_CONNECT(self, "viewPortSizeChanged", self, updateViewPort);
  KX_CONNECT(self, "scrollView", self, scrollWidget);
  return true;
}

void kxScrollWidget::destroy(kxScrollWidget* self) { kxSuper<kxScrollWidget>()->destroy(self); }

void kxScrollWidget::setWidget(kxScrollWidget* self, kxWidget* widget) {
  if (!widget) return;
  kxWidget* previous = scrolled(self);
  // Passing the current widget again only refits it.
  if (previous && previous != widget) kxTree_deleteChild(self->viewPort, previous);
  fitToPreferred(widget);
  // Adding it emits "childAdded", which wires its "resize"; a widget already in the viewport is
  // not added, or wired, twice.
  if (kxTree_getParent(widget) != self->viewPort) kxTree_addChild(self->viewPort, widget);
}

void kxScrollWidget::scrollWidget(kxScrollWidget* self, kxInt32 x, kxInt32 y) {
  // E.g. x = 30 places the child at -30, showing its part from 30 on.
  if (kxWidget* child = scrolled(self)) kxWidget_setPos(child, kxPoint{-x, -y});
}

void kxScrollWidget::updateViewPort(kxScrollWidget* self) {
  kxWidget* child = scrolled(self);
  if (!child) return;
  kxSize view = kxWidget_getSize(self->viewPort);
  // The width follows the viewport; the height stays the child's own.
  kxRect r{0, 0, view.w, kxWidget_getHeight(child)};
  kxWidget_setRect(child, &r);
  kxSize size = kxWidget_getSize(child);
  kxBaseScrollable_describe(self->hBar, size.w, view.w);
  kxBaseScrollable_describe(self->vBar, size.h, view.h);
}

void kxScrollWidget::viewPortChildChanged(kxScrollWidget* self, kxBaseClass* child) {
  if (auto* widget = kxOOP_cast<kxWidget>(child))
    kxSigSlot_connect(widget, "resize", self, "updateViewPort", &onChildResized);
}

void kxScrollWidget::updateContent(kxScrollWidget* self) {
  kxWidget* child = scrolled(self);
  if (!child) return;
  fitToPreferred(child);
  kxSuper<kxScrollWidget>()->updateContent(self);
  // The offsets are read after the layout pass, which may have changed the bars' ranges.
  kxInt32 x = kxBaseSlider_getValue(self->hBar), y = kxBaseSlider_getValue(self->vBar);
  // A stored -1 makes both setValue calls emit, so the child lands at the clamped offsets.
  self->vBar->value = -1;
  self->hBar->value = -1;
  kxBaseSlider_setValue(self->hBar, x);
  kxBaseSlider_setValue(self->vBar, y);
  kxWidget_invalidate(self);
}
