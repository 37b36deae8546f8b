/*
 * Defines the node-pointer list, one pointer wide per element, whose elements order by the pointer
 * values themselves.
 */
#include "kxTreePtrList.h"

KX_DEFINE_TYPED_LIST(kxTreePtrList, static_cast<kxInt32>(sizeof(void*)), true, nullptr, &kxTreePtrList_compare_func_ptr)

int kxTreePtrList_compare_func_ptr(const void* a, const void* b) {
  // Orders the pointers themselves, not what they point at.
  return kxList_order(reinterpret_cast<kxUInt64>(a), reinterpret_cast<kxUInt64>(b));
}

int kxTreePtrList_compare_func(const void* a, const void* b) { return kxList_orderPointees<kxUInt64>(a, b); }
