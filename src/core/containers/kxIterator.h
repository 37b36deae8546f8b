// kxIterator: the abstract walk over a node-based container, yielding items.
#pragma once

#include "kxContainer.h"
#include "kxContainerItem.h"

struct kxIterator;

struct kxIterator_VT : kxBaseClass_VT {
  // Direction 0 walks towards the smallest element, 1 towards the largest.
  kxContainerItem* (*start)(kxIterator* self, kxContainer* container, kxInt32 direction);
  kxContainerItem* (*move)(kxIterator* self, kxInt32 direction);
  kxContainerItem* (*first)(kxIterator* self, kxContainer* container);
  kxContainerItem* (*last)(kxIterator* self, kxContainer* container);
  kxContainerItem* (*next)(kxIterator* self);
  kxContainerItem* (*prev)(kxIterator* self);
};

struct kxIterator : kxBaseClass {};

KX_CLASS(kxIterator, kxBaseClass, kxIterator_VT, kxClassFunctions)

KX_VIRTUAL(kxIterator, start)
KX_VIRTUAL(kxIterator, move)
KX_VIRTUAL(kxIterator, first)
KX_VIRTUAL(kxIterator, last)
KX_VIRTUAL(kxIterator, next)
KX_VIRTUAL(kxIterator, prev)

// first, last, next and prev as start and move in the two directions, for iterators that
// implement those two: KX_ITERATOR_WALK(R, Iterator) in their table.
template <class I>
struct kxIteratorWalk {
  static kxContainerItem* first(I* self, kxContainer* container) { return kxIterator_start(self, container, 0); }
  static kxContainerItem* last(I* self, kxContainer* container) { return kxIterator_start(self, container, 1); }
  static kxContainerItem* next(I* self) { return kxIterator_move(self, 1); }
  static kxContainerItem* prev(I* self) { return kxIterator_move(self, 0); }
};

#define KX_ITERATOR_WALK(R, I)                                \
  KX_OVERRIDE_METHOD_FN(R, first, &kxIteratorWalk<I>::first); \
  KX_OVERRIDE_METHOD_FN(R, last, &kxIteratorWalk<I>::last);   \
  KX_OVERRIDE_METHOD_FN(R, next, &kxIteratorWalk<I>::next);   \
  KX_OVERRIDE_METHOD_FN(R, prev, &kxIteratorWalk<I>::prev)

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
