/*
 * Paints one of a fixed table of frame shapes and keeps the content rectangle inset to match.
 * paint picks the painter by the stored shape and draws it one pixel inside the widget. A size
 * event sets the content rectangle, three pixels in on each side unless the shape is none.
 * setShape only stores the shape.
 */
#include "kxFrame.h"

#include "kxEvent.h"
#include "kxPainter.h"
#include "kxPalette.h"

KX_DEFINE_CLASS(kxFrame)

namespace {

constexpr kxInt32 kContentInset = 3;
// The panel's fill is the button face lightened by this amount.
constexpr kxInt32 kPanelLighter = 10;

using kxFramePainter = void (*)(kxFrame* frame, const kxRect* rect, kxPalette* palette, kxPainter* painter);

void kxFrame_nullPaint(kxFrame*, const kxRect*, kxPalette*, kxPainter*) {}

// Without a button-face colour in the palette, nothing is drawn.
void kxFrame_boxPaint(kxFrame*, const kxRect* rect, kxPalette* palette, kxPainter* painter) {
  const kxByteColor* face = kxPalette_getColor(palette, kxPaletteRole_ButtonFace);
  if (!face) return;
  kxPainter_setColor(painter, face);
  kxPainter_drawRect(painter, rect);
}

void kxFrame_panelPaint(kxFrame*, const kxRect* rect, kxPalette* palette, kxPainter* painter) {
  const kxByteColor* face = kxPalette_getColor(palette, kxPaletteRole_ButtonFace);
  if (!face) return;
  kxByteColor panel = kxByteColor_lighter(face, kPanelLighter);
  kxPainter_setColor(painter, &panel);
  kxPainter_fillRect(painter, rect);
}

// Indexed by the shape.
constexpr kxFramePainter __framepaintbcs[] = {&kxFrame_nullPaint, &kxFrame_boxPaint, &kxFrame_panelPaint};
constexpr kxInt32 kShapeCount = sizeof __framepaintbcs / sizeof __framepaintbcs[0];

}  // namespace

bool kxFrame::create(kxFrame* self) {
  if (!kxSuper<kxFrame>()->create(self)) return false;
  self->shape = kxFrameShape_None;
  return true;
}

void kxFrame::paint(kxFrame* self, kxPainter* painter) {
  kxInt32 shape = kxFrame_getShape(self);
  // Shape 0 and any value outside the table draw nothing, so an unknown shape never indexes past
  // the end of the array.
  if (shape <= 0 || shape >= kShapeCount) return;
  // Example: a 100 by 40 widget is framed on (1, 1, 98, 38).
  kxRect frame{1, 1, self->rect.w - 2, self->rect.h - 2};
  __framepaintbcs[shape](self, &frame, kxWidget_getPalette(self), painter);
}

void kxFrame::processWidgetEvent(kxFrame* self, kxEvent* event) {
  if (kxEvent_getType(event) == kxEventType_Size) {
    // Example: a 100 by 40 box or panel gets the content (3, 3, 94, 34); with no shape the content
    // fills the whole widget.
    kxInt32 inset = kxFrame_getShape(self) != kxFrameShape_None ? kContentInset : 0;
    kxEvent_consume(event);
    kxRect content{inset, inset, self->rect.w - 2 * inset, self->rect.h - 2 * inset};
    kxWidget_setContentRect(self, &content);
  }
  // The event is consumed above but is still handed on to the superclass.
  kxSuper<kxFrame>()->processWidgetEvent(self, event);
}

kxInt32 kxFrame::getShape(kxFrame* self) { return self->shape; }

void kxFrame::setShape(kxFrame* self, kxInt32 shape) { self->shape = shape; }
