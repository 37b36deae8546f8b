/*
 * Arithmetic on 3D vectors and on contiguous runs of them, plus stream and text forms. Direction
 * helpers such as delta, dist, center, getNorm, calcNorm and project all build b - a through
 * differenceOf. unitOf is the one place that normalizes, and it leaves a zero vector unchanged
 * instead of dividing by zero. The run functions share validRun, so a null pointer or a count
 * below 1 makes them return without writing.
 */
#include "kxV3.h"

#include <cmath>
#include <cstdio>

#include "kxFloatRun.h"
#include "kxStringArray.h"

namespace {

// Multiplies by one reciprocal instead of dividing three times. A zero length returns w itself, so
// degenerate inputs give (0, 0, 0) rather than NaNs.
kxVector3 unitOf(const kxVector3& w) {
  double length = kxV3_length(&w);
  if (length == 0.0) return w;
  double inverse = 1.0 / length;
  return {w.x * inverse, w.y * inverse, w.z * inverse};
}

kxVector3 differenceOf(const kxVector3* a, const kxVector3* b) { return {b->x - a->x, b->y - a->y, b->z - a->z}; }

// A tie in magnitude picks b. The sign is kept: largerOf(-3, 2) gives -3.
double largerOf(double a, double b) { return std::fabs(b) < std::fabs(a) ? a : b; }

// Rejects a null pointer or a count below 1 for the run functions.
bool validRun(const void* a, const void* b, kxInt32 count) { return a && b && count > 0; }

// The right vector for a direction lying exactly on a unit axis, where the cross product with
// the chosen axis would vanish.
kxVector3 axisRight(int k, double x, double z) {
  if (k == 2) return {z, 0.0, 0.0};
  if (k == 1 || x > 0.0) return {0.0, 0.0, -1.0};
  return {0.0, 0.0, 1.0};
}

}  // namespace

void kxV3_set(kxVector3* v, double x, double y, double z) { *v = {x, y, z}; }

void kxV3_copy(kxVector3* dst, const kxVector3* src) { *dst = *src; }

void kxV3_add(kxVector3* out, const kxVector3* a, const kxVector3* b) {
  *out = {a->x + b->x, a->y + b->y, a->z + b->z};
}

void kxV3_sub(kxVector3* out, const kxVector3* a, const kxVector3* b) {
  *out = {a->x - b->x, a->y - b->y, a->z - b->z};
}

void kxV3_delta(kxVector3* out, const kxVector3* a, const kxVector3* b) { *out = differenceOf(a, b); }

void kxV3_scale(kxVector3* out, const kxVector3* v, double s) { *out = {v->x * s, v->y * s, v->z * s}; }

// A zero divisor leaves out untouched, so out keeps whatever it held before.
void kxV3_div(kxVector3* out, const kxVector3* v, double s) {
  if (s != 0.0) *out = {v->x / s, v->y / s, v->z / s};
}

void kxV3_invert(kxVector3* out, const kxVector3* v) { *out = {-v->x, -v->y, -v->z}; }

double kxV3_dot(const kxVector3* a, const kxVector3* b) { return a->x * b->x + a->y * b->y + a->z * b->z; }

void kxV3_cross(kxVector3* out, const kxVector3* a, const kxVector3* b) {
  *out = {a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x};
}

double kxV3_length(const kxVector3* v) { return std::sqrt(kxV3_sqrLength(v)); }

double kxV3_sqrLength(const kxVector3* v) { return v->x * v->x + v->y * v->y + v->z * v->z; }

void kxV3_norm(kxVector3* v) { *v = unitOf(*v); }

double kxV3_dist(const kxVector3* a, const kxVector3* b) {
  kxVector3 d = differenceOf(a, b);
  return kxV3_length(&d);
}

// Compares the distance against an absolute threshold, not a relative one.
bool kxV3_isZero(const kxVector3* a, const kxVector3* b) { return kxV3_dist(a, b) < 1e-12; }

void kxV3_max(kxVector3* out, const kxVector3* a, const kxVector3* b) {
  *out = {largerOf(a->x, b->x), largerOf(a->y, b->y), largerOf(a->z, b->z)};
}

void kxV3_lerp(kxVector3* out, const kxVector3* a, const kxVector3* b, double t) {
  *out = {a->x + t * (b->x - a->x), a->y + t * (b->y - a->y), a->z + t * (b->z - a->z)};
}

void kxV3_center(kxVector3* out, const kxVector3* a, const kxVector3* b) {
  kxVector3 d = differenceOf(a, b);
  // Moves from a half the length of d along unit(d), which lands on a + d / 2. For a = (0, 0, 0)
  // and b = (2, 0, 0), d = (2, 0, 0), s = 1 and u = (1, 0, 0), giving (1, 0, 0).
  kxV3_elong(out, a, &d, 0.5 * kxV3_length(&d));
}

void kxV3_elong(kxVector3* out, const kxVector3* a, const kxVector3* dir, double s) {
  kxVector3 u = unitOf(*dir);
  *out = {a->x + s * u.x, a->y + s * u.y, a->z + s * u.z};
}

void kxV3_getNorm(kxVector3* out, const kxVector3* a, const kxVector3* b) { *out = unitOf(differenceOf(a, b)); }

void kxV3_calcNorm(kxVector3* out, const kxVector3* p0, const kxVector3* p1, const kxVector3* p2) {
  kxVector3 e1 = differenceOf(p0, p1);
  kxVector3 e2 = differenceOf(p0, p2);
  kxVector3 n;
  // Computes (p1 - p0) x (p2 - p0), so the normal follows the right-hand rule over p0, p1, p2.
  // Collinear points give (0, 0, 0).
  kxV3_cross(&n, &e1, &e2);
  *out = unitOf(n);
}

