#include "kxMultiMapIterator.h"

KX_DEFINE_CLASS(kxMultiMapIterator)

namespace {

// The extras of a key's tree entry, or null when it holds one value (or is not a multimap entry).
kxPtrList* extrasOf(kxContainerItem* entry) {
  auto* multi = kxOOP_cast<kxMultiMapItem>(entry);
  return multi ? multi->extras : nullptr;
}

kxContainerItem* entryAt(kxListItem* node) { return static_cast<kxContainerItem*>(node->data); }

// Stands on the key's last value: its last extra when it has extras, else the entry itself.
kxContainerItem* lastValueOf(kxMultiMapIterator* self, kxContainerItem* entry) {
  kxPtrList* extras = extrasOf(entry);
  self->node = extras ? extras->last : nullptr;
  return self->node ? entryAt(self->node) : entry;
}

}  // namespace

bool kxMultiMapIterator::create(kxMultiMapIterator* self) {
  if (!kxSuper<kxMultiMapIterator>()->create(self)) return false;
  self->node = nullptr;
  return true;
}

kxContainerItem* kxMultiMapIterator::first(kxMultiMapIterator* self, kxContainer* container) {
  self->node = nullptr;
  return kxSuper<kxMultiMapIterator>()->first(self, container);
}

kxContainerItem* kxMultiMapIterator::last(kxMultiMapIterator* self, kxContainer* container) {
  self->node = nullptr;
  kxContainerItem* entry = kxSuper<kxMultiMapIterator>()->last(self, container);
  return entry ? lastValueOf(self, entry) : nullptr;
}

kxContainerItem* kxMultiMapIterator::next(kxMultiMapIterator* self) {
  if (!self->current) return nullptr;
  if (self->node) {
    self->node = self->node->next;
  } else if (kxPtrList* extras = extrasOf(self->current)) {
    self->node = extras->first;
  }
  return self->node ? entryAt(self->node) : kxSuper<kxMultiMapIterator>()->next(self);
}

kxContainerItem* kxMultiMapIterator::prev(kxMultiMapIterator* self) {
  if (!self->current) return nullptr;
  if (self->node) {
    self->node = self->node->prev;
    return self->node ? entryAt(self->node) : self->current;
  }
  kxContainerItem* entry = kxSuper<kxMultiMapIterator>()->prev(self);
  return entry ? lastValueOf(self, entry) : nullptr;
}
