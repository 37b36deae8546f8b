// kxAllocator: an abstract memory allocator offered to applications.
#pragma once

#include "kxBaseClass.h"

// Each method is declared NEW_ABSTRACT with its return type, name and parameters; reallocate
// receives the old size along with the new one.
#define kxAllocator_METHODS(X, C)                                                    \
  X(C, NEW_ABSTRACT, void*, allocate, size_t size)                                   \
  X(C, NEW_ABSTRACT, void*, reallocate, void* block, size_t oldSize, size_t newSize) \
  X(C, NEW_ABSTRACT, void, deallocate, void* block)                                  \
  X(C, NEW_ABSTRACT, void, reserved)
struct kxAllocator : kxBaseClass {
  KX_MEMBERS(kxAllocator, kxBaseClass)
};

KX_CLASS(kxAllocator)

