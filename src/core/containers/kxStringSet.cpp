/*
 * Defines the string set: cloned kxString elements, with a compare that settles nulls before
 * comparing objects.
 */
#include "kxStringSet.h"

#include "kxString.h"

KX_DEFINE_TYPED_SET(kxStringSet, static_cast<kxInt32>(sizeof(kxString)), false, &kxCtorOf<kxString>,
                    kxStringSet_compare_func)

int kxStringSet_compare_func(const void* stored, const void* key) {
  // Nulls are ranked by kxSet_compareNulls alone and never reach the object compare.
  if (!stored || !key) return kxSet_compareNulls(stored, key);
  return kxElement_compareObjects(stored, key);
}
