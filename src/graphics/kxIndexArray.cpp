/*
 * Registers kxIndexArray with 32-bit elements and an unsigned comparison.
 */
#include "kxIndexArray.h"

#include <cstring>

KX_DEFINE_TYPED_ARRAY(kxIndexArray, nullptr, sizeof(kxUInt32), false, &kxIndexArray_compare_func)

int kxIndexArray_compare_func_ptr(kxUInt32 a, kxUInt32 b) { return a == b ? 0 : (a > b ? 1 : -1); }

// Copies the values out with memcpy, so the element pointers need no particular alignment.
int kxIndexArray_compare_func(const void* a, const void* b) {
  kxUInt32 x;
  kxUInt32 y;
  std::memcpy(&x, a, sizeof x);
  std::memcpy(&y, b, sizeof y);
  return kxIndexArray_compare_func_ptr(x, y);
}
