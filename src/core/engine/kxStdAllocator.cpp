/*
 * Gives the kxStdAllocator class allocate, reallocate and deallocate methods that pass straight to
 * malloc, realloc and free, ignoring the object argument.
 */
#include "kxStdAllocator.h"

#include <cstdlib>

KX_DEFINE_CLASS(kxStdAllocator)

void kxClassDef<kxStdAllocator>::ownTable(kxClassRecord* R) {
  KX_SET_METHOD(R, allocate, &Self::allocate);
  KX_SET_METHOD(R, reallocate, &Self::reallocate);
  KX_SET_METHOD(R, deallocate, &Self::deallocate);
}

void* kxStdAllocator::allocate(kxStdAllocator*, size_t size) { return std::malloc(size); }

// The old size goes unused, since realloc knows the block's size itself.
void* kxStdAllocator::reallocate(kxStdAllocator*, void* block, size_t, size_t newSize) {
  return std::realloc(block, newSize);
}

void kxStdAllocator::deallocate(kxStdAllocator*, void* block) { std::free(block); }
