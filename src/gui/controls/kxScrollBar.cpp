/*
 * Lays out and drives a scroll bar over the slider model: a 16-long button at each end, and
 * between them a slider placed by value and sized by the page step. Mouse events set the dragging,
 * pressed and hover byte flags that paint reads, and move the value through kxBaseSlider_setValue;
 * a press on the slider records the grab offset that later drags use. Every mouse event then goes
 * on to the base class.
 */
#include "kxScrollBar.h"

#include "kxBaseDecorator.h"
#include "kxControls.h"
#include "kxCu.h"
#include "kxEvent.h"
#include "kxMouseEvent.h"
#include "kxPainter.h"
#include "kxPalette.h"

KX_DEFINE_CLASS(kxScrollBar)

namespace {

constexpr kxInt32 kButton = 16;
constexpr kxInt32 kBarThickness = 18;

// Orientation 1, the default set in create, is vertical; any other value lays the bar out
// horizontally.
bool vertical(kxScrollBar* self) { return kxWidget_getOrientation(self) == 1; }

kxRect backButton(kxScrollBar* self) {
  kxInt32 w = self->rect.w, h = self->rect.h;
  // Inset 1 from the border at the top or left end.
  return vertical(self) ? kxRect{1, 1, w - 2, kButton} : kxRect{1, 1, kButton, h - 2};
}

kxRect forwardButton(kxScrollBar* self) {
  kxInt32 w = self->rect.w, h = self->rect.h;
  // Ends flush with the bottom or right edge.
  return vertical(self) ? kxRect{1, h - kButton, w - 2, kButton} : kxRect{w - kButton, 1, kButton, h - 2};
}

// Right and bottom edges lie outside.
bool inside(const kxRect& r, kxInt32 x, kxInt32 y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

// The value change for a drag to (x, y); 0 when the slider fills the bar (nothing to divide by).
kxInt32 dragDelta(kxScrollBar* self, const kxRect& s, kxInt32 x, kxInt32 y) {
  double range = double(kxBaseSlider_getMaximum(self)) - kxBaseSlider_getMinimum(self);
  // The grab offset turns the pointer position into how far the slider's start should move:
  // pressed at x = 50 on a slider at 40 (offset -10), a drag to x = 60 with the slider still at 40
  // gives d = 10.
  double d = vertical(self) ? y - s.y + self->dragOffsetY : x - s.x + self->dragOffsetX;
  double room = vertical(self) ? self->rect.h - s.h : self->rect.w - s.w;
  // With range 100 and room 200, that d = 10 becomes a value change of 5. Room is the whole bar
  // length minus the slider's length.
  return room == 0 ? 0 : kxCu_round(range * d / room);
}

void press(kxScrollBar* self, kxInt32 x, kxInt32 y) {
  kxRect s = kxScrollBar_getSliderRect(self);
  kxInt32 value = kxBaseSlider_getValue(self);
  if (inside(s, x, y)) {
    // A press on the slider only starts the drag; the value waits for MouseDrag.
    self->dragging = 1;
    self->dragOffsetX = s.x - x;
    self->dragOffsetY = s.y - y;
  } else if (inside(backButton(self), x, y)) {
    self->backPressed = 1;
    kxBaseSlider_setValue(self, value - kxBaseSlider_getLineStep(self));
  } else if (inside(forwardButton(self), x, y)) {
    self->forwardPressed = 1;
    kxBaseSlider_setValue(self, value + kxBaseSlider_getLineStep(self));
  } else {
    self->dragging = 0;
    // The track press pages forward when the pointer lies past the slider's start, back otherwise.
    bool beyond = vertical(self) ? y > s.y : x > s.x;
    kxInt32 page = kxBaseSlider_getPageStep(self);
    // A page step of 0 leaves the value alone.
    if (page != 0) kxBaseSlider_setValue(self, beyond ? value + page : value - page);
  }
}

}  // namespace

kxRect kxScrollBar_getSliderRect(kxScrollBar* bar) {
  kxInt32 w = bar->rect.w, h = bar->rect.h;
  // The track is the bar's length less both 16-long buttons.
  kxInt32 track = (vertical(bar) ? h : w) - 2 * kButton;
  double min = kxBaseSlider_getMinimum(bar), page = kxBaseSlider_getPageStep(bar);
  // The page step is added to the span, so the slider's share is page / (max - min + page).
  double range = double(kxBaseSlider_getMaximum(bar)) - min + page;
  kxInt32 length = 0, offset = 0;
  // An empty range with no page step divides zero by zero: no slider then.
  if (range > 0 && page > 0) {
    // E.g. track 100, minimum 0, maximum 90, page 10: range 100, so length 10, and value 45 gives
    // offset 45 and start 16 + 1 + 45 = 62. Both values are truncated.
    length = kxInt32(track / (range / page));
    offset = kxInt32((kxBaseSlider_getValue(bar) - min) * (track / range));
  }
  // A slider that would fill the whole track is not drawn.
  if (length >= track) length = 0;
  kxInt32 start = kButton + 1 + offset;
  return vertical(bar) ? kxRect{1, start, w - 2, length} : kxRect{start, 1, length, h - 2};
}

void kxScrollBar_updateHiliteStates(kxScrollBar* bar, kxInt32 x, kxInt32 y) {
  // Both flags are cleared first, so leaving every part turns them off; a repaint is asked only
  // when a part is under the pointer.
  bar->sliderHovered = bar->hovered = 0;
  if (inside(backButton(bar), x, y) || inside(forwardButton(bar), x, y)) {
    bar->hovered = 1;
  } else if (inside(kxScrollBar_getSliderRect(bar), x, y)) {
    // The slider sets both flags, so paint lights the arrows too.
    bar->sliderHovered = bar->hovered = 1;
  } else {
    return;
  }
  kxWidget_invalidate(bar);
}

bool kxScrollBar::create(kxScrollBar* self) {
  if (!kxSuper<kxScrollBar>()->create(self)) return false;
  self->dragOffsetX = self->dragOffsetY = 0;
  self->dragging = self->backPressed = self->forwardPressed = self->sliderHovered = self->hovered = 0;
  kxWidget_setOrientation(self, 1);
  kxWidget_setAcceptDrag(self, true);
  return true;
}

void kxScrollBar::destroy(kxScrollBar* self) { kxSuper<kxScrollBar>()->destroy(self); }

void kxScrollBar::paint(kxScrollBar* self, kxPainter* painter) {
  kxBaseDecorator* decorator = kxWidget_getDecorator(self);
  kxInt32 orientation = kxWidget_getOrientation(self);
  kxSuper<kxScrollBar>()->paint(self, painter);
  kxRect content = kxWidget_getContentRect(self);
  if (const kxByteColor* field = kxControls_color(self, kxPaletteRole_FieldBackground)) {
    kxPainter_setColor(painter, field);
    kxPainter_fillRect(painter, &content);
  }
  if (!decorator) return;
  // Any part under the pointer lights both arrows.
  bool lit = self->sliderHovered || self->hovered;
  kxRect back = backButton(self), forward = forwardButton(self), slider = kxScrollBar_getSliderRect(self);
  // The fifth argument is 0 for the back button and 1 for the forward one.
  kxBaseDecorator_drawScrollButton(decorator, painter, kxPaletteRole_ButtonFace, &back, 0, orientation, lit, self->backPressed);
  kxBaseDecorator_drawScrollButton(decorator, painter, kxPaletteRole_ButtonFace, &forward, 1, orientation, lit,
                                   self->forwardPressed);
  kxBaseDecorator_drawButtonPanel(decorator, painter, kxPaletteRole_Background, &slider, orientation, self->sliderHovered,
                                  false);
  kxRect all{0, 0, self->rect.w, self->rect.h};
  kxBaseDecorator_drawBorder(decorator, painter, kxPaletteRole_ButtonFace, &all, true);
}

void kxScrollBar::processMouseEvent(kxScrollBar* self, kxMouseEvent* event) {
  kxInt32 x = event->x, y = event->y;
  switch (kxEvent_getType(event)) {
    case kxEventType_MouseMove:
      kxEvent_consume(event);
      kxScrollBar_updateHiliteStates(self, x, y);
      break;
    case kxEventType_MouseEnter:
      kxEvent_consume(event);
      break;
    case kxEventType_MouseLeave:
      kxEvent_consume(event);
      // During a drag the hover state is kept, so the slider stays lit while the pointer is
      // outside.
      if (!self->dragging) {
        self->sliderHovered = self->hovered = 0;
        kxWidget_invalidate(self);
      }
      break;
    case kxEventType_MouseDrag:
      // Only a drag that began with a press on the slider moves the value; s is the slider's place
      // before this step.
      if (self->dragging) {
        kxRect s = kxScrollBar_getSliderRect(self);
        kxInt32 value = kxBaseSlider_getValue(self);
        kxEvent_consume(event);
        kxBaseSlider_setValue(self, value + dragDelta(self, s, x, y));
        kxWidget_invalidate(self);
      }
      break;
    case kxEventType_MousePress:
      kxEvent_consume(event);
      press(self, x, y);
      break;
    case kxEventType_MouseRelease:
      kxEvent_consume(event);
      // A release ends every press state, then the hover flags are taken again for the release
      // point.
      self->dragging = self->backPressed = self->forwardPressed = 0;
      kxScrollBar_updateHiliteStates(self, x, y);
      break;
    default:
      break;
  }
  // The base class gets every event, also the ones consumed above.
  kxSuper<kxScrollBar>()->processMouseEvent(self, event);
}

kxSize kxScrollBar::getPreferredSize(kxScrollBar* self) {
  return vertical(self) ? kxSize{kBarThickness, 65535} : kxSize{65535, kBarThickness};
}

kxSize kxScrollBar::getPreferredMinimumSize(kxScrollBar* self) {
  // 34 is both 16-long buttons plus a 1-pixel border at each end.
  return vertical(self) ? kxSize{kBarThickness, 34} : kxSize{34, kBarThickness};
}
