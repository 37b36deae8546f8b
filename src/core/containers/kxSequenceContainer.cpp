/*
 * Gives a sequence container its item handling over one element descriptor made from its element
 * size, pointer flag and element constructor. Items come from the container's item constructor,
 * and the element functions make, copy and free their data through that descriptor. assignItemData
 * and releaseItemData only move or drop the data handle, with no copy and no free. The free
 * helpers take the descriptor as an argument, so other node-based containers can pass their own.
 */
#include "kxSequenceContainer.h"

KX_DEFINE_CLASS(kxSequenceContainer)

kxContainerItem* kxItem_new(kxContainer* container, const kxElementDesc& desc, void* value) {
  // Without an item constructor no item can be made, so the result is null instead of a call
  // through a null function.
  if (!container->itemConstructor) return nullptr;
  auto* item = static_cast<kxContainerItem*>(container->itemConstructor(nullptr, true));
  if (item) item->data = kxElement_make(desc, value);
  return item;
}

kxContainerItem* kxItem_copy(const kxElementDesc& desc, kxContainerItem* destination, kxContainerItem* source) {
  destination->data = kxElement_copy(desc, source->data);
  return destination;
}

void kxItem_freeData(const kxElementDesc& desc, kxContainerItem* item) {
  kxElement_free(desc, item->data);
  item->data = nullptr;
}

void kxItem_delete(kxContainer* container, kxContainerItem* item) {
  // The data is freed through the container's freeItemData operation instead of a fixed
  // descriptor, and only then is the item released.
  kxContainer_freeItemData(container, item);
  kxOOP_release(item);
}

bool kxSequenceContainer::create(kxSequenceContainer* self) {
  if (!kxSuper<kxSequenceContainer>()->create(self)) return false;
  self->storePointer = 0;
  self->elementSize = 0;
  self->elementConstructor = nullptr;
  return true;
}

void kxSequenceContainer::destroy(kxSequenceContainer* self) { kxSuper<kxSequenceContainer>()->destroy(self); }

kxContainerItem* kxSequenceContainer::newItem(kxSequenceContainer* self, void* value) {
  return kxItem_new(self, self->element(), value);
}

kxContainerItem* kxSequenceContainer::copyItem(kxSequenceContainer* self, kxContainerItem* destination,
                                               kxContainerItem* source) {
  return kxItem_copy(self->element(), destination, source);
}

void kxSequenceContainer::deleteItem(kxSequenceContainer* self, kxContainerItem* item) { kxItem_delete(self, item); }

void kxSequenceContainer::assignItemData(kxSequenceContainer*, kxContainerItem* destination, kxContainerItem* source) {
  // The handle is handed over uncopied, so both items share one element and only one of them may
  // free it.
  destination->data = source->data;
}

void kxSequenceContainer::releaseItemData(kxSequenceContainer*, kxContainerItem* item) { item->data = nullptr; }

void kxSequenceContainer::freeItemData(kxSequenceContainer* self, kxContainerItem* item) {
  kxItem_freeData(self->element(), item);
}

void kxSequenceContainer::setItemConstructor(kxSequenceContainer* self, kxCtorFn constructor) {
  self->itemConstructor = constructor;
}

void kxSequenceContainer::setElementSize(kxSequenceContainer* self, kxInt32 size, bool storePointer) {
  self->elementSize = size;
  self->storePointer = storePointer;
}

kxInt32 kxSequenceContainer::getElementSize(kxSequenceContainer* self) { return self->elementSize; }

void kxSequenceContainer::setElementConstructor(kxSequenceContainer* self, kxCtorFn constructor) {
  self->elementConstructor = constructor;
}
