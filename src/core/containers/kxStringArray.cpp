/*
 * Defines the string array: its elements are constructed kxString objects, and they are ordered by
 * the shared object compare.
 */
#include "kxStringArray.h"

KX_DEFINE_TYPED_ARRAY(kxStringArray, &kxCtorOf<kxString>, sizeof(kxString), false, &kxStringArray_compare_func)

int kxStringArray_compare_func(const void* a, const void* b) { return kxElement_compareObjects(a, b); }
