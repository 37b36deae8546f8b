// kxAllocator: an abstract memory allocator offered to applications.
#pragma once

#include "kxBaseClass.h"

struct kxAllocator;

// Adds four slots after kxBaseClass's table; only the first three get KX_VIRTUAL wrappers below.
struct kxAllocator_VT : kxBaseClass_VT {
  void* (*allocate)(kxAllocator* self, size_t size);
  void* (*reallocate)(kxAllocator* self, void* block, size_t oldSize, size_t newSize);
  void (*deallocate)(kxAllocator* self, void* block);
  // This slot has no KX_VIRTUAL wrapper, unlike the other three.
  void (*reserved)(kxAllocator* self);
};

struct kxAllocator : kxBaseClass {};

// Binds the class to kxAllocator_VT, so the slots above hold its methods.
KX_CLASS(kxAllocator, kxBaseClass, kxAllocator_VT, kxClassFunctions)

KX_VIRTUAL(kxAllocator, allocate)
KX_VIRTUAL(kxAllocator, reallocate)
KX_VIRTUAL(kxAllocator, deallocate)
