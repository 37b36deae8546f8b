// kxRBTree: an ordered container of unique elements in a red-black tree. Insertion and removal
// are single top-down passes (recolouring and rotating on the way down), so nothing recurses and
// items need no parent links. Elements are made, moved and freed only through the item manager.
#pragma once

#include "kxRBTreeItem.h"
#include "kxSequenceContainer.h"

struct kxRBTree;

struct kxRBTree_VT : kxSequenceContainer_VT {
  kxRBTreeItem* (*push)(kxRBTree* self, void* element);
  kxInt32 (*pop)(kxRBTree* self, void* element);
  void (*empty)(kxRBTree* self);
  kxRBTreeItem* (*find)(kxRBTree* self, void* element);
};

// Elements are handed over and compared in the form items hold them: the pointer itself when the
// tree stores pointers, the address of the value for plain values, the object for objects. The
// compare function is called as compare(stored, element).
struct kxRBTree : kxSequenceContainer {
  kxRBTreeItem* root;
  kxInt32 count;

  // False when the parent's create fails; the tree belongs to whoever constructed it.
  static bool create(kxRBTree* self);
  // Null when the destination is null or the tree itself, or when an element could not be copied
  // (the destination is then left empty); otherwise the destination, which owns its own copies of
  // the source's elements and is its own item manager.
  static kxBaseClass* clone(kxRBTree* self, kxRBTree* destination);
  // Deletes every item with its element; never fails.
  static void destroy(kxRBTree* self);
  // The number of elements; never fails.
  static kxInt32 getSize(kxRBTree* self);
  // The new item (owned by the tree), or null when an equal element is stored already, the
  // element is null, no compare function is set for a non-empty tree, or memory runs out.
  static kxRBTreeItem* push(kxRBTree* self, void* element);
  // Removes the element that compares equal; always 1, found or not.
  static kxInt32 pop(kxRBTree* self, void* element);
  // Deletes every item with its element; never fails.
  static void empty(kxRBTree* self);
  // The item (owned by the tree) whose element compares equal, or null; null also for a null
  // element or a missing compare function.
  static kxRBTreeItem* find(kxRBTree* self, void* element);
};

KX_CLASS(kxRBTree, kxSequenceContainer, kxRBTree_VT, kxClassFunctions)

KX_VIRTUAL(kxRBTree, push)
KX_VIRTUAL(kxRBTree, pop)
KX_VIRTUAL(kxRBTree, empty)
KX_VIRTUAL(kxRBTree, find)
