/*
 * Paints a frame, then a centred image and a line of text inside the frame's content rectangle.
 * The preferred size is whichever of the text and the image is larger in each dimension, and it is
 * also the minimum size. The image is shared and the text is copied into the label's own string.
 * Without a font, the frame and nothing else is painted.
 */
#include "kxLabel.h"

#include <algorithm>

#include "kxControls.h"
#include "kxImage.h"
#include "kxPainter.h"
#include "kxPalette.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxLabel)

bool kxLabel::create(kxLabel* self) {
  // The fields are created here, and only the alignment gets a default.
  if (!kxFields_create(self)) return false;
  self->textAlign = kxTextAlign_Left;
  return true;
}

void kxLabel::paint(kxLabel* self, kxPainter* painter) {
  kxSuper<kxLabel>()->paint(self, painter);
  kxFont* font = kxWidget_getFont(self);
  // Without a font the image is skipped as well as the text.
  if (!font) return;
  kxRect content = kxWidget_getContentRect(self);
  kxInt32 cw = content.w, ch = content.h;
  if (kxImage* image = kxLabel_getImage(self)) {
    kxSize is = kxControls_imageSize(image);
    // The image is centred on the content rectangle's width and height.
    kxPainter_drawImageAt(painter, image, cw / 2 - is.w / 2, ch / 2 - is.h / 2);
  }
  kxPainter_setFont(painter, font);
  if (const kxByteColor* fg = kxControls_color(self, kxPaletteRole_Foreground)) kxPainter_setColor(painter, fg);
  kxInt32 align = kxLabel_getTextAlign(self);
  // Example: content 100 wide gives x 98 for right, 52 for centre and 2 for left alignment; the
  // alignment then decides which point of the text sits at x.
  kxInt32 x = align == kxTextAlign_Right ? cw - 2 : align == kxTextAlign_Center ? (cw + 4) / 2 : 2;
  kxPainter_drawText(painter, kxLabel_getText(self), x, ch / 2 - kxControls_fontHeight(font) / 2, align);
}

kxSize kxLabel::getPreferredSize(kxLabel* self) {
  kxFont* font = kxWidget_getFont(self);
  kxSize is = kxControls_imageSize(kxLabel_getImage(self));
  // Example: text 40 wide, font 12 high and a 16 by 16 image give 44 by 16. Without a font, only
  // the image counts.
  kxInt32 tw = font ? kxControls_textWidth(font, self->text) + 4 : 0;
  kxInt32 th = font ? kxControls_fontHeight(font) + 4 : 0;
  return {std::max(tw, is.w), std::max(th, is.h)};
}

kxSize kxLabel::getPreferredMinimumSize(kxLabel* self) { return kxWidget_getPreferredSize(self); }

void kxLabel::processMouseEvent(kxLabel* self, kxMouseEvent* event) {
  kxSuper<kxLabel>()->processMouseEvent(self, event);
}

void kxLabel::setImage(kxLabel* self, kxImage* image) { kxControls_shareImage(self, &self->image, image); }

kxImage* kxLabel::getImage(kxLabel* self) { return self->image; }

void kxLabel::setText(kxLabel* self, kxString* text) { kxControls_copyText(self, self->text, text); }

kxString* kxLabel::getText(kxLabel* self) { return self->text; }

void kxLabel::setTextAlign(kxLabel* self, kxInt32 align) { self->textAlign = align; }

kxInt32 kxLabel::getTextAlign(kxLabel* self) { return self->textAlign; }
