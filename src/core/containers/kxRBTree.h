// kxRBTree: an ordered container of unique elements in a red-black tree. Insertion and removal
// are single top-down passes (recolouring and rotating on the way down), so nothing recurses and
// items need no parent links. Elements are made, moved and freed only through the item manager.
#pragma once

#include "kxRBTreeItem.h"
#include "kxSequenceContainer.h"

// Elements are handed over and compared in the form items hold them: the pointer itself when the
// tree stores pointers, the address of the value for plain values, the object for objects. The
// compare function is called as compare(stored, element).
#define kxRBTree_METHODS(X, C)                                                                     \
  /* False when the parent's create fails; the tree belongs to whoever constructed it. */          \
  X(C, OVERRIDE, create)                                                                           \
  /* Null when the destination is null or the tree itself, or when an element could not be copied  \
     (the destination is then left empty); otherwise the destination, which owns its own copies of \
     the source's elements and is its own item manager. */                                         \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxRBTree* destination)                                    \
  /* Deletes every item with its element; never fails. */                                          \
  X(C, OVERRIDE, destroy)                                                                          \
  /* The number of elements; never fails. */                                                       \
  X(C, OVERRIDE, getSize)                                                                          \
  /* The new item (owned by the tree), or null when an equal element is stored already, the        \
     element is null, no compare function is set for a non-empty tree, or memory runs out. */      \
  X(C, NEW, kxRBTreeItem*, push, void* element)                                                    \
  /* Removes the element that compares equal; always 1, found or not. */                           \
  X(C, NEW, kxInt32, pop, void* element)                                                           \
  /* Deletes every item with its element; never fails. */                                          \
  X(C, NEW, void, empty)                                                                           \
  /* The item (owned by the tree) whose element compares equal, or null; null also for a null      \
     element or a missing compare function. */                                                     \
  X(C, NEW, kxRBTreeItem*, find, void* element)
struct kxRBTree : kxSequenceContainer {
  KX_MEMBERS(kxRBTree, kxSequenceContainer)
  kxRBTreeItem* root;
  kxInt32 count;
};

KX_CLASS(kxRBTree)

