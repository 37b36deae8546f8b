/*
 * Gives each container its shared defaults: itself as item manager, and neither item constructor
 * nor compare function until they are set. A clone is made its own item manager, whatever the
 * source's was.
 */
#include "kxContainer.h"

KX_DEFINE_CLASS(kxContainer)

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
