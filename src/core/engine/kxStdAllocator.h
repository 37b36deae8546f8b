// kxStdAllocator: kxAllocator over the system library's malloc, realloc and free.
#pragma once

#include "kxAllocator.h"

struct kxStdAllocator : kxAllocator {
  // The system malloc; null on failure; the caller frees the block with deallocate.
  static void* allocate(kxStdAllocator* self, size_t size);
  // The system realloc; the old size is not needed.
  static void* reallocate(kxStdAllocator* self, void* block, size_t oldSize, size_t newSize);
  static void deallocate(kxStdAllocator* self, void* block);
};

KX_CLASS_INHERIT(kxStdAllocator, kxAllocator)
