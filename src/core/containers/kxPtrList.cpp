/*
 * Defines the pointer list: pointer-sized stored pointers, no constructor, compared by address by
 * default.
 */
#include "kxPtrList.h"

KX_DEFINE_TYPED_LIST(kxPtrList, static_cast<kxInt32>(sizeof(void*)), true, nullptr, &kxPtrList_compare_func_ptr)

int kxPtrList_compare_func_ptr(const void* a, const void* b) {
  // Compares the addresses themselves, never what they point at.
  return kxList_order(reinterpret_cast<kxUInt64>(a), reinterpret_cast<kxUInt64>(b));
}

int kxPtrList_compare_func(const void* a, const void* b) { return kxList_orderPointees<kxUInt64>(a, b); }
