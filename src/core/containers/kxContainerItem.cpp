#include "kxContainerItem.h"

KX_DEFINE_CLASS(kxContainerItem)

void kxClassDef<kxContainerItem>::ownTable(kxClassRecord* R) { KX_OVERRIDE_METHOD(R, create); }

bool kxContainerItem::create(kxContainerItem* self) {
  if (!kxSuper<kxContainerItem>()->create(self)) return false;
  self->data = nullptr;
  return true;
}
