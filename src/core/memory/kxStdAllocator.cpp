/*
 * Fills kxAllocator's allocate, reallocate and deallocate with std::malloc, std::realloc and
 * std::free, ignoring the allocator object and the old size.
 */
#include "kxStdAllocator.h"

#include <cstdlib>

KX_DEFINE_CLASS(kxStdAllocator)

void* kxStdAllocator::allocate(kxStdAllocator*, size_t size) { return std::malloc(size); }

void* kxStdAllocator::reallocate(kxStdAllocator*, void* block, size_t, size_t newSize) {
  return std::realloc(block, newSize);
}

void kxStdAllocator::deallocate(kxStdAllocator*, void* block) { std::free(block); }
