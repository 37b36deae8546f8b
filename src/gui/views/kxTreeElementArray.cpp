/*
 * Gives tree rows an array type whose cells are kxBaseElement values, ordered by the same
 * comparison as header data.
 */
#include "kxTreeElementArray.h"

#include "kxBaseElement.h"
#include "kxHeaderDataArray.h"

int kxTreeElementArray_compare_func(const void* a, const void* b) { return kxHeaderDataArray_compare_func(a, b); }

KX_DEFINE_TYPED_ARRAY(kxTreeElementArray, &kxCtorOf<kxBaseElement>, sizeof(kxBaseElement), false,
                      &kxTreeElementArray_compare_func)
