#include "kxPropertyViewItemContainer.h"

#include "kxPointerArrays.h"
#include "kxPropertyViewGridItem.h"
#include "kxReference.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxPropertyViewItemContainer)

namespace {

// A new copy of source of its own class, owned by the caller; null for null or without memory.
template <class T>
T* copyOf(T* source) {
  if (!source) return nullptr;
  kxBaseClass* memory = source->classRecord->classFunctions->newop();
  kxBaseClass* copy = memory ? kxBaseClass_clone(source, memory) : nullptr;
  if (!copy) kxOOP_release(memory);
  return static_cast<T*>(copy);
}

}  // namespace

bool kxPropertyViewItemContainer::create(kxPropertyViewItemContainer* self) {
  if (!kxSuper<kxPropertyViewItemContainer>()->create(self)) return false;
  self->category = kxString_ctor(nullptr, true);
  self->title = kxString_ctor(nullptr, true);
  self->items = kxReferenceArray_ctor(nullptr, true);
  self->group = nullptr;
  return self->category && self->title && self->items;
}

kxBaseClass* kxPropertyViewItemContainer::clone(kxPropertyViewItemContainer* self,
                                                kxPropertyViewItemContainer* destination) {
  if (!kxSuper<kxPropertyViewItemContainer>()->clone(self, destination)) return nullptr;
  destination->category = copyOf(self->category);
  destination->title = copyOf(self->title);
  destination->items = copyOf(self->items);
  destination->group = nullptr;
  return destination;
}

void kxPropertyViewItemContainer::destroy(kxPropertyViewItemContainer* self) {
  kxOOP_release(self->category);
  kxOOP_release(self->title);
  kxOOP_release(self->items);
  self->category = self->title = nullptr;
  self->items = nullptr;
  kxSuper<kxPropertyViewItemContainer>()->destroy(self);
}

bool kxPropertyViewItemContainer::isEqual(kxPropertyViewItemContainer* self, kxPropertyViewItemContainer* other) {
  return other && self->category && other->category && kxBaseClass_isEqual(self->category, other->category);
}

bool kxPropertyViewItemContainer::isMajor(kxPropertyViewItemContainer* self, kxPropertyViewItemContainer* other) {
  return other && self->category && other->category && kxBaseClass_isMajor(self->category, other->category);
}

void kxPropertyViewItemContainer::addItem(kxPropertyViewItemContainer* self, kxPropertyViewGridItem* item) {
  kxReference* holder = kxReference_ctor(nullptr, true);
  if (!holder || !self->items) return kxOOP_release(holder);
  kxReference_setPtr(holder, item);
  kxArray_pushBack(self->items, holder);
  kxOOP_release(holder);
}

kxPropertyViewGridItem* kxPropertyViewItemContainer::getItem(kxPropertyViewItemContainer* self, kxInt32 index) {
  if (index < 0 || index >= kxPropertyViewItemContainer_count(self)) return nullptr;
  auto* holder = static_cast<kxReference*>(kxArray_getAt(self->items, index));
  return holder ? kxOOP_cast<kxPropertyViewGridItem>(kxReference_getPtr(holder)) : nullptr;
}

kxInt32 kxPropertyViewItemContainer_count(kxPropertyViewItemContainer* container) {
  return container && container->items ? kxContainer_getSize(container->items) : 0;
}
