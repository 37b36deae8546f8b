/*
 * Draws one image centred in the widget, either at its own size or, with autoResizeImage set,
 * scaled by the painter's uniform fit into the widget's rectangle. Preferred size follows the
 * image only when it is unscaled, so a scaled picture takes whatever size its layout gives it.
 */
#include "kxPicture.h"

#include "kxControls.h"
#include "kxImage.h"
#include "kxPainter.h"

KX_DEFINE_CLASS(kxPicture)

bool kxPicture::create(kxPicture* self) {
  if (!kxFields_create(self)) return false;
  self->autoResizeImage = 0;
  return true;
}

void kxPicture::paint(kxPicture* self, kxPainter* painter) {
  kxSuper<kxPicture>()->paint(self, painter);
  kxSize is = kxControls_imageSize(self->image);
  // The fit ratio divides by the image's size: an empty image has nothing to show anyway.
  if (is.w <= 0 || is.h <= 0) return;
  kxInt32 w = self->rect.w, h = self->rect.h;
  if (!self->autoResizeImage) {
    // Centring by halves: a 40 x 20 image in a 100 x 50 widget is drawn at (30, 15). An image
    // larger than the widget gets negative offsets and is cut on both sides.
    kxPainter_drawImageAt(painter, self->image, w / 2 - is.w / 2, h / 2 - is.h / 2);
    return;
  }
  // The whole source image (0, 0, is.w, is.h) is drawn into the fitted size, offset by half the
  // leftover width and height so that it stays centred.
  kxSize fit = kxPainter_getUniformSize(is.w, is.h, w, h);
  kxPainter_drawImage(painter, self->image, 0, 0, w / 2 - fit.w / 2, h / 2 - fit.h / 2, is.w, is.h, fit.w, fit.h);
}

kxSize kxPicture::getPreferredSize(kxPicture* self) {
  if (self->autoResizeImage) return {0, 0};
  return kxControls_imageSize(self->image);
}

kxSize kxPicture::getPreferredMinimumSize(kxPicture* self) { return kxWidget_getPreferredSize(self); }

void kxPicture::setImage(kxPicture* self, kxImage* image) { kxControls_shareImage(self, &self->image, image); }

void kxPicture::setAutoResizeImage(kxPicture* self, bool resize) {
  self->autoResizeImage = resize;
  kxWidget_invalidate(self);
}

bool kxPicture::getAutoResizeImage(kxPicture* self) { return self->autoResizeImage; }
