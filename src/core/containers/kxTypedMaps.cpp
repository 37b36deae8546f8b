/*
 * Defines the typed maps and their exported compare functions. Each map is built from a key
 * descriptor and a value descriptor. Ints, uids and 64-bit values use plain size-only descriptors,
 * kxString and kxReference use object descriptors, and stored pointers use a pointer descriptor.
 * Each exported compare is a thin wrapper made by KX_MAP_COMPARE that forwards to one shared
 * order. kxSet_compareAt reads values at two addresses, kxSet_compareBits compares the values
 * carried in the pointers, and compareObjects handles objects.
 */
#include "kxTypedMaps.h"

#include "kxReference.h"
#include "kxSet.h"
#include "kxString.h"

namespace {

// Shared by every compare on string or reference elements. Nulls are settled by kxSet_compareNulls
// first, so kxElement_compareObjects only ever receives two non-null objects.
int compareObjects(const void* first, const void* second) {
  if (!first || !second) return kxSet_compareNulls(first, second);
  return kxElement_compareObjects(first, second);
}

// Plain descriptors carry only a byte size, which must match the type the matching compare reads.
// For example, 4 bytes here pairs with kxSet_compareAt<kxInt32>.
constexpr kxElementDesc int32s = kxMap_plain(static_cast<kxInt32>(sizeof(kxInt32)));
// Uid elements are sized by kxUid, while their compares read them as kxInt32.
constexpr kxElementDesc uids = kxMap_plain(static_cast<kxInt32>(sizeof(kxUid)));
constexpr kxElementDesc uint64s = kxMap_plain(static_cast<kxInt32>(sizeof(kxUInt64)));

}  // namespace

// kxUidPtrMap is handed the _ptr value compare, so its stored pointers are compared by their own
// 64-bit value rather than by what they point at. The string-to-string maps use one function for
// both keys and values.
KX_DEFINE_TYPED_MAP(kxIntIntMap, int32s, int32s, &kxIntIntMap_key_compare_func, &kxIntIntMap_value_compare_func)
KX_DEFINE_TYPED_MAP(kxStringStringMap, kxMap_objects<kxString>(), kxMap_objects<kxString>(),
                    &kxStringStringMap_compare_func, &kxStringStringMap_compare_func)
KX_DEFINE_TYPED_MAP(kxStringReferenceMap, kxMap_objects<kxString>(), kxMap_objects<kxReference>(),
                    &kxStringReferenceMap_compare_func, &kxStringReferenceMap_compare_func)
KX_DEFINE_TYPED_MAP(kxIntReferenceMap, int32s, kxMap_objects<kxReference>(), &kxIntReferenceMap_key_compare_func,
                    &kxIntReferenceMap_value_compare_func)
KX_DEFINE_TYPED_MAP(kxStringIntMap, kxMap_objects<kxString>(), int32s, &kxStringIntMap_key_compare_func,
                    &kxStringIntMap_value_compare_func)
KX_DEFINE_TYPED_MAP(kxStringUInt64Map, kxMap_objects<kxString>(), uint64s, &kxStringUInt64Map_key_compare_func,
                    &kxStringUInt64Map_value_compare_func)
KX_DEFINE_TYPED_MAP(kxUidPtrMap, uids, kxMap_pointers(), &kxUidPtrMap_key_compare_func,
                    &kxUidPtrMap_value_compare_func_ptr)
KX_DEFINE_TYPED_MAP(kxUidUInt64Map, uids, uint64s, &kxUidUInt64Map_key_compare_func, &kxUidUInt64Map_value_compare_func)
KX_DEFINE_TYPED_MAP(kxStringStringMultiMap, kxMap_objects<kxString>(), kxMap_objects<kxString>(),
                    &kxStringStringMultiMap_compare_func, &kxStringStringMultiMap_compare_func)

// An exported compare function that orders by one of the shared orders.
#define KX_MAP_COMPARE(name, order) \
  int name(const void* first, const void* second) { return order(first, second); }

KX_MAP_COMPARE(kxIntIntMap_key_compare_func, kxSet_compareAt<kxInt32>)
KX_MAP_COMPARE(kxIntIntMap_value_compare_func, kxSet_compareAt<kxInt32>)
KX_MAP_COMPARE(kxIntReferenceMap_key_compare_func, kxSet_compareAt<kxInt32>)
KX_MAP_COMPARE(kxStringIntMap_value_compare_func, kxSet_compareAt<kxInt32>)
KX_MAP_COMPARE(kxUidPtrMap_key_compare_func, kxSet_compareAt<kxInt32>)
KX_MAP_COMPARE(kxUidPtrMap_value_compare_func, kxSet_compareAt<kxInt32>)
KX_MAP_COMPARE(kxUidUInt64Map_key_compare_func, kxSet_compareAt<kxInt32>)

KX_MAP_COMPARE(kxIntIntMap_key_compare_func_ptr, kxSet_compareBits<kxInt32>)
KX_MAP_COMPARE(kxIntIntMap_value_compare_func_ptr, kxSet_compareBits<kxInt32>)
KX_MAP_COMPARE(kxIntReferenceMap_key_compare_func_ptr, kxSet_compareBits<kxInt32>)
KX_MAP_COMPARE(kxStringIntMap_value_compare_func_ptr, kxSet_compareBits<kxInt32>)
KX_MAP_COMPARE(kxUidPtrMap_key_compare_func_ptr, kxSet_compareBits<kxInt32>)
KX_MAP_COMPARE(kxUidUInt64Map_key_compare_func_ptr, kxSet_compareBits<kxInt32>)

KX_MAP_COMPARE(kxStringUInt64Map_value_compare_func, kxSet_compareAt<kxUInt64>)
KX_MAP_COMPARE(kxUidUInt64Map_value_compare_func, kxSet_compareAt<kxUInt64>)

KX_MAP_COMPARE(kxStringUInt64Map_value_compare_func_ptr, kxSet_compareBits<kxUInt64>)
KX_MAP_COMPARE(kxUidPtrMap_value_compare_func_ptr, kxSet_compareBits<kxUInt64>)
KX_MAP_COMPARE(kxUidUInt64Map_value_compare_func_ptr, kxSet_compareBits<kxUInt64>)

KX_MAP_COMPARE(kxStringStringMap_compare_func, compareObjects)
KX_MAP_COMPARE(kxStringReferenceMap_compare_func, compareObjects)
KX_MAP_COMPARE(kxIntReferenceMap_value_compare_func, compareObjects)
KX_MAP_COMPARE(kxStringIntMap_key_compare_func, compareObjects)
KX_MAP_COMPARE(kxStringUInt64Map_key_compare_func, compareObjects)
KX_MAP_COMPARE(kxStringStringMultiMap_compare_func, compareObjects)
