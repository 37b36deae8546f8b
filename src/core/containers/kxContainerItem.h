// kxContainerItem: the node of a node-based container, holding one element handle.
#pragma once

#include "kxBaseClass.h"

struct kxContainerItem : kxBaseClass {
  void* data;

  static bool create(kxContainerItem* self);
};

KX_CLASS_INHERIT(kxContainerItem, kxBaseClass)
