/*
 * Defines the uid set: plain uid bytes with no element constructor passed, ordered by the shared
 * signed 32-bit orders.
 */
#include "kxUidSet.h"

KX_DEFINE_TYPED_SET(kxUidSet, static_cast<kxInt32>(sizeof(kxUid)), false, nullptr, kxUidSet_key_compare_func)

int kxUidSet_key_compare_func(const void* stored, const void* key) { return kxSet_compareAt<kxInt32>(stored, key); }

int kxUidSet_key_compare_func_ptr(const void* stored, const void* key) {
  return kxSet_compareBits<kxInt32>(stored, key);
}
