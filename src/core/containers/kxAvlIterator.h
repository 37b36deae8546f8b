// kxAvlIterator: walks an AVL tree in key order, either way, keeping the path to the current item
// on a fixed stack of its own (no allocation, no recursion).
#pragma once

#include "kxAvlTree.h"
#include "kxIterator.h"

#define kxAvlIterator_METHODS(X, C) \
  X(C, OVERRIDE, create)            \
  X(C, OVERRIDE, start)             \
  X(C, OVERRIDE, move)              \
  KX_ITERATOR_WALK(X, C)
struct kxAvlIterator : kxIterator {
  KX_MEMBERS(kxAvlIterator, kxIterator)
  kxAvlTree* container;
  kxAvlTreeItem* current;
  // Entries 0 to height-1: the path from the root down to the current item's parent.
  kxAvlTreeItem* stack[kxAvlTree_maxHeight];
  kxInt32 height;
};

// All operations yield items owned by the tree, or null: for an empty tree, a container that is
// not an AVL tree, at either end of the walk, and for a step without a current item.
KX_CLASS(kxAvlIterator)
