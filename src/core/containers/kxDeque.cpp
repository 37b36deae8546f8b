#include "kxDeque.h"

#include "kxSequenceAdapter.h"

KX_DEFINE_CLASS(kxDeque)

// The list would store an item without an element for a null object or value, and clone a
// larger object past the end of its own copy; both are refused before the list sees them.
static bool accepts(kxDeque* self, const void* value) {
  if (!self->list) return false;
  if (self->storePointer) return true;
  if (!value || self->elementSize < 0) return false;
  return !self->elementConstructor ||
         static_cast<const kxBaseClass*>(value)->classRecord->instanceSize == static_cast<kxUInt32>(self->elementSize);
}

kxListItem* kxDeque::pushBack(kxDeque* self, void* value) {
  return accepts(self, value) ? kxList_pushBack(self->list, value) : nullptr;
}

kxListItem* kxDeque::pushFront(kxDeque* self, void* value) {
  return accepts(self, value) ? kxList_pushFront(self->list, value) : nullptr;
}

kxListItem* kxDeque::popBack(kxDeque* self) { return self->list ? kxList_popBack(self->list) : nullptr; }

kxListItem* kxDeque::popFront(kxDeque* self) { return self->list ? kxList_popFront(self->list) : nullptr; }

void* kxDeque::getBack(kxDeque* self) { return self->list ? kxList_getBack(self->list) : nullptr; }

void* kxDeque::getFront(kxDeque* self) { return self->list ? kxList_getFront(self->list) : nullptr; }

bool kxDeque::isEmpty(kxDeque* self) { return kxContainer_getSize(self) == 0; }

void kxDeque::empty(kxDeque* self) {
  if (self->list) kxList_empty(self->list);
}
