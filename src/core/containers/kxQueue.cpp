/*
 * Forwards each operation to the queue's own deque; without a deque it answers null.
 */
#include "kxQueue.h"

#include "kxSequenceAdapter.h"

KX_DEFINE_CLASS(kxQueue)

kxListItem* kxQueue::push(kxQueue* self, void* value) {
  // Adding at the back while pop deletes at the front keeps first-in, first-out order.
  return self->deque ? kxDeque_pushBack(self->deque, value) : nullptr;
}

kxListItem* kxQueue::pop(kxQueue* self) { return self->deque ? kxDeque_popFront(self->deque) : nullptr; }

void* kxQueue::getBack(kxQueue* self) { return self->deque ? kxDeque_getBack(self->deque) : nullptr; }

void* kxQueue::getFront(kxQueue* self) { return self->deque ? kxDeque_getFront(self->deque) : nullptr; }

// Uses the queue's getSize, not the deque directly.
bool kxQueue::isEmpty(kxQueue* self) { return kxContainer_getSize(self) == 0; }
