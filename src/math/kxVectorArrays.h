// The typed arrays of vector records (kxVector2Array, kxVector3Array, kxLineArray), the arrays
// of such arrays (kxVector2Arrays, kxVector3Arrays), and the functions that convert or move whole
// arrays of 2D and 3D vectors.
//
// Record elements compare byte by byte as unsigned bytes from the first on (not a numeric order),
// giving -1, 0 or 1. Arrays of arrays compare 0 when the two element arrays are equal (kxArray's
// isEqual), otherwise by element count, then by the bytes of their blocks.
#pragma once

#include "kxArray.h"
#include "kxMathTypes.h"

KX_TYPED_ARRAY(kxVector2Array)
KX_TYPED_ARRAY(kxVector3Array)
KX_TYPED_ARRAY(kxLineArray)
KX_TYPED_ARRAY(kxVector2Arrays)
KX_TYPED_ARRAY(kxVector3Arrays)

int kxVector2Array_compare_func(const void* a, const void* b);
int kxVector3Array_compare_func(const void* a, const void* b);
int kxLineArray_compare_func(const void* a, const void* b);
int kxVector2Arrays_compare_func(const void* a, const void* b);
int kxVector3Arrays_compare_func(const void* a, const void* b);

// Empties dst, then appends (x, y, 0) for every (x, y) of src; nothing for a null array.
void kxV3_fromVec2Array(kxVector3Array* dst, kxVector2Array* src);
// Empties dst, then appends (x, y) for every (x, y, z) of src; nothing for a null array.
void kxV2_fromVec3Array(kxVector2Array* dst, kxVector3Array* src);
// Adds (dx, dy) to every element; nothing for a null array.
void kxV2_translateMul(kxVector2Array* array, double dx, double dy);
// Rotates every element about center by angle radians (counter-clockwise with y up); nothing for
// a null array or center.
void kxV2_rotateMul(kxVector2Array* array, const kxVector2* center, double angle);
