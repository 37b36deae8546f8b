/*
 * Holds one inspector category: its key and title, grid items kept as references, and a link to
 * its header widget. Comparisons go by category key only, which lets a sorted container array find
 * and order categories.
 */
#include "kxPropertyViewItemContainer.h"

#include "kxPointerArrays.h"
#include "kxPropertyViewGridItem.h"
#include "kxReference.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxPropertyViewItemContainer)

kxBaseClass* kxPropertyViewItemContainer::clone(kxPropertyViewItemContainer* self,
                                                kxPropertyViewItemContainer* destination) {
  if (!kxFields_clone(self, destination)) return nullptr;
  // The copy leaves out the header link, so the header widget stays with the source container
  // alone.
  destination->group = nullptr;
  return destination;
}

bool kxPropertyViewItemContainer::isEqual(kxPropertyViewItemContainer* self, kxPropertyViewItemContainer* other) {
  // False when either side has no category, so two containers without a key never compare equal.
  return other && self->category && other->category && kxBaseClass_isEqual(self->category, other->category);
}

bool kxPropertyViewItemContainer::isMajor(kxPropertyViewItemContainer* self, kxPropertyViewItemContainer* other) {
  return other && self->category && other->category && kxBaseClass_isMajor(self->category, other->category);
}

void kxPropertyViewItemContainer::addItem(kxPropertyViewItemContainer* self, kxPropertyViewGridItem* item) {
  kxReference* holder = kxReference_ctor(nullptr, true);
  // With no holder or no items array, nothing is stored and the fresh holder (if any) is released.
  if (!holder || !self->items) return kxOOP_release(holder);
  kxReference_setPtr(holder, item);
  kxArray_pushBack(self->items, holder);
  kxOOP_release(holder);
}

kxPropertyViewGridItem* kxPropertyViewItemContainer::getItem(kxPropertyViewItemContainer* self, kxInt32 index) {
  // Example: with 3 items, indexes 0..2 are served, while -1 or 3 give null. A null container
  // counts 0 items.
  if (index < 0 || index >= kxPropertyViewItemContainer_count(self)) return nullptr;
  auto* holder = static_cast<kxReference*>(kxArray_getAt(self->items, index));
  return holder ? kxOOP_cast<kxPropertyViewGridItem>(kxReference_getPtr(holder)) : nullptr;
}

kxInt32 kxPropertyViewItemContainer_count(kxPropertyViewItemContainer* container) {
  // A missing items array reads as empty rather than failing.
  return container && container->items ? kxContainer_getSize(container->items) : 0;
}
