// The plain value records of the numerics: vectors, the 3 x 3 matrix, planes and lines. They are
// handed around by pointer and never allocated by the helper families.
#pragma once

#include "kxTypes.h"

struct kxVector2 {
  double x, y;
};

struct kxVector3 {
  double x, y, z;
};

// Element (i, j) is m[3i + j].
struct kxMatrix3 {
  double m[9];
};

struct kxPlane {
  kxVector3 point;
  kxVector3 normal;
};

struct kxLine {
  double v[6];
};

extern const kxMatrix3 m3_identy;
