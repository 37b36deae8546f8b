// kxQueue: first in, first out, over a kxDeque of its own: push adds at the back, pop deletes at
// the front.
#pragma once

#include "kxDeque.h"
#include "kxSequenceAdapter.h"

// create, assign, clone, destroy, setCompareFunction, getSize and the element setters are the
// shared ones of kxSequenceAdapter.h.
#define kxQueue_METHODS(X, C)                                                                       \
  KX_SEQUENCE_ADAPTER(X, C, kxDeque, deque)                                                         \
  /* The new item at the back, owned by the queue; null, nothing added, when the deque's pushBack   \
     refuses the value. */                                                                          \
  X(C, NEW, kxListItem*, push, void* value)                                                         \
  /* Deletes the oldest element; the item now at the front, owned by the queue; null when the queue \
     is or becomes empty. Read the element with getFront before popping. */                         \
  X(C, NEW, kxListItem*, pop)                                                                       \
  /* The newest element, owned by the queue; null when empty. */                                    \
  X(C, NEW, void*, getBack)                                                                         \
  /* The oldest element, owned by the queue; null when empty. */                                    \
  X(C, NEW, void*, getFront)                                                                        \
  /* True when the queue holds no element; never fails. */                                          \
  X(C, NEW, bool, isEmpty)
struct kxQueue : kxSequenceContainer {
  KX_MEMBERS(kxQueue, kxSequenceContainer)
  kxDeque* deque;
};

KX_CLASS(kxQueue)

