/*
 * Defines a typed array holding byte arrays in place, ordered by kxElement_compareObjects.
 */
#include "kxByteByteArray.h"

#include "kxElement.h"

KX_DEFINE_TYPED_ARRAY(kxByteByteArray, &kxCtorOf<kxByteArray>, sizeof(kxByteArray), false,
                      &kxByteByteArray_compare_func)

int kxByteByteArray_compare_func(const void* a, const void* b) { return kxElement_compareObjects(a, b); }
