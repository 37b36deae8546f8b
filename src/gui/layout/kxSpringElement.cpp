/*
 * Gives a box layout a stretch of empty room that has extent only along the box's direction. The
 * box queries its minimum, preferred and maximum sizes like those of any element. Because setRect
 * does nothing and getRect is all zeros, the spring never places anything and only takes up room.
 */
#include "kxSpringElement.h"

#include "kxBoxLayout.h"

KX_DEFINE_CLASS(kxSpringElement)

namespace {
// The length along the parent box's direction; a spring without a box counts as horizontal.
kxSize alongBox(kxSpringElement* self, kxInt32 length) {
  bool vertical = self->parentLayout && kxBoxLayout_getOrientation(self->parentLayout) != 0;
  return vertical ? kxSize{0, length} : kxSize{length, 0};
}
}  // namespace

bool kxSpringElement::create(kxSpringElement* self) {
  if (!kxFields_create(self)) return false;
  // Both start at 65535, so until setMinSize lowers it, a fresh spring also demands that much as
  // its minimum.
  self->minSize = 65535;
  self->maxSize = 65535;
  return true;
}

kxSize kxSpringElement::getPreferredSize(kxSpringElement* self) { return alongBox(self, self->maxSize); }

kxSize kxSpringElement::getMinimumSize(kxSpringElement* self) { return alongBox(self, self->minSize); }

// Goes through the element's getPreferredSize, so the maximum equals the preferred size: maxSize
// along the box.
kxSize kxSpringElement::getMaximumSize(kxSpringElement* self) { return kxLayoutElement_getPreferredSize(self); }

void kxSpringElement::setRect(kxSpringElement*, const kxRect*) {}

kxRect kxSpringElement::getRect(kxSpringElement*) { return {0, 0, 0, 0}; }

kxInt32 kxSpringElement::getType(kxSpringElement*) { return kxLayoutElementType_Spring; }

void kxSpringElement::setParentLayout(kxSpringElement* self, kxBoxLayout* layout) { self->parentLayout = layout; }

void kxSpringElement::setMinSize(kxSpringElement* self, kxInt32 size) { self->minSize = size; }

void kxSpringElement::setMaxSize(kxSpringElement* self, kxInt32 size) { self->maxSize = size; }
