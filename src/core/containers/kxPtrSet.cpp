/*
 * Defines the pointer set, whose default key compare orders the stored pointers themselves.
 */
#include "kxPtrSet.h"

KX_DEFINE_TYPED_SET(kxPtrSet, static_cast<kxInt32>(sizeof(void*)), true, nullptr, kxPtrSet_key_compare_func_ptr)

int kxPtrSet_key_compare_func_ptr(const void* stored, const void* key) {
  return kxSet_compareBits<kxUInt64>(stored, key);
}

// Orders the pointed-to values instead.
int kxPtrSet_key_compare_func(const void* stored, const void* key) { return kxSet_compareAt<kxUInt64>(stored, key); }
