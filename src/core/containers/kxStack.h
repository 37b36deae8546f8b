// kxStack: last in, first out, over a kxDeque of its own: push adds at the back, which is the
// top, and pop deletes there.
#pragma once

#include "kxDeque.h"
#include "kxSequenceAdapter.h"

// create, assign, clone, destroy, setCompareFunction, getSize and the element setters are the
// shared ones of kxSequenceAdapter.h.
#define kxStack_METHODS(X, C)                                                                        \
  KX_SEQUENCE_ADAPTER(X, C, kxDeque, deque)                                                          \
  /* The new item on top, owned by the stack; null, nothing added, when the deque's pushBack refuses \
     the value. */                                                                                   \
  X(C, NEW, kxListItem*, push, void* value)                                                          \
  /* Deletes the top element; the item now on top, owned by the stack; null when the stack is or     \
     becomes empty. Read the element with getTop before popping. */                                  \
  X(C, NEW, kxListItem*, pop)                                                                        \
  /* The top element, owned by the stack; null when empty. */                                        \
  X(C, NEW, void*, getTop)                                                                           \
  /* True when the stack holds no element; never fails. */                                           \
  X(C, NEW, bool, isEmpty)                                                                           \
  /* Deletes every element; never fails. */                                                          \
  X(C, NEW, void, empty)
struct kxStack : kxSequenceContainer {
  KX_MEMBERS(kxStack, kxSequenceContainer)
  kxDeque* deque;
};

KX_CLASS(kxStack)

