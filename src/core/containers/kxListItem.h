// kxListItem: the node of a kxList, linked to its neighbours in both directions.
#pragma once

#include "kxContainerItem.h"

#define kxListItem_METHODS(X, C) X(C, OVERRIDE, create)
struct kxListItem : kxContainerItem {
  KX_MEMBERS(kxListItem, kxContainerItem)
  kxListItem* prev;
  kxListItem* next;
};

KX_CLASS(kxListItem)
