// kxSetIterator: walks a set's keys in order, either way; each item's data is a stored key.
#pragma once

#include "kxAvlIterator.h"
#include "kxSet.h"

struct kxSetIterator : kxAvlIterator {
  static kxContainerItem* first(kxSetIterator* self, kxContainer* container);
  static kxContainerItem* last(kxSetIterator* self, kxContainer* container);
  static kxContainerItem* next(kxSetIterator* self);
  static kxContainerItem* prev(kxSetIterator* self);
};

// All operations yield kxSetItems owned by the set, or null: for an empty set, a container that is
// neither a set nor an AVL tree, at either end of the walk, and for a step without a current item.
KX_CLASS_INHERIT(kxSetIterator, kxAvlIterator)
