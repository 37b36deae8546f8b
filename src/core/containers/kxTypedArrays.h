// The typed arrays of plain values and raw pointers: kxArray subclasses that only fix the element
// descriptor and the compare function, with the compare functions themselves.
//
// Every compare function answers 0 for equal, 1 when the first ranks after the second, -1
// otherwise. `<C>_compare_func` takes the addresses of two elements (what find, sort and search
// hand over); `<C>_compare_func_ptr` takes the two values themselves. A NaN compares -1 both ways,
// so find never finds it.
#pragma once

#include "kxArray.h"

// A plain-value array C of V elements and its two compare functions.
#define KX_PLAIN_ARRAY(C, V)                          \
  KX_TYPED_ARRAY(C)                                   \
  int C##_compare_func(const void* a, const void* b); \
  int C##_compare_func_ptr(V a, V b);

KX_PLAIN_ARRAY(kxCharArray, char)
KX_PLAIN_ARRAY(kxUtfCharArray, kxUInt16)
KX_PLAIN_ARRAY(kxByteArray, kxByte)
KX_PLAIN_ARRAY(kxIntArray, kxInt32)
KX_PLAIN_ARRAY(kxInt32Array, kxInt32)
KX_PLAIN_ARRAY(kxInt64Array, kxInt64)
KX_PLAIN_ARRAY(kxFloatArray, double)
KX_PLAIN_ARRAY(kxBoolArray, bool)
KX_PLAIN_ARRAY(kxUidArray, kxUid)

// Raw pointers, stored unchanged and never freed; find hands the stored pointer to the compare.
KX_TYPED_ARRAY(kxPtrArray)
// Two stored pointers, compared as unsigned 64-bit addresses (the stored compare function).
int kxPtrArray_compare_func_ptr(const void* a, const void* b);
// The addresses of two stored pointers (for sort and search), compared as above.
int kxPtrArray_compare_func(const void* a, const void* b);

// Sorts a block with a sort specialised to the element type when compare is one of the integer or
// pointer-address compare functions above and the element size fits it: the same order as qsort
// with that function, without a call per comparison. False (block untouched) otherwise.
bool kxTypedArrays_sortNative(void* data, kxInt32 count, kxInt32 elementSize, kxCompareFunc compare);
