/*
 * Registers the slot map as a map keyed by receiver pointers that holds kxSlot objects. Keys are
 * compared as unsigned addresses and values through the slots' own comparisons.
 */
#include "kxSlotMap.h"

#include <cstring>

KX_DEFINE_SETUP_CLASS(kxSlotMap, kxMap_describe(self, kxMap_pointers(), kxMap_objects<kxSlot>(),
                                                &kxSlotMap_key_compare_func_ptr, &kxSlotMap_value_compare_func))

int kxSlotMap_key_compare_func_ptr(const void* a, const void* b) {
  auto x = reinterpret_cast<kxUInt64>(a);
  auto y = reinterpret_cast<kxUInt64>(b);
  return (x > y) - (x < y);
}

// Takes the addresses of two stored pointers. A null address sorts before a non-null one: null
// against non-null gives 0 - 1 = -1. memcpy reads each pointer without assuming the storage is
// aligned.
int kxSlotMap_key_compare_func(const void* a, const void* b) {
  if (!a || !b) return (a != nullptr) - (b != nullptr);
  const void* x = nullptr;
  const void* y = nullptr;
  std::memcpy(&x, a, sizeof x);
  std::memcpy(&y, b, sizeof y);
  return kxSlotMap_key_compare_func_ptr(x, y);
}

int kxSlotMap_value_compare_func(const void* a, const void* b) { return kxElement_compareObjects(a, b); }
