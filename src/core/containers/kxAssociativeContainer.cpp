/*
 * Sets up the value descriptor an associative container adds to its set base: create runs the base
 * create and, only if that succeeds, clears the value size, constructor, compare function and
 * store-pointer flag, while each setter overwrites its fields with no check.
 */
#include "kxAssociativeContainer.h"

KX_DEFINE_CLASS(kxAssociativeContainer)

bool kxAssociativeContainer::create(kxAssociativeContainer* self) {
  if (!kxSuper<kxAssociativeContainer>()->create(self)) return false;
  self->valueSize = 0;
  self->valueConstructor = nullptr;
  self->valueCompareFunction = nullptr;
  self->valueStorePointer = 0;
  return true;
}

void kxAssociativeContainer::destroy(kxAssociativeContainer* self) { kxSuper<kxAssociativeContainer>()->destroy(self); }

void kxAssociativeContainer::setValueSize(kxAssociativeContainer* self, kxInt32 size, bool storePointer) {
  self->valueSize = size;
  self->valueStorePointer = storePointer;
}

void kxAssociativeContainer::setValueConstructor(kxAssociativeContainer* self, kxCtorFn constructor) {
  self->valueConstructor = constructor;
}

void kxAssociativeContainer::setValueCompareFunction(kxAssociativeContainer* self, kxCompareFunc compare) {
  self->valueCompareFunction = compare;
}
