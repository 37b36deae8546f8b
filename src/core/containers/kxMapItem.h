// kxMapItem: the tree entry of a map. Its data is the key's element handle; value is the value's.
#pragma once

#include "kxAvlTreeItem.h"

#define kxMapItem_METHODS(X, C) X(C, OVERRIDE, create)
struct kxMapItem : kxAvlTreeItem {
  KX_MEMBERS(kxMapItem, kxAvlTreeItem)
  void* value;
};

KX_CLASS(kxMapItem)
