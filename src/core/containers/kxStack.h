// kxStack: last in, first out, over a kxDeque of its own: push adds at the back, which is the
// top, and pop deletes there.
#pragma once

#include "kxDeque.h"

struct kxStack;

struct kxStack_VT : kxSequenceContainer_VT {
  kxListItem* (*push)(kxStack* self, void* value);
  kxListItem* (*pop)(kxStack* self);
  void* (*getTop)(kxStack* self);
  bool (*isEmpty)(kxStack* self);
  void (*empty)(kxStack* self);
};

// create, assign, clone, destroy, setCompareFunction, getSize and the element setters are the
// shared ones of kxSequenceAdapter.h.
struct kxStack : kxSequenceContainer {
  kxDeque* deque;

  static kxListItem* push(kxStack* self, void* value);
  static kxListItem* pop(kxStack* self);
  static void* getTop(kxStack* self);
  static bool isEmpty(kxStack* self);
  static void empty(kxStack* self);
};

KX_CLASS(kxStack, kxSequenceContainer, kxStack_VT, kxClassFunctions)

// The new item on top, owned by the stack; null, nothing added, when the deque's pushBack refuses
// the value.
KX_VIRTUAL(kxStack, push)
// Deletes the top element; the item now on top, owned by the stack; null when the stack is or
// becomes empty. Read the element with getTop before popping.
KX_VIRTUAL(kxStack, pop)
// The top element, owned by the stack; null when empty.
KX_VIRTUAL(kxStack, getTop)
// True when the stack holds no element; never fails.
KX_VIRTUAL(kxStack, isEmpty)
// Deletes every element; never fails.
KX_VIRTUAL(kxStack, empty)
