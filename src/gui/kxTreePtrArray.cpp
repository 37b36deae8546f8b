/*
 * Defines the class as an array of pointer-sized elements compared by address.
 */
#include "kxTreePtrArray.h"

KX_DEFINE_TYPED_ARRAY(kxTreePtrArray, nullptr, sizeof(void*), true, &kxPtrArray_compare_func_ptr)
