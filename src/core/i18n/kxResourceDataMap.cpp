/*
 * Defines the image-name map, whose keys are kxString objects and whose values are stored as raw
 * pointers, together with its comparison functions.
 */
#include "kxResourceDataMap.h"

#include "kxSet.h"
#include "kxString.h"

KX_DEFINE_TYPED_MAP(kxResourceDataMap, kxMap_objects<kxString>(), kxMap_pointers(), &kxResourceDataMap_key_compare_func,
                    &kxResourceDataMap_value_compare_func_ptr)

int kxResourceDataMap_key_compare_func(const void* first, const void* second) {
  // Nulls are settled here, so kxElement_compareObjects only ever sees two non-null keys.
  if (!first || !second) return kxSet_compareNulls(first, second);
  return kxElement_compareObjects(first, second);
}

int kxResourceDataMap_value_compare_func(const void* first, const void* second) {
  return kxSet_compareAt<kxUInt64>(first, second);
}

// Only the two addresses are compared; the records they point to are never read.
int kxResourceDataMap_value_compare_func_ptr(const void* first, const void* second) {
  return kxSet_compareBits<kxUInt64>(first, second);
}
