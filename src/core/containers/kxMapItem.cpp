#include "kxMapItem.h"

KX_DEFINE_CLASS(kxMapItem)

void kxClassDef<kxMapItem>::ownTable(kxClassRecord* R) { KX_OVERRIDE_METHOD(R, create); }

bool kxMapItem::create(kxMapItem* self) {
  if (!kxSuper<kxMapItem>()->create(self)) return false;
  self->value = nullptr;
  return true;
}
