// kxRBTreeIterator: an in-order walk over a kxRBTree in either direction. Tree items have no
// parent links, so the iterator keeps the current item's ancestors on a fixed path of its own.
#pragma once

#include "kxIterator.h"
#include "kxRBTree.h"

#define kxRBTreeIterator_METHODS(X, C)                                                            \
  /* False when the parent's create fails; the iterator belongs to whoever constructed it and     \
     yields nothing until started. */                                                             \
  X(C, OVERRIDE, create)                                                                          \
  /* The item with the lowest (direction 0) or highest element, owned by the tree; null for an    \
     empty tree or a container that is not a kxRBTree. */                                         \
  X(C, OVERRIDE_AS, kxRBTreeItem*, start, kxContainer* container, kxInt32 direction)              \
  /* The in-order successor (direction 1) or predecessor, owned by the tree; null past either end \
     and before the walk is started. */                                                           \
  X(C, OVERRIDE_AS, kxRBTreeItem*, move, kxInt32 direction)                                       \
  KX_ITERATOR_WALK(X, C)
struct kxRBTreeIterator : kxIterator {
  KX_MEMBERS(kxRBTreeIterator, kxIterator)
  // A red-black tree of fewer than 2^32 elements is less than 64 levels high.
  static constexpr kxInt32 pathSize = 64;

  kxRBTree* tree;
  kxRBTreeItem* current;
  kxRBTreeItem* path[pathSize];
  kxInt32 top;
};

KX_CLASS(kxRBTreeIterator)
