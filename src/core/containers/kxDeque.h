// kxDeque: a double-ended queue over a kxList of its own. The deque keeps no element itself: its
// list makes, copies and frees them by the element descriptor the deque passes down.
#pragma once

#include "kxList.h"
#include "kxSequenceAdapter.h"

// create, assign, clone, destroy, setCompareFunction, getSize and the element setters are the
// shared ones of kxSequenceAdapter.h.
#define kxDeque_METHODS(X, C)                                                                          \
  KX_SEQUENCE_ADAPTER(X, C, kxList, list)                                                              \
  /* The new item at the back, owned by the inner list; null, nothing added, for a null value (unless  \
     pointers are stored), an object of another size than the element size, or a failed allocation. */ \
  X(C, NEW, kxListItem*, pushBack, void* value)                                                        \
  /* The new item at the front; refusals as pushBack. */                                               \
  X(C, NEW, kxListItem*, pushFront, void* value)                                                       \
  /* Deletes the back element; the item now at the back, owned by the list; null when the deque is or  \
     becomes empty. */                                                                                 \
  X(C, NEW, kxListItem*, popBack)                                                                      \
  /* Deletes the front element; the item now at the front, owned by the list; null when the deque is   \
     or becomes empty. */                                                                              \
  X(C, NEW, kxListItem*, popFront)                                                                     \
  /* The back element, owned by the deque; null when empty. */                                         \
  X(C, NEW, void*, getBack)                                                                            \
  /* The front element, owned by the deque; null when empty. */                                        \
  X(C, NEW, void*, getFront)                                                                           \
  /* True when the deque holds no element; never fails. */                                             \
  X(C, NEW, bool, isEmpty)                                                                             \
  /* Deletes every element; never fails. */                                                            \
  X(C, NEW, void, empty)
struct kxDeque : kxSequenceContainer {
  KX_MEMBERS(kxDeque, kxSequenceContainer)
  kxList* list;
};

KX_CLASS(kxDeque)

