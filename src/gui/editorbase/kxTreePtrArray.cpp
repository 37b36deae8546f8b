/*
 * Defines the tree pointer array, which orders its elements by comparing their addresses as
 * unsigned integers.
 */
#include "kxTreePtrArray.h"

#include <cstdint>

#include "kxSet.h"

int kxTreePtrArray_compare_func(const void* a, const void* b) {
  return kxSet_compareValues(reinterpret_cast<std::uintptr_t>(a), reinterpret_cast<std::uintptr_t>(b));
}

KX_DEFINE_TYPED_ARRAY(kxTreePtrArray, nullptr, sizeof(void*), true, &kxTreePtrArray_compare_func)
