// kxSetIterator: walks a set's keys in order, either way; each item's data is a stored key.
#pragma once

#include "kxAvlIterator.h"
#include "kxSet.h"

#define kxSetIterator_METHODS(X, C) KX_OWNED_TREE_WALK(X, C, kxSet)
struct kxSetIterator : kxAvlIterator {
  KX_MEMBERS(kxSetIterator, kxAvlIterator)
};

// All operations yield kxSetItems owned by the set, or null: for an empty set, a container that is
// neither a set nor an AVL tree, at either end of the walk, and for a step without a current item.
KX_CLASS(kxSetIterator)
