// kxVector: a growable numeric vector of doubles (a float array) with dot product, length and
// scaling.
#pragma once

#include "kxTypedArrays.h"

struct kxVector;

struct kxVector_VT : kxArray_VT {
  bool (*init)(kxVector* self, kxInt32 n);
  void (*set)(kxVector* self, kxInt32 index, double value);
  double (*get)(kxVector* self, kxInt32 index);
  void (*zero)(kxVector* self);
  double (*dot)(kxVector* self, kxVector* other);
  double (*length)(kxVector* self);
  void (*scale)(kxVector* self, double factor);
  double (*maxAbs)(kxVector* self);
};

struct kxVector : kxFloatArray {
  static bool init(kxVector* self, kxInt32 n);
  static void set(kxVector* self, kxInt32 index, double value);
  static double get(kxVector* self, kxInt32 index);
  static void zero(kxVector* self);
  static double dot(kxVector* self, kxVector* other);
  static double length(kxVector* self);
  static void scale(kxVector* self, double factor);
  static double maxAbs(kxVector* self);
};

KX_CLASS(kxVector, kxFloatArray, kxVector_VT, kxClassFunctions)

// n zeros afterwards; false (vector unchanged) for a negative or too large n.
KX_VIRTUAL(kxVector, init)
// Nothing for an index outside the vector.
KX_VIRTUAL(kxVector, set)
// 0.0 for an index outside the vector.
KX_VIRTUAL(kxVector, get)
KX_VIRTUAL(kxVector, zero)
// The sum of this[i] * other[i] over this vector's elements, in index order; 0.0 when other is
// null or shorter.
KX_VIRTUAL(kxVector, dot)
// sqrt(dot(this)).
KX_VIRTUAL(kxVector, length)
KX_VIRTUAL(kxVector, scale)
// The largest magnitude; 0 for an empty vector, NaNs passed over.
KX_VIRTUAL(kxVector, maxAbs)
