/*
 * Defines kxIntSet over copied kxInt32-sized keys compared at their addresses; a second compare
 * reads values carried in the pointers.
 */
#include "kxIntSet.h"

KX_DEFINE_TYPED_SET(kxIntSet, static_cast<kxInt32>(sizeof(kxInt32)), false, nullptr, kxIntSet_key_compare_func)

int kxIntSet_key_compare_func(const void* stored, const void* key) { return kxSet_compareAt<kxInt32>(stored, key); }

int kxIntSet_key_compare_func_ptr(const void* stored, const void* key) {
  return kxSet_compareBits<kxInt32>(stored, key);
}
