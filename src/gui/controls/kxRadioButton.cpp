/*
 * Paints a radio button over the base button's own painting: a 16 x 16 box in the button face,
 * lightened more while the pointer is over it and more again while pressed, an 8 x 8
 * selection-coloured mark centred in it when checked, then the text and a border drawn by the
 * checkbox helpers. Sizes come from the same checkbox helper, so both toggles measure alike.
 */
#include "kxRadioButton.h"

#include "kxByteColor.h"
#include "kxCheckBox.h"
#include "kxControls.h"
#include "kxPainter.h"
#include "kxPalette.h"

KX_DEFINE_CLASS(kxRadioButton)

namespace {
constexpr kxInt32 kRadioBox = 16;
constexpr kxInt32 kMark = 8;
}  // namespace

bool kxRadioButton::create(kxRadioButton* self) {
  if (!kxSuper<kxRadioButton>()->create(self)) return false;
  // Auto-exclusive and checkable together give the one-of-a-group behaviour.
  kxBaseButton_setAutoExclusive(self, true);
  kxBaseButton_setCheckable(self, true);
  kxWidget_setSizeFlagH(self, 1);
  return true;
}

void kxRadioButton::destroy(kxRadioButton* self) { kxSuper<kxRadioButton>()->destroy(self); }

void kxRadioButton::paint(kxRadioButton* self, kxPainter* painter) {
  kxSuper<kxRadioButton>()->paint(self, painter);
  // Without a font only the base painting shows, matching the 0 x 0 size.
  if (!kxWidget_getFont(self)) return;
  // Centres the box vertically; e.g. a 24-high button gives by = 4, and one shorter than 16 gives
  // a negative by, so the box reaches above the top.
  kxInt32 by = (self->rect.h - kRadioBox) / 2;
  // 80 only when pressed with the pointer over the button; a press held after the pointer left
  // falls back to 10.
  kxInt32 amount = kxWidget_haveMouseFocus(self) ? (kxBaseButton_isPressed(self) ? 80 : 40) : 10;
  if (const kxByteColor* face = kxControls_color(self, kxPaletteRole_ButtonFace)) {
    kxByteColor lit = kxByteColor_lighter(face, amount);
    kxRect box{0, by, kRadioBox, kRadioBox};
    kxPainter_setColor(painter, &lit);
    kxPainter_fillRect(painter, &box);
  }
  const kxByteColor* selection = kxControls_color(self, kxPaletteRole_Selection);
  if (kxBaseButton_isChecked(self) && selection) {
    // The mark sits (16 - 8) / 2 = 4 in from each side of the box, so it spans 4 to 12 inside it.
    kxRect mark{(kRadioBox - kMark) / 2, by + (kRadioBox - kMark) / 2, kMark, kMark};
    kxPainter_setColor(painter, selection);
    kxPainter_fillRect(painter, &mark);
  }
  kxCheckBox_drawToggleText(self, painter);
  kxRect box{0, by, kRadioBox, kRadioBox};
  // The clip keeps the shared checkbox border drawing inside the 16 x 16 box.
  kxPainter_pushClipRect(painter, &box);
  kxCheckBox_drawBoxBorder(self, painter);
  kxPainter_popClipRect(painter);
}

kxSize kxRadioButton::getPreferredSize(kxRadioButton* self) { return kxCheckBox_toggleSize(self); }

kxSize kxRadioButton::getPreferredMinimumSize(kxRadioButton* self) { return kxWidget_getPreferredSize(self); }
