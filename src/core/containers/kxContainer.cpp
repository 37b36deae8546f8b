#include "kxContainer.h"

KX_DEFINE_CLASS(kxContainer)

void kxClassDef<kxContainer>::ownTable(kxClassRecord* R) {
  KX_OVERRIDE_METHOD(R, create);
  KX_OVERRIDE_METHOD(R, clone);
  KX_ABSTRACT_METHOD(R, newItem);
  KX_ABSTRACT_METHOD(R, copyItem);
  KX_ABSTRACT_METHOD(R, deleteItem);
  KX_ABSTRACT_METHOD(R, assignItemData);
  KX_ABSTRACT_METHOD(R, releaseItemData);
  KX_ABSTRACT_METHOD(R, freeItemData);
  KX_ABSTRACT_METHOD(R, setItemConstructor);
  KX_OVERRIDE_METHOD(R, setItemManager);
  KX_OVERRIDE_METHOD(R, setCompareFunction);
  KX_ABSTRACT_METHOD(R, getSize);
}

bool kxContainer::create(kxContainer* self) {
  if (!kxSuper<kxContainer>()->create(self)) return false;
  kxContainer_setItemManager(self, self);
  self->itemConstructor = nullptr;
  self->compareFunction = nullptr;
  return true;
}

kxBaseClass* kxContainer::clone(kxContainer* self, kxContainer* destination) {
  if (!kxSuper<kxContainer>()->clone(self, destination)) return nullptr;
  destination->itemManager = destination;
  return destination;
}

void kxContainer::setItemManager(kxContainer* self, kxContainer* manager) { self->itemManager = manager; }

void kxContainer::setCompareFunction(kxContainer* self, kxCompareFunc compare) { self->compareFunction = compare; }
