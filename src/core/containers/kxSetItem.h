// kxSetItem: the tree item of a set; its data is the key.
#pragma once

#include "kxAvlTreeItem.h"

#define kxSetItem_METHODS(X, C)
struct kxSetItem : kxAvlTreeItem {
  KX_MEMBERS(kxSetItem, kxAvlTreeItem)
};

KX_CLASS(kxSetItem)
