// kxIterator: the abstract walk over a node-based container, yielding items.
#pragma once

#include "kxContainer.h"
#include "kxContainerItem.h"

#define kxIterator_METHODS(X, C)                                                         \
  /* Direction 0 walks towards the smallest element, 1 towards the largest. */           \
  X(C, NEW_ABSTRACT, kxContainerItem*, start, kxContainer* container, kxInt32 direction) \
  X(C, NEW_ABSTRACT, kxContainerItem*, move, kxInt32 direction)                          \
  X(C, NEW_ABSTRACT, kxContainerItem*, first, kxContainer* container)                    \
  X(C, NEW_ABSTRACT, kxContainerItem*, last, kxContainer* container)                     \
  X(C, NEW_ABSTRACT, kxContainerItem*, next)                                             \
  X(C, NEW_ABSTRACT, kxContainerItem*, prev)
struct kxIterator : kxBaseClass {
  KX_MEMBERS(kxIterator, kxBaseClass)
};

KX_CLASS(kxIterator)

// first, last, next and prev as start and move in the two directions, for iterators that
// implement those two: KX_ITERATOR_WALK(X, C) in their list.
template <class I>
struct kxIteratorWalk {
  static kxContainerItem* first(I* self, kxContainer* container) { return kxIterator_start(self, container, 0); }
  static kxContainerItem* last(I* self, kxContainer* container) { return kxIterator_start(self, container, 1); }
  static kxContainerItem* next(I* self) { return kxIterator_move(self, 1); }
  static kxContainerItem* prev(I* self) { return kxIterator_move(self, 0); }
};

#define KX_ITERATOR_WALK(X, C)                          \
  X(C, OVERRIDE_WITH, first, &kxIteratorWalk<C>::first) \
  X(C, OVERRIDE_WITH, last, &kxIteratorWalk<C>::last)   \
  X(C, OVERRIDE_WITH, next, &kxIteratorWalk<C>::next)   \
  X(C, OVERRIDE_WITH, prev, &kxIteratorWalk<C>::prev)

// Walks source with a fresh iterator of class I and hands each item's element to push. False when
// the iterator cannot be made.
template <class I, class Push>
bool kxIterator_forEachElement(kxContainer* source, Push push) {
  I* walk = kxClassEngine<I>::construct(nullptr, true);
  if (!walk) return false;
  for (kxContainerItem* item = kxIterator_first(walk, source); item; item = kxIterator_next(walk)) push(item->data);
  kxOOP_release(walk);
  return true;
}