void kxV3_project(kxVector3* out, const kxVector3* p, const kxVector3* n, const kxVector3* q) {
  kxVector3 d = differenceOf(p, q);
  // t = ((q - p) . n) / (n . n). For p = 0, n = (0, 0, 2) and q = (1, 1, 3): t = 6 / 4 = 1.5, so
  // out = (1, 1, 0).
  double t = kxV3_dot(&d, n) / kxV3_dot(n, n);
  *out = {q->x - t * n->x, q->y - t * n->y, q->z - t * n->z};
}

double kxV3_fullAngle(const kxVector3* a, const kxVector3* b, const kxVector3* n) {
  kxVector3 c;
  kxV3_cross(&c, a, b);
  // The sign of the angle follows the side of n on which a x b lies.
  return std::atan2(kxV3_dot(n, &c), kxV3_dot(a, b));
}

void kxV3_upRightVec(const kxVector3* d, kxVector3* up, kxVector3* right) {
  double ax = std::fabs(d->x), ay = std::fabs(d->y), az = std::fabs(d->z);
  // k is the axis of largest magnitude, and ties go to the lower axis.
  int k = az > ay ? 2 : (ay > ax ? 1 : 0);
  // axis k crossed with d vanishes only when d lies along that axis. A component of magnitude
  // exactly 1 takes the fixed vectors from axisRight instead. For d = (0, 0, 1), k = 2 and right =
  // (1, 0, 0), so up = (0, 1, 0).
  if (ax != 1.0 && ay != 1.0 && az != 1.0) {
    static const kxVector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    kxV3_cross(right, &axes[k], d);
  } else {
    *right = axisRight(k, d->x, d->z);
  }
  // up is built from right before right is normalized; the normalization afterwards only rescales
  // both.
  kxV3_cross(up, d, right);
  kxV3_norm(up);
  kxV3_norm(right);
}

bool kxV3_write(kxDataStream* stream, const kxVector3* v) { return v && kxFloatRun_write(stream, {v->x, v->y, v->z}); }

bool kxV3_read(kxDataStream* stream, kxVector3* v) { return v && kxFloatRun_read(stream, {&v->x, &v->y, &v->z}); }

void kxV3_toString(kxString* string, const kxVector3* v) {
  if (!string || !v) return;
  char text[96];
  // %.17g prints enough digits to read each double back exactly, and three of them plus two commas
  // fit in the 96-byte buffer.
  std::snprintf(text, sizeof text, "%.17g,%.17g,%.17g", v->x, v->y, v->z);
  kxString_set(string, text);
}

kxVector3* kxV3_fromString(kxVector3* v, kxString* string) {
  // v is cleared first, so every early return after this hands back (0, 0, 0).
  if (!v) return nullptr;
  *v = {0.0, 0.0, 0.0};
  if (!string) return v;
  kxStringArray* pieces = kxStringArray_ctor(nullptr, true);
  if (!pieces) return v;
  kxString_charSplit(string, ',', pieces);
  // Text that does not split into exactly three pieces leaves v at zero.
  if (kxContainer_getSize(pieces) == 3) {
    auto piece = [&](kxInt32 i) { return kxString_toFloat(static_cast<kxString*>(kxArray_getAt(pieces, i))); };
    *v = {piece(0), piece(1), piece(2)};
  }
  // The piece array is released on both paths once the values have been parsed.
  kxOOP_release(pieces);
  return v;
}

void kxV3_scaleMul(kxVector3* out, const kxVector3* in, kxInt32 count, double s) {
  if (!validRun(out, in, count)) return;
  for (kxInt32 i = 0; i < count; ++i) kxV3_scale(&out[i], &in[i], s);
}

void kxV3_addMul(kxVector3* out, const kxVector3* a, const kxVector3* b, kxInt32 count) {
  // validRun checks only two pointers, so out is tested on its own here and in subMul and mulMul.
  if (!out || !validRun(a, b, count)) return;
  for (kxInt32 i = 0; i < count; ++i) kxV3_add(&out[i], &a[i], &b[i]);
}

void kxV3_subMul(kxVector3* out, const kxVector3* a, const kxVector3* b, kxInt32 count) {
  if (!out || !validRun(a, b, count)) return;
  for (kxInt32 i = 0; i < count; ++i) kxV3_sub(&out[i], &a[i], &b[i]);
}

void kxV3_mulMul(kxVector3* out, const kxVector3* a, const kxVector3* b, kxInt32 count) {
  if (!out || !validRun(a, b, count)) return;
  for (kxInt32 i = 0; i < count; ++i) out[i] = {a[i].x * b[i].x, a[i].y * b[i].y, a[i].z * b[i].z};
}

void kxV3_copyMul(kxVector3* dst, const kxVector3* src, kxInt32 count) {
  if (!validRun(dst, src, count)) return;
  for (kxInt32 i = 0; i < count; ++i) dst[i] = src[i];
}

void kxV3_zeroMul(kxVector3* v, kxInt32 count) {
  // v is passed twice only to reuse the null and count checks.
  if (!validRun(v, v, count)) return;
  for (kxInt32 i = 0; i < count; ++i) v[i] = {0.0, 0.0, 0.0};
}

double kxV3_dotMul(const kxVector3* a, const kxVector3* b, kxInt32 count) {
  double sum = 0.0;
  if (!validRun(a, b, count)) return sum;
  // The dot products are added in index order, so the sum is reproducible for the same data.
  for (kxInt32 i = 0; i < count; ++i) sum += kxV3_dot(&a[i], &b[i]);
  return sum;
}
