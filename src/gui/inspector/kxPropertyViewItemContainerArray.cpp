/*
 * Typed array storing category containers by value, built with the container's constructor and
 * size. The order of two elements comes from the header-data comparison.
 */
#include "kxPropertyViewItemContainerArray.h"

#include "kxHeaderDataArray.h"
#include "kxPropertyViewItemContainer.h"

int kxPropertyViewItemContainerArray_compare_func(const void* a, const void* b) {
  return kxHeaderDataArray_compare_func(a, b);
}

KX_DEFINE_TYPED_ARRAY(kxPropertyViewItemContainerArray, &kxCtorOf<kxPropertyViewItemContainer>,
                      sizeof(kxPropertyViewItemContainer), false, &kxPropertyViewItemContainerArray_compare_func)
