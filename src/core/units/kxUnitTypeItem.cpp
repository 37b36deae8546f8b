#include "kxUnitTypeItem.h"

#include "kxString.h"

KX_DEFINE_CLASS(kxUnitTypeItem)

bool kxUnitTypeItem::create(kxUnitTypeItem* self) {
  self->defaultSymbol = nullptr;
  self->symbols = nullptr;
  if (!kxSuper<kxUnitTypeItem>()->create(self)) return false;
  self->defaultSymbol = kxString_ctor(nullptr, true);
  self->symbols = kxStringStringMap_ctor(nullptr, true);
  return self->defaultSymbol && self->symbols;
}

kxBaseClass* kxUnitTypeItem::clone(kxUnitTypeItem* self, kxUnitTypeItem* destination) {
  if (destination == self || !kxSuper<kxUnitTypeItem>()->clone(self, destination)) return nullptr;
  destination->defaultSymbol = kxCopyOf(self->defaultSymbol);
  destination->symbols = kxCopyOf(self->symbols);
  return destination->defaultSymbol && destination->symbols ? destination : nullptr;
}

void kxUnitTypeItem::destroy(kxUnitTypeItem* self) {
  kxOOP_release(self->defaultSymbol);
  kxOOP_release(self->symbols);
  self->defaultSymbol = nullptr;
  self->symbols = nullptr;
  kxSuper<kxUnitTypeItem>()->destroy(self);
}
