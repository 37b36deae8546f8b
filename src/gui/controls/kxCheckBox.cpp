/*
 * Paints a checkable button as a 16-pixel box centred vertically at the left edge, with the button
 * text after it. The box fill comes from the selection role when checked and the button-face role
 * otherwise, and hovering lightens it. The check mark image is fetched from the decorator the
 * first time a checked box is painted. It is then kept in a static shared by all check boxes and
 * released by classDestroy. The size, text and border helpers are exported so that other buttons
 * can reuse them.
 */
#include "kxCheckBox.h"

#include "kxBaseDecorator.h"
#include "kxByteColor.h"
#include "kxControls.h"
#include "kxImage.h"
#include "kxPainter.h"
#include "kxPalette.h"

KX_DEFINE_CLASS(kxCheckBox)

kxImage* kxCheckBox::_checkimage = nullptr;

namespace {

constexpr kxInt32 kBox = 16;
constexpr kxInt32 kTextX = 20;

kxByteColor lighterColor(kxWidget* widget, kxInt32 role, kxInt32 amount) {
  const kxByteColor* color = kxControls_color(widget, role);
  // When the palette has no colour for the role, the face falls back to opaque black.
  return color ? kxByteColor_lighter(color, amount) : kxByteColor{0, 0, 0, 255};
}

void drawMark(kxCheckBox* self, kxPainter* painter) {
  // If no decorator or image is found, the lookup is tried again on the next checked paint.
  if (!kxCheckBox::_checkimage) {
    kxBaseDecorator* decorator = kxWidget_getDecorator(self);
    if (decorator) kxCheckBox::_checkimage = kxBaseDecorator_getImage(decorator, "kx_check");
  }
  kxImage* mark = kxCheckBox::_checkimage;
  if (!mark) return;
  kxSize is = kxControls_imageSize(mark);
  kxSize s = kxPainter_getUniformSize(is.w, is.h, kBox, kBox);
  // The mark is drawn at x 0 and centred inside the box: a fitted height of 12 gives y = 8 - 6 =
  // 2.
  kxPainter_drawImage(painter, mark, 0, 0, 0, kBox / 2 - s.h / 2, is.w, is.h, s.w, s.h);
}

}  // namespace

kxSize kxCheckBox_toggleSize(kxBaseButton* button) {
  kxFont* font = kxWidget_getFont(button);
  if (!font) return {0, 0};
  kxInt32 fh = kxControls_fontHeight(font);
  // Example: text width 50 and font height 13 give 50 + 20 by max(13, 16), which is 70 x 16.
  return {kxControls_textWidth(font, kxBaseButton_getText(button)) + kTextX, fh > kBox ? fh : kBox};
}

void kxCheckBox_drawToggleText(kxBaseButton* button, kxPainter* painter) {
  kxFont* font = kxWidget_getFont(button);
  kxPainter_setFont(painter, font);
  if (const kxByteColor* color = kxControls_color(button, kxPaletteRole_Foreground)) kxPainter_setColor(painter, color);
  // Centred by integer halves: rect height 20 and font height 13 give y = 10 - 6 = 4.
  kxInt32 y = button->rect.h / 2 - kxControls_fontHeight(font) / 2;
  kxPainter_drawText(painter, kxBaseButton_getText(button), kTextX, y, kxTextAlign_Left);
}

void kxCheckBox_drawBoxBorder(kxBaseButton* button, kxPainter* painter) {
  kxBaseDecorator* decorator = kxWidget_getDecorator(button);
  kxRect box{0, 0, kBox, kBox};
  if (decorator) kxBaseDecorator_drawBorder(decorator, painter, kxPaletteRole_ButtonFace, &box, true);
}

// Starts each class lifetime with no mark, so the first checked paint fetches it.
void kxCheckBox::classInit(kxClassRecord*) { _checkimage = nullptr; }

void kxCheckBox::classDestroy(kxClassRecord*) { kxOOP_releaseField(_checkimage); }

bool kxCheckBox::create(kxCheckBox* self) {
  if (!kxSuper<kxCheckBox>()->create(self)) return false;
  kxBaseButton_setCheckable(self, true);
  kxWidget_setSizeFlagH(self, 1);
  return true;
}

void kxCheckBox::destroy(kxCheckBox* self) { kxSuper<kxCheckBox>()->destroy(self); }

void kxCheckBox::paint(kxCheckBox* self, kxPainter* painter) {
  kxSuper<kxCheckBox>()->paint(self, painter);
  if (!kxWidget_getFont(self)) return;
  bool checked = kxBaseButton_isChecked(self), hovered = kxWidget_haveMouseFocus(self);
  // A hovered checked box is lightened by 80, a hovered unchecked box by 40, and a box that is not
  // hovered by nothing.
  kxInt32 amount = hovered ? (checked ? 80 : 40) : 0;
  kxByteColor face = lighterColor(self, checked ? kxPaletteRole_Selection : kxPaletteRole_ButtonFace, amount);
  // The box is placed at the vertical centre of the widget, while inner, the mark and the border
  // are drawn at 0, 0 relative to it.
  kxRect box{0, self->rect.h / 2 - kBox / 2, kBox, kBox}, inner{0, 0, kBox, kBox};
  kxPainter_pushClipRect(painter, &box);
  kxPainter_setColor(painter, &face);
  kxPainter_fillRect(painter, &inner);
  // The mark is drawn after the fill and before the border, so the border lies on top of both.
  if (checked) drawMark(self, painter);
  kxCheckBox_drawBoxBorder(self, painter);
  // The clip is popped before the text is drawn, so the text is not cut to the box.
  kxPainter_popClipRect(painter);
  kxCheckBox_drawToggleText(self, painter);
}

kxSize kxCheckBox::getPreferredSize(kxCheckBox* self) { return kxCheckBox_toggleSize(self); }

// The minimum size equals the preferred size, so the box never shrinks below its text.
kxSize kxCheckBox::getPreferredMinimumSize(kxCheckBox* self) { return kxWidget_getPreferredSize(self); }
