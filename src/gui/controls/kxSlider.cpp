/*
 * Draws and drives a slider whose handle position is always worked out from the base slider's
 * value and range, never stored. getSliderPos maps the value to a pixel offset, and
 * kxSlider_getHandleRect turns that into the rectangle used for painting, hit testing and
 * dragging. A press on the handle records where inside it the pointer grabbed and sets dragging.
 * Each drag event rebuilds the handle from the current value and adds the scaled pixel movement,
 * and a release clears dragging.
 */
#include "kxSlider.h"

#include "kxBaseDecorator.h"
#include "kxByteColor.h"
#include "kxControls.h"
#include "kxCu.h"
#include "kxEvent.h"
#include "kxMouseEvent.h"
#include "kxPainter.h"
#include "kxPalette.h"

KX_DEFINE_CLASS(kxSlider)

namespace {

// kLong is the handle's extent across the groove and kShort its extent along it, in both
// orientations.
constexpr kxInt32 kLong = 16;
constexpr kxInt32 kShort = 10;

bool upright(kxSlider* self) { return kxWidget_getOrientation(self) != 0; }

double range(kxSlider* self) { return double(kxBaseSlider_getMaximum(self)) - kxBaseSlider_getMinimum(self); }

// The value change for a drag to (x, y); 0 when an empty range or a slider too small for its
// handle leaves nothing to divide by.
kxInt32 slideDelta(kxSlider* self, const kxRect& handle, kxInt32 x, kxInt32 y) {
  // The drag maps pixels over room to the whole range. Horizontal example: w 110, range 100,
  // handle at x 50, grabbed at 55 (offset -5), dragged to 65: 100 * (65 - 50 - 5) / 100 = +10. The
  // handle is rebuilt from the value on every event, so the deltas add up step by step.
  double room = upright(self) ? self->rect.h - kShort : self->rect.w - kShort;
  if (room == 0) return 0;
  // Upward movement has a smaller y, so the sign is flipped and dragging up raises the value.
  if (upright(self)) return kxCu_round(-(y - handle.y + self->dragOffsetY) * range(self) / room);
  return kxCu_round(range(self) * (x - handle.x + self->dragOffsetX) / room);
}

void pressSlider(kxSlider* self, kxInt32 x, kxInt32 y) {
  kxRect handle = kxSlider_getHandleRect(self);
  if (kxRect_pointInRect(&handle, x, y)) {
    self->dragging = 1;
    // These offsets are the handle's corner minus the press point. Adding them in slideDelta
    // measures the movement of that grab point rather than of the handle's corner.
    self->dragOffsetX = handle.x - x;
    self->dragOffsetY = handle.y - y;
    kxWidget_invalidate(self);
    return;
  }
  self->dragging = 0;
  kxInt32 page = kxBaseSlider_getPageStep(self);
  // A press below a vertical handle steps down, and one above it steps up. A press right of a
  // horizontal handle steps up. A page step of 0 leaves the value alone.
  kxInt32 step = upright(self) ? (y > handle.y ? -page : page) : (x > handle.x ? page : -page);
  if (step != 0) kxBaseSlider_setValue(self, kxCu_round(double(kxBaseSlider_getValue(self)) + step));
}

}  // namespace

kxRect kxSlider_getHandleRect(kxSlider* slider) {
  kxInt32 pos = kxSlider_getSliderPos(slider), w = slider->rect.w, h = slider->rect.h;
  if (upright(slider)) return {(w - kLong) / 2, h - kLong + pos, kLong, kShort};
  return {pos, (h - kLong) / 2, kShort, kLong};
}

bool kxSlider::create(kxSlider* self) {
  if (!kxSuper<kxSlider>()->create(self)) return false;
  kxWidget_setAcceptDrag(self, true);
  kxWidget_setFocusable(self, true);
  self->dragOffsetX = self->dragOffsetY = 0;
  self->dragging = 0;
  return true;
}

void kxSlider::destroy(kxSlider* self) { kxSuper<kxSlider>()->destroy(self); }

