// kxRBTreeItem: a node of kxRBTree: the element handle, a colour and the two child links. Nodes
// carry no parent link: the tree's passes and its iterator keep the ancestors themselves.
#pragma once

#include "kxContainerItem.h"

#define kxRBTreeItem_METHODS(X, C)                                                             \
  /* False only when the parent's create fails; the item belongs to whoever constructed it. */ \
  X(C, OVERRIDE, create)
struct kxRBTreeItem : kxContainerItem {
  KX_MEMBERS(kxRBTreeItem, kxContainerItem)
  kxInt32 red;
  kxRBTreeItem* left;
  kxRBTreeItem* right;

  // The child on a side (0 left, 1 right), as a writable link.
  kxRBTreeItem*& link(kxInt32 side) { return side ? right : left; }
};

KX_CLASS(kxRBTreeItem)
