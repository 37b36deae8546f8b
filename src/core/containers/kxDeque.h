// kxDeque: a double-ended queue over a kxList of its own. The deque keeps no element itself: its
// list makes, copies and frees them by the element descriptor the deque passes down.
#pragma once

#include "kxList.h"

struct kxDeque;

struct kxDeque_VT : kxSequenceContainer_VT {
  kxListItem* (*pushBack)(kxDeque* self, void* value);
  kxListItem* (*pushFront)(kxDeque* self, void* value);
  kxListItem* (*popBack)(kxDeque* self);
  kxListItem* (*popFront)(kxDeque* self);
  void* (*getBack)(kxDeque* self);
  void* (*getFront)(kxDeque* self);
  bool (*isEmpty)(kxDeque* self);
  void (*empty)(kxDeque* self);
};

// create, assign, clone, destroy, setCompareFunction, getSize and the element setters are the
// shared ones of kxSequenceAdapter.h.
struct kxDeque : kxSequenceContainer {
  kxList* list;

  static kxListItem* pushBack(kxDeque* self, void* value);
  static kxListItem* pushFront(kxDeque* self, void* value);
  static kxListItem* popBack(kxDeque* self);
  static kxListItem* popFront(kxDeque* self);
  static void* getBack(kxDeque* self);
  static void* getFront(kxDeque* self);
  static bool isEmpty(kxDeque* self);
  static void empty(kxDeque* self);
};

KX_CLASS(kxDeque, kxSequenceContainer, kxDeque_VT, kxClassFunctions)

// The new item at the back, owned by the inner list; null, nothing added, for a null value (unless
// pointers are stored), an object of another size than the element size, or a failed allocation.
KX_VIRTUAL(kxDeque, pushBack)
// The new item at the front; refusals as pushBack.
KX_VIRTUAL(kxDeque, pushFront)
// Deletes the back element; the item now at the back, owned by the list; null when the deque is or
// becomes empty.
KX_VIRTUAL(kxDeque, popBack)
// Deletes the front element; the item now at the front, owned by the list; null when the deque is
// or becomes empty.
KX_VIRTUAL(kxDeque, popFront)
// The back element, owned by the deque; null when empty.
KX_VIRTUAL(kxDeque, getBack)
// The front element, owned by the deque; null when empty.
KX_VIRTUAL(kxDeque, getFront)
// True when the deque holds no element; never fails.
KX_VIRTUAL(kxDeque, isEmpty)
// Deletes every element; never fails.
KX_VIRTUAL(kxDeque, empty)
