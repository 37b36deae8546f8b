/*
 * Registers the section array, whose elements are kxHeaderData-sized and built by its constructor,
 * together with its comparator.
 */
#include "kxHeaderDataArray.h"

#include "kxHeaderData.h"

int kxHeaderDataArray_compare_func(const void* a, const void* b) {
  auto* first = static_cast<kxBaseClass*>(const_cast<void*>(a));
  auto* second = static_cast<kxBaseClass*>(const_cast<void*>(b));
  // Equality is tested first, so isMajor only decides between sections that differ.
  if (kxBaseClass_isEqual(first, second)) return 0;
  return kxBaseClass_isMajor(first, second) ? 1 : -1;
}

KX_DEFINE_TYPED_ARRAY(kxHeaderDataArray, &kxCtorOf<kxHeaderData>, sizeof(kxHeaderData), false,
                      &kxHeaderDataArray_compare_func)
