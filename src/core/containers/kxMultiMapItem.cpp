#include "kxMultiMapItem.h"

KX_DEFINE_CLASS(kxMultiMapItem)

void kxClassDef<kxMultiMapItem>::ownTable(kxClassRecord* R) { KX_OVERRIDE_METHOD(R, create); }

bool kxMultiMapItem::create(kxMultiMapItem* self) {
  if (!kxSuper<kxMultiMapItem>()->create(self)) return false;
  self->extras = nullptr;
  return true;
}
