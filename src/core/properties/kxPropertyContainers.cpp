/*
 * Defines the property containers and the three comparisons they are built with. Every map here
 * orders its kxString keys with kxPropertyMap_compare_func, stored pointers compare as addresses,
 * and data records compare by their bytes.
 */
#include "kxPropertyContainers.h"

#include <cstring>

#include "kxSet.h"

namespace {

constexpr kxElementDesc names = kxMap_objects<kxString>();
constexpr kxElementDesc pointers = kxMap_pointers();

}  // namespace

KX_DEFINE_TYPED_MAP(kxPropertyTypeMap, names, pointers, &kxPropertyMap_compare_func,
                    &kxPropertyPtrArray_compare_func_ptr)
KX_DEFINE_TYPED_MAP(kxPropertyMap, names, kxMap_objects<kxProperty>(), &kxPropertyMap_compare_func,
                    &kxPropertyMap_compare_func)
KX_DEFINE_TYPED_MAP(kxPropertyPtrMap, names, pointers, &kxPropertyMap_compare_func,
                    &kxPropertyPtrArray_compare_func_ptr)
KX_DEFINE_TYPED_ARRAY(kxPropertyPtrArray, nullptr, sizeof(kxProperty*), true, &kxPropertyPtrArray_compare_func_ptr)
KX_DEFINE_TYPED_MAP(kxPropertyDataMap, names, kxMap_plain(static_cast<kxInt32>(sizeof(kxPropertyData))),
                    &kxPropertyMap_compare_func, &kxPropertyDataMap_value_compare_func)

int kxPropertyMap_compare_func(const void* a, const void* b) {
  // Null on either side is settled by kxSet_compareNulls, so the object comparison never receives
  // null.
  if (!a || !b) return kxSet_compareNulls(a, b);
  return kxElement_compareObjects(a, b);
}

int kxPropertyPtrArray_compare_func_ptr(const void* a, const void* b) {
  return kxSet_compareValues(reinterpret_cast<std::uintptr_t>(a), reinterpret_cast<std::uintptr_t>(b));
}

int kxPropertyDataMap_value_compare_func(const void* a, const void* b) {
  if (!a || !b) return kxSet_compareNulls(a, b);
  // The record's fields are compared, its data pointer included, so equal values held in different
  // cells differ; memcmp's sign is folded to -1, 0 or 1, so 37 gives 1.
  int order = std::memcmp(a, b, sizeof(kxPropertyData));
  return (order > 0) - (order < 0);
}
