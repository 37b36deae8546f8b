// kxV2_: arithmetic on 2D vectors, and their stream form (x then y, each through writeFloat).
#pragma once

#include "kxMathTypes.h"

struct kxDataStream;

// Nothing to fail; v is the caller's.
void kxV2_set(kxVector2* v, double x, double y);
// out = a + b.
void kxV2_add(kxVector2* out, const kxVector2* a, const kxVector2* b);
// out = b - a: the second input is subtracted from the third.
void kxV2_sub(kxVector2* out, const kxVector2* a, const kxVector2* b);
double kxV2_dot(const kxVector2* a, const kxVector2* b);
// The z component of the 3D cross product.
double kxV2_cross(const kxVector2* a, const kxVector2* b);
// The signed angle from a to b in radians, in [-pi, pi].
double kxV2_fullAngle(const kxVector2* a, const kxVector2* b);

// False at the first component that cannot be written, or for a null stream or vector.
bool kxVector2_write(kxDataStream* stream, const kxVector2* v);
// False at the first component that cannot be read (the ones read before stay stored), or for a
// null stream or vector.
bool kxVector2_read(kxDataStream* stream, kxVector2* v);
