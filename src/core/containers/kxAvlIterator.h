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

// first and last of an iterator over a container that keeps its entries in an AVL tree of its own
// (Owner: a map, a set, with that tree in `tree`): they walk the owner's tree, or the container
// itself when it is no Owner.
template <class I, class Owner>
struct kxOwnedTreeWalk {
  static kxContainer* treeOf(kxContainer* container) {
    Owner* owner = kxOOP_cast<Owner>(container);
    return owner ? owner->tree : container;
  }
  static kxContainerItem* first(I* self, kxContainer* container) {
    return kxIterator_start(self, treeOf(container), 0);
  }
  static kxContainerItem* last(I* self, kxContainer* container) { return kxIterator_start(self, treeOf(container), 1); }
};

#define KX_OWNED_TREE_WALK(X, C, Owner)                           \
  X(C, OVERRIDE_WITH, first, (&kxOwnedTreeWalk<C, Owner>::first)) \
  X(C, OVERRIDE_WITH, last, (&kxOwnedTreeWalk<C, Owner>::last))   \
  X(C, OVERRIDE_WITH, next, &kxIteratorWalk<C>::next)             \
  X(C, OVERRIDE_WITH, prev, &kxIteratorWalk<C>::prev)
