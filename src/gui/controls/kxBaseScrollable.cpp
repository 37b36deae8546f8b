/*
 * Keeps a viewport and two scroll bars as children, and lays them out on every size event. The
 * layout places the viewport at full size and lets the policies decide which bars show. It then
 * shrinks the viewport for those bars and checks once more, because one bar taking space can make
 * the other needed. Each new viewport rectangle emits "viewPortSizeChanged", so the subclass can
 * describe its bars before their visibility is judged. Wheel events scroll the vertical bar by two
 * routes, the GUI manager's "dispatchEvent" filter and the viewport's "mouseWheel" signal. Bar
 * value changes emit "scrollView".
 */
#include "kxBaseScrollable.h"

#include <algorithm>
#include <cstdint>

#include "kxEvent.h"
#include "kxGuiManager.h"
#include "kxMouseEvent.h"
#include "kxScrollBar.h"
#include "kxSizeEvent.h"

KX_DEFINE_CLASS(kxBaseScrollable)

namespace {

// The bits are tested in this order: hidden wins over shown, and shown wins over as-needed. A
// policy with none of the three bits leaves the bar's visibility unchanged.
constexpr kxInt32 kHidden = 1;
constexpr kxInt32 kShown = 2;
constexpr kxInt32 kAsNeeded = 4;

kxScrollBar* newBar(kxBaseScrollable* self, kxInt32 orientation) {
  kxScrollBar* bar = kxScrollBar_ctor(nullptr, true);
  kxWidget_setOrientation(bar, orientation);
  kxTree_addChild(self, bar);
  // Range 0..0 and hidden, until the first layout pass describes the bar.
  kxBaseSlider_setRange(bar, 0, 0);
  kxWidget_setVisible(bar, false);
  KX_CONNECT(bar, "valueChanged", self, scrollValueChanged);
  return bar;
}

void applyPolicy(kxScrollBar* bar, kxInt32 policy, kxInt32 view) {
  if (policy & kHidden) {
    kxWidget_setVisible(bar, false);
  } else if (policy & kShown) {
    kxWidget_setVisible(bar, true);
  } else if (policy & kAsNeeded) {
    // Computed in 64 bits so that maximum plus page step cannot overflow. For a bar described by
    // kxBaseScrollable_describe this equals 2·content − view, which exceeds view exactly when
    // content does. For content 300 and view 200 the sum is 400, so the bar is shown. For content
    // 150 it is 150, so the bar is hidden.
    kxInt64 content = kxInt64(kxBaseSlider_getMaximum(bar)) + kxBaseSlider_getPageStep(bar);
    kxWidget_setVisible(bar, content > view);
  }
}

// The wheel filter needs the GUI manager; an area made before it exists connects at its first
// layout pass after the manager appeared.
void listenToManager(kxBaseScrollable* self) {
  kxGuiManager* manager = kxGuiManager_getInstance();
  // The existence check lets create and every size event call this, while the slot is connected
  // only once.
  if (manager && !kxSigSlot_connectionExist(manager, "dispatchEvent", self, kxVT(self)->mainEventFilter)) {
    KX_CONNECT(manager, "dispatchEvent", self, mainEventFilter);
  }
}

// The wheel scrolls by the vertical bar's line step, a single notch only; consumed either way.
void wheelScroll(kxBaseScrollable* self, kxMouseEvent* wheel) {
  // 64-bit so that value ± step cannot overflow before the clamp below.
  kxInt64 step = kxBaseSlider_getLineStep(self->vBar), value = kxBaseSlider_getValue(self->vBar);
  kxEvent_consume(wheel);
  kxUInt32 buttons = kxMouseEvent_getButtons(wheel);
  // Buttons are compared with ==, so a mask with other bits set scrolls nothing; the event is
  // still consumed.
  kxInt64 to = buttons == kxMouseButton_WheelDown ? value + step
               : buttons == kxMouseButton_WheelUp ? value - step
                                                  : value;
  if (to != value) kxBaseScrollable_scrollToY(self, kxInt32(std::clamp<kxInt64>(to, INT32_MIN, INT32_MAX)));
}

// A wheel event that a child of the viewport left unconsumed reaches the viewport by bubbling,
// without a manager offer of its own: the viewport's signal catches it.
void onViewPortWheel(kxBaseScrollable* self, kxEvent* event) {
  auto* wheel = kxOOP_cast<kxMouseEvent>(event);
  // Consumed events are skipped, so a notch already handled by wheelScroll is not applied twice.
  if (wheel && !kxEvent_isConsumed(wheel)) wheelScroll(self, wheel);
}

bool sameRect(const kxRect& a, const kxRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

void setViewPort(kxBaseScrollable* self, const kxRect& v) {
  // Emitted on every placement, so the subclass's slot re-describes the bars before
  // updateScrollBars reads them.
  kxWidget_setRect(self->viewPort, &v);
  kxSigSlot_emit<"viewPortSizeChanged">(self);
}

// The viewport left by the visible bars of an area of w x h.
kxRect shrunk(kxBaseScrollable* self, kxRect v, kxInt32 w, kxInt32 h) {
  // Both lengths are taken from the full w and h, so shrinking twice does not subtract a bar
  // twice.
  if (kxWidget_isVisible(self->hBar)) v.h = h - kxWidget_getPreferredSize(self->hBar).h;
  if (kxWidget_isVisible(self->vBar)) v.w = w - kxWidget_getPreferredSize(self->vBar).w;
  return v;
}

void placeChildren(kxBaseScrollable* self) {
  kxRect content = kxWidget_getContentRect(self);
  kxInt32 w = content.w, h = content.h;
  kxRect v{0, 0, w, h};
  // Example: area 400x300, content 400x1000, bars 16 thick. The first update shows vBar and leaves
  // hBar hidden, and the viewport becomes 384x300. The second update shows hBar because 400 > 384,
  // and the viewport becomes 384x284.
  setViewPort(self, v);
  kxBaseScrollable_updateScrollBars(self);
  v = shrunk(self, v, w, h);
  if (v.w != w || v.h != h) {
    setViewPort(self, v);
    kxRect remembered = v;
    kxBaseScrollable_updateScrollBars(self);
    v = shrunk(self, v, w, h);
    // Visibility is settled by the second update; this last placement only passes on the final
    // rectangle.
    if (!sameRect(v, remembered)) setViewPort(self, v);
  }
  kxInt32 t = kxWidget_getPreferredSize(self->hBar).h, u = kxWidget_getPreferredSize(self->vBar).w;
  bool both = kxWidget_isVisible(self->hBar) && kxWidget_isVisible(self->vBar);
  if (kxWidget_isVisible(self->hBar)) {
    // When both bars show, each stops short of the other, leaving the bottom-right corner empty.
    kxRect r{0, h - t, both ? w - u : w, t};
    kxWidget_setRect(self->hBar, &r);
  }
  if (kxWidget_isVisible(self->vBar)) {
    kxRect r{w - u, 0, u, both ? h - t : h};
    kxWidget_setRect(self->vBar, &r);
  }
}

}  // namespace

void kxBaseScrollable_updateScrollBars(kxBaseScrollable* area) {
  kxSize view = kxWidget_getSize(area->viewPort);
  // The horizontal bar is judged against the viewport's width, the vertical one against its
  // height.
  applyPolicy(area->hBar, area->hPolicy, view.w);
  applyPolicy(area->vBar, area->vPolicy, view.h);
}

void kxBaseScrollable_describe(kxScrollBar* bar, kxInt32 content, kxInt32 view) {
  kxBaseSlider_setPageStep(bar, content);
  // Content 1000 in view 300 gives page 1000 and range 0..700. Content smaller than the view gives
  // 0..0.
  kxBaseSlider_setRange(bar, 0, std::max(0, content - view));
}

void kxBaseScrollable_pullBack(kxScrollBar* bar, kxInt32 offset, kxInt32 view, kxInt32 content) {
  kxInt64 overshoot = kxInt64(offset) + view - content;
  // Offset 700, view 400, content 1000 gives an overshoot of 100, so the value becomes 600. An
  // offset of 0 is never moved.
  if (offset > 0 && overshoot > 0) kxBaseSlider_setValue(bar, kxInt32(std::max<kxInt64>(0, offset - overshoot)));
}

void kxBaseScrollable_relayoutQuietly(kxBaseScrollable* area) {
  // The previous block state is restored afterwards, not simply cleared, so a caller that already
  // blocked the signal keeps it blocked.
  bool was = kxSigSlot_setSignalBlocked(area, "viewPortSizeChanged", true);
  kxSizeEvent* event = kxSizeEvent_ctor(nullptr, true);
  kxSizeEvent_sizeEvent(event, area, kxWidget_getWidth(area), kxWidget_getHeight(area));
  kxWidget_processWidgetEvent(area, event);
  kxOOP_release(event);
  kxSigSlot_setSignalBlocked(area, "viewPortSizeChanged", was);
}

bool kxBaseScrollable::create(kxBaseScrollable* self) {
  if (!kxFields_create(self)) return false;
  // The viewport is added before the bars.
  self->viewPort = kxWidget_ctor(nullptr, true);
  kxTree_addChild(self, self->viewPort);
  kxSigSlot_connect(self->viewPort, "mouseWheel", self, "viewPortWheel", &onViewPortWheel);
  self->hBar = newBar(self, 0);
  self->vBar = newBar(self, 1);
  // Both bars start as-needed.
  self->hPolicy = self->vPolicy = kAsNeeded;
  // Does nothing when no GUI manager exists yet; each size event tries again.
  listenToManager(self);
  return true;
}

void kxBaseScrollable::processWidgetEvent(kxBaseScrollable* self, kxEvent* event) {
  if (kxEvent_getType(event) == kxEventType_Size) {
    // Consumed, yet still dispatched to the widget's signals after the placing.
    kxEvent_consume(event);
    listenToManager(self);
    placeChildren(self);
  }
  kxWidget_dispatchWidgetEvent(self, event);
}

kxWidget* kxBaseScrollable::getViewPort(kxBaseScrollable* self) { return self->viewPort; }

void kxBaseScrollable::scrollValueChanged(kxBaseScrollable* self, kxInt32) {
  // The viewport sits at 0,0 after placeChildren, so x and y are normally the bars' values.
  kxInt32 x = kxBaseSlider_getValue(self->hBar) - kxWidget_getPosX(self->viewPort);
  kxInt32 y = kxBaseSlider_getValue(self->vBar) - kxWidget_getPosY(self->viewPort);
  kxSigSlot_emit<"scrollView">(self, x, y);
}

void kxBaseScrollable::updateContent(kxBaseScrollable* self) {
  // Same pass as kxBaseScrollable_relayoutQuietly, but "viewPortSizeChanged" is not blocked.
  kxSizeEvent* event = kxSizeEvent_ctor(nullptr, true);
  kxSizeEvent_sizeEvent(event, self, kxWidget_getWidth(self), kxWidget_getHeight(self));
  kxWidget_processWidgetEvent(self, event);
  kxOOP_release(event);
}

void kxBaseScrollable::scrollTo(kxBaseScrollable* self, kxInt32 x, kxInt32 y) {
  kxBaseScrollable_scrollToX(self, x);
  kxBaseScrollable_scrollToY(self, y);
}

void kxBaseScrollable::scrollToX(kxBaseScrollable* self, kxInt32 x) { kxBaseSlider_setValue(self->hBar, x); }

void kxBaseScrollable::scrollToY(kxBaseScrollable* self, kxInt32 y) { kxBaseSlider_setValue(self->vBar, y); }

void kxBaseScrollable::mainEventFilter(kxBaseScrollable* self, kxEvent* event) {
  // Ignores null events, events from any source but the viewport, and every type other than the
  // wheel.
  if (!event || kxEvent_getSource(event) != self->viewPort || kxEvent_getType(event) != kxEventType_MouseWheel) return;
  if (auto* wheel = kxOOP_cast<kxMouseEvent>(event)) wheelScroll(self, wheel);
}
