/*
 * Dense 3 x 3 routines over the nine-double array; the products index it so that concat yields b
 * times a and vecMul treats v as a row. Results are written straight into the output record, which
 * is why transpose and concat need an output distinct from their inputs.
 */
#include "kxM3.h"

#include <cmath>

#include "kxV3.h"

const kxMatrix3 m3_identy = {{1, 0, 0, 0, 1, 0, 0, 0, 1}};

void kxM3_identy(kxMatrix3* m) { *m = m3_identy; }

void kxM3_zero(kxMatrix3* m) { *m = {}; }

void kxM3_copy(kxMatrix3* dst, const kxMatrix3* src) { *dst = *src; }

void kxM3_add(kxMatrix3* out, const kxMatrix3* a, const kxMatrix3* b) {
  for (int k = 0; k < 9; ++k) out->m[k] = a->m[k] + b->m[k];
}

void kxM3_sub(kxMatrix3* out, const kxMatrix3* a, const kxMatrix3* b) {
  for (int k = 0; k < 9; ++k) out->m[k] = a->m[k] - b->m[k];
}

void kxM3_scale(kxMatrix3* m, double s) {
  for (double& e : m->m) e *= s;
}

void kxM3_transpose(kxMatrix3* dst, const kxMatrix3* src) {
  for (int i = 0; i < 3; ++i) {
    // With dst equal to src, writing (j, i) would overwrite a value not yet read.
    for (int j = 0; j < 3; ++j) dst->m[3 * j + i] = src->m[3 * i + j];
  }
}

void kxM3_outerProduct(kxMatrix3* out, const kxVector3* a, const kxVector3* b) {
  const double av[3] = {a->x, a->y, a->z};
  const double bv[3] = {b->x, b->y, b->z};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) out->m[3 * i + j] = av[i] * bv[j];
  }
}

void kxM3_concat(kxMatrix3* out, const kxMatrix3* a, const kxMatrix3* b) {
  for (int k = 0; k < 3; ++k) {
    for (int i = 0; i < 3; ++i) {
      double sum = 0.0;
      // out(k, i) = sum over m of b(k, m) a(m, i); with a the identity, out(k, i) = b(k, i), so
      // out = b.
      for (int m = 0; m < 3; ++m) sum += a->m[3 * m + i] * b->m[3 * k + m];
      out->m[3 * k + i] = sum;
    }
  }
}

void kxM3_vecMul(const kxMatrix3* m, const kxVector3* v, kxVector3* out) {
  // All three results are formed from this copy before *out is written, which lets out alias v.
  const kxVector3 in = *v;
  double r[3];
  for (int j = 0; j < 3; ++j) r[j] = m->m[j] * in.x + m->m[3 + j] * in.y + m->m[6 + j] * in.z;
  *out = {r[0], r[1], r[2]};
}

void kxM3_norm(kxMatrix3* m) {
  for (int j = 0; j < 3; ++j) {
    kxVector3 column = {m->m[j], m->m[3 + j], m->m[6 + j]};
    kxV3_norm(&column);
    m->m[j] = column.x;
    m->m[3 + j] = column.y;
    m->m[6 + j] = column.z;
  }
}
