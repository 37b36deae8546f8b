// kxHashTableItem: one entry of a kxHashTable: the key's handle in data, the value's handle, and
// the next entry of the same bucket.
#pragma once

#include "kxContainerItem.h"

#define kxHashTableItem_METHODS(X, C)
struct kxHashTableItem : kxContainerItem {
  KX_MEMBERS(kxHashTableItem, kxContainerItem)
  kxHashTableItem* next;
  void* value;
};

KX_CLASS(kxHashTableItem)
