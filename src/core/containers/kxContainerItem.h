// kxContainerItem: the node of a node-based container, holding one element handle.
#pragma once

#include "kxBaseClass.h"

#define kxContainerItem_METHODS(X, C) X(C, OVERRIDE, create)
struct kxContainerItem : kxBaseClass {
  KX_MEMBERS(kxContainerItem, kxBaseClass)
  void* data;
};

KX_CLASS(kxContainerItem)
