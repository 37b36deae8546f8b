#include "kxListItem.h"

KX_DEFINE_CLASS(kxListItem)

void kxClassDef<kxListItem>::ownTable(kxClassRecord* R) { KX_OVERRIDE_METHOD(R, create); }

bool kxListItem::create(kxListItem* self) {
  if (!kxSuper<kxListItem>()->create(self)) return false;
  self->next = nullptr;
  self->prev = nullptr;
  return true;
}
