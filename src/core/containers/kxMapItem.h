// kxMapItem: the tree entry of a map. Its data is the key's element handle; value is the value's.
#pragma once

#include "kxAvlTreeItem.h"

struct kxMapItem : kxAvlTreeItem {
  void* value;

  static bool create(kxMapItem* self);
};

KX_CLASS_INHERIT(kxMapItem, kxAvlTreeItem)
