// kxAvlTreeItem: a node of the AVL tree, with its balance and two child links.
#pragma once

#include "kxContainerItem.h"

#define kxAvlTreeItem_METHODS(X, C) X(C, OVERRIDE, create)
struct kxAvlTreeItem : kxContainerItem {
  KX_MEMBERS(kxAvlTreeItem, kxContainerItem)
  // Height of the right subtree minus that of the left one: -1, 0 or +1 between operations.
  kxInt32 balance;
  kxAvlTreeItem* left;
  kxAvlTreeItem* right;

  // The child link on a side: 0 left, 1 right.
  kxAvlTreeItem*& link(kxInt32 side) { return side ? right : left; }
};

KX_CLASS(kxAvlTreeItem)