kxInt32 kxSlider::getSliderPos(kxSlider* self) {
  double r = range(self);
  // An empty range would divide by zero, so the handle stays at offset 0.
  if (r == 0) return 0;
  double offset = double(kxBaseSlider_getValue(self)) - kxBaseSlider_getMinimum(self);
  // Vertical travel is negative because the handle's y is h - 16 + pos. With h 116, range 100 and
  // value 50, pos is -50 and y is 50. At the maximum, pos is -100 and y is 0, the top.
  double travel = upright(self) ? -(self->rect.h - kLong) : self->rect.w - kShort;
  return kxInt32(offset * (travel / r));
}

void kxSlider::setSliderPos(kxSlider*, kxInt32) {}

void kxSlider::paint(kxSlider* self, kxPainter* painter) {
  kxBaseDecorator* decorator = kxWidget_getDecorator(self);
  kxInt32 w = self->rect.w, h = self->rect.h;
  // The groove uses the full selection color while hovered or dragged, and a darker one otherwise.
  bool hovered = kxWidget_haveMouseFocus(self), lit = hovered || self->dragging;
  kxSuper<kxSlider>()->paint(self, painter);
  if (const kxByteColor* selection = kxControls_color(self, kxPaletteRole_Selection)) {
    kxByteColor groove = lit ? *selection : kxByteColor_darker(selection, 50);
    kxPainter_setColor(painter, &groove);
    if (upright(self)) {
      // The groove is inset 8 pixels at each end vertically and 5 horizontally.
      kxPainter_drawLine(painter, w / 2, 8, w / 2, h - 8);
    } else {
      kxPainter_drawLine(painter, 5, h / 2, w - 5, h / 2);
    }
  }
  if (!decorator) return;
  kxRect handle = kxSlider_getHandleRect(self);
  // While dragging, the handle panel takes the selection face and is drawn pressed.
  kxInt32 face = self->dragging ? kxPaletteRole_Selection : kxPaletteRole_ButtonFace;
  kxBaseDecorator_drawButtonPanel(decorator, painter, face, &handle, kxWidget_getOrientation(self), lit,
                                  self->dragging != 0);
  kxRect outline{0, 0, handle.w + 1, handle.h + 1};
  // The clip is pushed and popped as a pair, so the border drawing stays limited to the handle and
  // later painting is not clipped.
  kxPainter_pushClipRect(painter, &handle);
  kxBaseDecorator_drawBorder(decorator, painter, kxPaletteRole_ButtonFace, &outline, false);
  kxPainter_popClipRect(painter);
}

void kxSlider::processMouseEvent(kxSlider* self, kxMouseEvent* event) {
  kxInt32 x = event->x, y = event->y;
  switch (kxEvent_getType(event)) {
    case kxEventType_MouseMove:
    case kxEventType_MouseEnter:
    case kxEventType_MouseLeave:
      kxEvent_consume(event);
      kxWidget_invalidate(self);
      break;
    case kxEventType_MouseDrag:
      if (self->dragging) {
        kxRect handle = kxSlider_getHandleRect(self);
        double value = double(kxBaseSlider_getValue(self)) + slideDelta(self, handle, x, y);
        kxEvent_consume(event);
        kxBaseSlider_setValue(self, kxCu_round(value));
        kxWidget_invalidate(self);
      }
      break;
    case kxEventType_MousePress:
      kxEvent_consume(event);
      kxWidget_requestFocus(self);
      pressSlider(self, x, y);
      break;
    case kxEventType_MouseRelease:
      kxEvent_consume(event);
      self->dragging = 0;
      kxWidget_invalidate(self);
      break;
    default:
      break;
  }
  // Every event, consumed or not, goes on to the base slider after this state update.
  kxSuper<kxSlider>()->processMouseEvent(self, event);
}

kxSize kxSlider::getPreferredSize(kxSlider* self) {
  // The length grows with the maximum alone. A maximum of 100 gives 110 by 16 for a horizontal
  // slider.
  kxInt32 length = kxCu_round(double(kxBaseSlider_getMaximum(self)) + kShort);
  return upright(self) ? kxSize{kLong, length} : kxSize{length, kLong};
}

kxSize kxSlider::getPreferredMinimumSize(kxSlider* self) {
  return upright(self) ? kxSize{kLong, 80} : kxSize{80, kLong};
}
