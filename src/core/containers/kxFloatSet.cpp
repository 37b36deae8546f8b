/*
 * A set of doubles: each key is sizeof(kxFloat) bytes copied in and compared by value. push
 * screens out NaN before the base set sees the key.
 */
#include "kxFloatSet.h"

#include <cmath>

KX_DEFINE_CLASS(kxFloatSet)

bool kxFloatSet::create(kxFloatSet* self) {
  return kxSuper<kxFloatSet>()->create(self) &&
         kxSet_describeKeys(self, static_cast<kxInt32>(sizeof(kxFloat)), false, nullptr, kxFloatSet_key_compare_func);
}

kxSetItem* kxFloatSet::push(kxFloatSet* self, void* key) {
  kxFloat value = 0;
  // A null key reads as zero here, so it is not refused at this point and goes on to the base
  // push.
  if (key) std::memcpy(&value, key, sizeof(value));
  return std::isnan(value) ? nullptr : kxSuper<kxFloatSet>()->push(self, key);
}

int kxFloatSet_key_compare_func(const void* stored, const void* key) { return kxSet_compareAt<kxFloat>(stored, key); }

int kxFloatSet_key_compare_func_ptr(const void* stored, const void* key) {
  return kxSet_compareBits<kxFloat>(stored, key);
}
