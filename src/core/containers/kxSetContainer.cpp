/*
 * Sets up the key description that set-like containers use. create runs the base create and then
 * starts the key empty: size 0, no pointer storage and no constructor. The setters only store the
 * values that key() bundles.
 */
#include "kxSetContainer.h"

KX_DEFINE_CLASS(kxSetContainer)

bool kxSetContainer::create(kxSetContainer* self) {
  // The key fields are set only after the base create succeeds; a failure returns before they are
  // touched.
  if (!kxSuper<kxSetContainer>()->create(self)) return false;
  self->keyStorePointer = 0;
  self->keySize = 0;
  self->keyConstructor = nullptr;
  return true;
}

void kxSetContainer::destroy(kxSetContainer* self) { kxSuper<kxSetContainer>()->destroy(self); }

void kxSetContainer::setItemConstructor(kxSetContainer* self, kxCtorFn constructor) {
  self->itemConstructor = constructor;
}

void kxSetContainer::setKeySize(kxSetContainer* self, kxInt32 size, bool storePointer) {
  self->keySize = size;
  self->keyStorePointer = storePointer;
}

void kxSetContainer::setKeyConstructor(kxSetContainer* self, kxCtorFn constructor) {
  self->keyConstructor = constructor;
}
