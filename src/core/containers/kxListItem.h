// kxListItem: the node of a kxList, linked to its neighbours in both directions.
#pragma once

#include "kxContainerItem.h"

struct kxListItem : kxContainerItem {
  kxListItem* prev;
  kxListItem* next;

  static bool create(kxListItem* self);
};

KX_CLASS_INHERIT(kxListItem, kxContainerItem)
