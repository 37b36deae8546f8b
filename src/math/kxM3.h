// kxM3_: the 3 x 3 matrix family. Element (i, j) is m[3i + j]; kxM3_vecMul multiplies a row
// vector from the left and kxM3_concat(out, a, b) forms b * a. Nothing fails; every record is the
// caller's.
#pragma once

#include "kxMathTypes.h"

void kxM3_identy(kxMatrix3* m);
void kxM3_zero(kxMatrix3* m);
void kxM3_copy(kxMatrix3* dst, const kxMatrix3* src);
void kxM3_add(kxMatrix3* out, const kxMatrix3* a, const kxMatrix3* b);
void kxM3_sub(kxMatrix3* out, const kxMatrix3* a, const kxMatrix3* b);
// m = m * s in place.
void kxM3_scale(kxMatrix3* m, double s);
// dst must differ from src.
void kxM3_transpose(kxMatrix3* dst, const kxMatrix3* src);
// out[3i + j] = a_i * b_j.
void kxM3_outerProduct(kxMatrix3* out, const kxVector3* a, const kxVector3* b);
// out = b * a; out must differ from a and b.
void kxM3_concat(kxMatrix3* out, const kxMatrix3* a, const kxMatrix3* b);
// out = v * m (row vector from the left); out may be v.
void kxM3_vecMul(const kxMatrix3* m, const kxVector3* v, kxVector3* out);
// Every non-zero column becomes a unit vector in place.
void kxM3_norm(kxMatrix3* m);

// out = m * v, v as a column vector (each component a row of m times v, summed left to right);
// out must differ from v. Inline: block-sparse products run it once per stored block.
inline void kxM3_mulCol(kxVector3* out, const kxMatrix3* m, const kxVector3* v) {
  const double* e = m->m;
  out->x = (e[0] * v->x + e[1] * v->y) + e[2] * v->z;
  out->y = (e[3] * v->x + e[4] * v->y) + e[5] * v->z;
  out->z = (e[6] * v->x + e[7] * v->y) + e[8] * v->z;
}
