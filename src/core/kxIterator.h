// kxIterator: the abstract walk over a node-based container, yielding items.
#pragma once

#include "kxContainer.h"
#include "kxContainerItem.h"

struct kxIterator;

struct kxIterator_VT : kxBaseClass_VT {
  // Direction 0 walks towards the smallest element, 1 towards the largest.
  kxContainerItem* (*start)(kxIterator* self, kxContainer* container, kxInt32 direction);
  kxContainerItem* (*move)(kxIterator* self, kxInt32 direction);
  kxContainerItem* (*first)(kxIterator* self, kxContainer* container);
  kxContainerItem* (*last)(kxIterator* self, kxContainer* container);
  kxContainerItem* (*next)(kxIterator* self);
  kxContainerItem* (*prev)(kxIterator* self);
};

struct kxIterator : kxBaseClass {};

KX_CLASS(kxIterator, kxBaseClass, kxIterator_VT, kxClassFunctions)

KX_VIRTUAL(kxIterator, start)
KX_VIRTUAL(kxIterator, move)
KX_VIRTUAL(kxIterator, first)
KX_VIRTUAL(kxIterator, last)
KX_VIRTUAL(kxIterator, next)
KX_VIRTUAL(kxIterator, prev)
