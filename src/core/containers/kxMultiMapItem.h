// kxMultiMapItem: an entry of a multimap. A key's tree entry holds its first value; the further
// values of the key hang from it on extras, each an entry of its own with a copy of the key.
#pragma once

#include "kxMapItem.h"
#include "kxPtrList.h"

#define kxMultiMapItem_METHODS(X, C) X(C, OVERRIDE, create)
struct kxMultiMapItem : kxMapItem {
  KX_MEMBERS(kxMultiMapItem, kxMapItem)
  // The key's further entries in the order their values were pushed; null while the key holds a
  // single value, and always null on an entry that is itself on such a list.
  kxPtrList* extras;
};

KX_CLASS(kxMultiMapItem)
