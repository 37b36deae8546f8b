/*
 * Draws a separator as one 2-pixel line in the button face darkened by 20, vertical by default
 * (orientation 1 set in create), and sizes it 5 across and as long as its parent currently is.
 * Painting puts the painter's previous line width back afterwards.
 */
#include "kxSeparator.h"

#include "kxByteColor.h"
#include "kxControls.h"
#include "kxPainter.h"
#include "kxPalette.h"

KX_DEFINE_CLASS(kxSeparator)

namespace {
constexpr kxInt32 kLineThickness = 5;
}  // namespace

bool kxSeparator::create(kxSeparator* self) {
  if (!kxSuper<kxSeparator>()->create(self)) return false;
  kxWidget_setOrientation(self, 1);
  return true;
}

void kxSeparator::destroy(kxSeparator* self) { kxSuper<kxSeparator>()->destroy(self); }

// No background fill: the line alone, so a separator never hides what lies behind it.
void kxSeparator::paint(kxSeparator* self, kxPainter* painter) {
  const kxByteColor* face = kxControls_color(self, kxPaletteRole_ButtonFace);
  if (!face) return;
  kxByteColor line = kxByteColor_darker(face, 20);
  kxPainter_setColor(painter, &line);
  kxInt32 kept = kxPainter_setLineWidth(painter, 2);
  kxInt32 w = self->rect.w, h = self->rect.h;
  // Any nonzero orientation counts as vertical.
  if (kxWidget_getOrientation(self) != 0) {
    // Runs 2 in from the right edge, from 4 below the top to 5 above the bottom; e.g. w = 5 puts
    // it at x = 3.
    kxPainter_drawLine(painter, w - 2, 4, w - 2, h - 5);
  } else {
    kxPainter_drawLine(painter, 4, h - 2, w - 5, h - 2);
  }
  // Puts back the width that the next painting expects.
  kxPainter_setLineWidth(painter, kept);
}

kxSize kxSeparator::getPreferredSize(kxSeparator* self) {
  kxWidget* parent = kxWidget_parentWidget(self);
  // Without a parent the separator asks for 5 x 5.
  if (kxWidget_getOrientation(self) != 0) return {kLineThickness, parent ? kxWidget_getHeight(parent) : kLineThickness};
  return {parent ? kxWidget_getWidth(parent) : kLineThickness, kLineThickness};
}

kxSize kxSeparator::getPreferredMinimumSize(kxSeparator* self) { return kxWidget_getPreferredSize(self); }
