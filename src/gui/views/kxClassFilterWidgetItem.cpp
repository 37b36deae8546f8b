/*
 * Sets up a class filter button with 16 by 16 images on creation and keeps the class name it
 * stands for in its own string.
 */
#include "kxClassFilterWidgetItem.h"

#include "kxString.h"

KX_DEFINE_CLASS(kxClassFilterWidgetItem)

bool kxClassFilterWidgetItem::create(kxClassFilterWidgetItem* self) {
  if (!kxFields_create(self)) return false;
  kxBaseButton_setImageSize(self, kxSize{16, 16});
  return true;
}

void kxClassFilterWidgetItem::setData(kxClassFilterWidgetItem* self, kxString* name) {
  if (name) kxBaseClass_assign(self->className, name);
}

kxString* kxClassFilterWidgetItem::getData(kxClassFilterWidgetItem* self) { return self->className; }
