/*
 * Defines kxIntList as a list of copied kxInt32-sized values, plus a compare for values carried in
 * pointers.
 */
#include "kxIntList.h"

KX_DEFINE_TYPED_LIST(kxIntList, static_cast<kxInt32>(sizeof(kxInt32)), false, nullptr, &kxIntList_compare_func)

int kxIntList_compare_func(const void* a, const void* b) { return kxList_orderPointees<kxInt32>(a, b); }

int kxIntList_compare_func_ptr(const void* a, const void* b) {
  // Casting through intptr_t keeps only the pointer's low 32 bits.
  return kxList_order(static_cast<kxInt32>(reinterpret_cast<intptr_t>(a)),
                      static_cast<kxInt32>(reinterpret_cast<intptr_t>(b)));
}
