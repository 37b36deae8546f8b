// kxQueue: first in, first out, over a kxDeque of its own: push adds at the back, pop deletes at
// the front.
#pragma once

#include "kxDeque.h"

struct kxQueue;

struct kxQueue_VT : kxSequenceContainer_VT {
  kxListItem* (*push)(kxQueue* self, void* value);
  kxListItem* (*pop)(kxQueue* self);
  void* (*getBack)(kxQueue* self);
  void* (*getFront)(kxQueue* self);
  bool (*isEmpty)(kxQueue* self);
};

// create, assign, clone, destroy, setCompareFunction, getSize and the element setters are the
// shared ones of kxSequenceAdapter.h.
struct kxQueue : kxSequenceContainer {
  kxDeque* deque;

  static kxListItem* push(kxQueue* self, void* value);
  static kxListItem* pop(kxQueue* self);
  static void* getBack(kxQueue* self);
  static void* getFront(kxQueue* self);
  static bool isEmpty(kxQueue* self);
};

KX_CLASS(kxQueue, kxSequenceContainer, kxQueue_VT, kxClassFunctions)

// The new item at the back, owned by the queue; null, nothing added, when the deque's pushBack
// refuses the value.
KX_VIRTUAL(kxQueue, push)
// Deletes the oldest element; the item now at the front, owned by the queue; null when the queue
// is or becomes empty. Read the element with getFront before popping.
KX_VIRTUAL(kxQueue, pop)
// The newest element, owned by the queue; null when empty.
KX_VIRTUAL(kxQueue, getBack)
// The oldest element, owned by the queue; null when empty.
KX_VIRTUAL(kxQueue, getFront)
// True when the queue holds no element; never fails.
KX_VIRTUAL(kxQueue, isEmpty)
