/*
 * Answers the element's painting and size from the image held in its reference: paint draws the
 * image at the given point and ignores both colours, and the width and height are the image's own.
 * With no image set, paint draws nothing and both sizes are 0; every path reads the image through
 * getImage.
 */
#include "kxTextImageElement.h"

#include "kxImage.h"
#include "kxPainter.h"
#include "kxReference.h"

KX_DEFINE_CLASS(kxTextImageElement)

void kxTextImageElement::paint(kxTextImageElement* self, kxPainter* painter, const kxByteColor*, const kxByteColor*,
                               kxInt32 x, kxInt32 y) {
  if (kxImage* image = kxTextImageElement_getImage(self)) kxPainter_drawImageAt(painter, image, x, y);
}

kxInt32 kxTextImageElement::getWidth(kxTextImageElement* self) {
  kxImage* image = kxTextImageElement_getImage(self);
  return image ? kxImage_getWidth(image) : 0;
}

kxInt32 kxTextImageElement::getHeight(kxTextImageElement* self) {
  kxImage* image = kxTextImageElement_getImage(self);
  return image ? kxImage_getHeight(image) : 0;
}

void kxTextImageElement::setImage(kxTextImageElement* self, kxImage* image) { kxReference_setPtr(self->image, image); }

kxImage* kxTextImageElement::getImage(kxTextImageElement* self) {
  return static_cast<kxImage*>(kxReference_getPtr(self->image));
}
