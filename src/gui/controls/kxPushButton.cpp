/*
 * Paints a push button from its kxBaseButton state: a decorator panel in the selection role when
 * checked and in button face otherwise, the image at the left, the text centred or placed after
 * the image, and a border. Pressed or checked sets a one-pixel down offset that moves the image
 * and the text. Preferred sizes are measured from the same image and font.
 */
#include "kxPushButton.h"

#include "kxBaseDecorator.h"
#include "kxControls.h"
#include "kxPainter.h"
#include "kxPalette.h"

KX_DEFINE_CLASS(kxPushButton)

bool kxPushButton::create(kxPushButton* self) { return kxSuper<kxPushButton>()->create(self); }

void kxPushButton::destroy(kxPushButton* self) { kxSuper<kxPushButton>()->destroy(self); }

void kxPushButton::paint(kxPushButton* self, kxPainter* painter) {
  kxSuper<kxPushButton>()->paint(self, painter);
  bool checked = kxBaseButton_isChecked(self);
  // down is 1 while pressed or checked and 0 otherwise; it shifts content right and down by that
  // many pixels and asks for the sunk panel and border.
  kxInt32 down = kxBaseButton_isPressed(self) || checked ? 1 : 0;
  kxInt32 w = self->rect.w, h = self->rect.h;
  kxRect all{0, 0, w, h};
  kxBaseDecorator* decorator = kxWidget_getDecorator(self);
  if (decorator) {
    kxInt32 face = checked ? kxPaletteRole_Selection : kxPaletteRole_ButtonFace;
    kxBaseDecorator_drawButtonPanel(decorator, painter, face, &all, 0, kxWidget_haveMouseFocus(self), down != 0);
  }
  kxImage* image = kxBaseButton_getImage(self);
  kxSize is = kxControls_imageSize(image);
  // Image sits at x = down and is centred vertically: in a 24-high button, a 16-high image is
  // drawn at y 4, or 5 when down.
  if (image) kxPainter_drawImageAt(painter, image, down, h / 2 + down - is.h / 2);
  kxFont* font = kxWidget_getFont(self);
  if (font) {
    kxPainter_setFont(painter, font);
    const kxByteColor* color = kxControls_color(self, checked ? kxPaletteRole_SelectionText : kxPaletteRole_ButtonText);
    if (color) kxPainter_setColor(painter, color);
    kxInt32 y = h / 2 + down - kxControls_fontHeight(font) / 2;
    if (image) {
      // With an image, the text starts 2 pixels after it, left-aligned, instead of being centred
      // across the whole width.
      kxPainter_drawText(painter, kxBaseButton_getText(self), is.w + 2 + down, y, kxTextAlign_Left);
    } else {
      kxPainter_drawText(painter, kxBaseButton_getText(self), w / 2 + down, y, kxTextAlign_Center);
    }
  }
  if (decorator) kxBaseDecorator_drawBorder(decorator, painter, kxPaletteRole_ButtonFace, &all, down != 0);
}

kxSize kxPushButton::getPreferredSize(kxPushButton* self) {
  kxFont* font = kxWidget_getFont(self);
  if (!font) return {0, 0};
  kxSize is = kxControls_imageSize(kxBaseButton_getImage(self));
  kxInt32 fh = kxControls_fontHeight(font);
  // Example: a 16 x 16 image, text 40 wide and a font 13 high give 68 x 24.
  return {is.w + kxControls_textWidth(font, kxBaseButton_getText(self)) + 12, (is.h > fh ? is.h : fh) + 8};
}

// Goes through the virtual preferred size, so a subclass's override also sets the minimum.
kxSize kxPushButton::getPreferredMinimumSize(kxPushButton* self) { return kxWidget_getPreferredSize(self); }
