#include "kxClassFilterWidgetItem.h"

#include "kxString.h"

KX_DEFINE_CLASS(kxClassFilterWidgetItem)

bool kxClassFilterWidgetItem::create(kxClassFilterWidgetItem* self) {
  if (!kxSuper<kxClassFilterWidgetItem>()->create(self)) return false;
  self->className = kxString_ctor(nullptr, true);
  kxBaseButton_setImageSize(self, kxSize{16, 16});
  return self->className != nullptr;
}

void kxClassFilterWidgetItem::destroy(kxClassFilterWidgetItem* self) {
  kxOOP_release(self->className);
  self->className = nullptr;
  kxSuper<kxClassFilterWidgetItem>()->destroy(self);
}

void kxClassFilterWidgetItem::setData(kxClassFilterWidgetItem* self, kxString* name) {
  if (name) kxBaseClass_assign(self->className, name);
}

kxString* kxClassFilterWidgetItem::getData(kxClassFilterWidgetItem* self) { return self->className; }
