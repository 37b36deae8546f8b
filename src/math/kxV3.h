// kxV3_: arithmetic on 3D vectors, on contiguous runs of them, and their stream and text forms.
// unit(w) below is w / |w|, or w itself when |w| is 0. Outputs go through the first pointer.
#pragma once

#include "kxMathTypes.h"

struct kxDataStream;
struct kxString;

// Nothing to fail in the single-vector forms; every record is the caller's.
void kxV3_set(kxVector3* v, double x, double y, double z);
void kxV3_copy(kxVector3* dst, const kxVector3* src);
// out = a + b.
void kxV3_add(kxVector3* out, const kxVector3* a, const kxVector3* b);
// out = a - b.
void kxV3_sub(kxVector3* out, const kxVector3* a, const kxVector3* b);
// out = b - a.
void kxV3_delta(kxVector3* out, const kxVector3* a, const kxVector3* b);
// out = v * s.
void kxV3_scale(kxVector3* out, const kxVector3* v, double s);
// out = v / s; out untouched when s is 0.
void kxV3_div(kxVector3* out, const kxVector3* v, double s);
// out = -v by sign flips (0 becomes -0).
void kxV3_invert(kxVector3* out, const kxVector3* v);
double kxV3_dot(const kxVector3* a, const kxVector3* b);
// out = a x b; out must be neither a nor b.
void kxV3_cross(kxVector3* out, const kxVector3* a, const kxVector3* b);
double kxV3_length(const kxVector3* v);
double kxV3_sqrLength(const kxVector3* v);
// v = unit(v) in place.
void kxV3_norm(kxVector3* v);
// |b - a|.
double kxV3_dist(const kxVector3* a, const kxVector3* b);
// True when |b - a| < 1e-12.
bool kxV3_isZero(const kxVector3* a, const kxVector3* b);
// Per component: a's value when |b| < |a|, else b's.
void kxV3_max(kxVector3* out, const kxVector3* a, const kxVector3* b);
// out = a + t (b - a).
void kxV3_lerp(kxVector3* out, const kxVector3* a, const kxVector3* b, double t);
// The midpoint of a and b along unit(b - a); a itself when they coincide.
void kxV3_center(kxVector3* out, const kxVector3* a, const kxVector3* b);
// out = a + s unit(dir).
void kxV3_elong(kxVector3* out, const kxVector3* a, const kxVector3* dir, double s);
// out = unit(b - a).
void kxV3_getNorm(kxVector3* out, const kxVector3* a, const kxVector3* b);
// The unit normal of the triangle p0, p1, p2.
void kxV3_calcNorm(kxVector3* out, const kxVector3* p0, const kxVector3* p1, const kxVector3* p2);
// q projected onto the plane through p with normal n (a zero normal gives NaNs).
void kxV3_project(kxVector3* out, const kxVector3* p, const kxVector3* n, const kxVector3* q);
// The signed angle from a to b about the axis n, in radians.
double kxV3_fullAngle(const kxVector3* a, const kxVector3* b, const kxVector3* n);
// Two unit vectors across the direction d; up and right must differ from d and each other.
void kxV3_upRightVec(const kxVector3* d, kxVector3* up, kxVector3* right);

// False at the first component not written, or for a null stream or vector.
bool kxV3_write(kxDataStream* stream, const kxVector3* v);
// False at the first component not read (earlier ones stay stored), or for a null stream or vector.
bool kxV3_read(kxDataStream* stream, kxVector3* v);
// Sets the string to "x,y,z" with round-trip precision; nothing for a null string or vector.
void kxV3_toString(kxString* string, const kxVector3* v);
// Parses "x,y,z" into v and returns v; (0, 0, 0) unless the text splits into exactly three
// non-empty pieces (also for a null string). Null v returns null.
kxVector3* kxV3_fromString(kxVector3* v, kxString* string);

// Runs of count vectors; a count of 0 or less (or a null run) does nothing.
void kxV3_scaleMul(kxVector3* out, const kxVector3* in, kxInt32 count, double s);
void kxV3_addMul(kxVector3* out, const kxVector3* a, const kxVector3* b, kxInt32 count);
void kxV3_subMul(kxVector3* out, const kxVector3* a, const kxVector3* b, kxInt32 count);
// Component-wise products.
void kxV3_mulMul(kxVector3* out, const kxVector3* a, const kxVector3* b, kxInt32 count);
void kxV3_copyMul(kxVector3* dst, const kxVector3* src, kxInt32 count);
void kxV3_zeroMul(kxVector3* v, kxInt32 count);
// The sum of the dot products in index order; 0 for an empty or null run.
double kxV3_dotMul(const kxVector3* a, const kxVector3* b, kxInt32 count);
