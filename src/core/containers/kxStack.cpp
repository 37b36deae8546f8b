/*
 * Forwards each stack operation to the back of the stack's deque. While no deque is set, an
 * operation answers null or does nothing.
 */
#include "kxStack.h"

#include "kxSequenceAdapter.h"

KX_DEFINE_CLASS(kxStack)

kxListItem* kxStack::push(kxStack* self, void* value) {
  return self->deque ? kxDeque_pushBack(self->deque, value) : nullptr;
}

kxListItem* kxStack::pop(kxStack* self) { return self->deque ? kxDeque_popBack(self->deque) : nullptr; }

void* kxStack::getTop(kxStack* self) { return self->deque ? kxDeque_getBack(self->deque) : nullptr; }

// Reads the stack's own container size rather than asking the deque.
bool kxStack::isEmpty(kxStack* self) { return kxContainer_getSize(self) == 0; }

void kxStack::empty(kxStack* self) {
  if (self->deque) kxDeque_empty(self->deque);
}
