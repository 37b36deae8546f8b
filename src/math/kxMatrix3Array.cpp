/*
 * Registers the block array type, whose entries compare byte by byte.
 */
#include "kxMatrix3Array.h"

#include <cstring>

static_assert(sizeof(kxMatrix3Entry) == 80, "an entry is 80 bytes in memory and in streams");

KX_DEFINE_TYPED_ARRAY(kxMatrix3Array, nullptr, sizeof(kxMatrix3Entry), false, &kxMatrix3Array_compare_func)

int kxMatrix3Array_compare_func(const void* a, const void* b) {
  int order = std::memcmp(a, b, sizeof(kxMatrix3Entry));
  // memcmp may return any magnitude; this narrows it to -1, 0 or 1.
  return (order > 0) - (order < 0);
}
