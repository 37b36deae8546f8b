// kxVector: a growable numeric vector of doubles (a float array) with dot product, length and
// scaling.
#pragma once

#include "kxTypedArrays.h"

#define kxVector_METHODS(X, C)                                                                    \
  /* n zeros afterwards; false (vector unchanged) for a negative or too large n. */               \
  X(C, NEW, bool, init, kxInt32 n)                                                                \
  /* Nothing for an index outside the vector. */                                                  \
  X(C, NEW, void, set, kxInt32 index, double value)                                               \
  /* 0.0 for an index outside the vector. */                                                      \
  X(C, NEW, double, get, kxInt32 index)                                                           \
  X(C, NEW, void, zero)                                                                           \
  /* The sum of this[i] * other[i] over this vector's elements, in index order; 0.0 when other is \
     null or shorter. */                                                                          \
  X(C, NEW, double, dot, C* other)                                                                \
  /* sqrt(dot(this)). */                                                                          \
  X(C, NEW, double, length)                                                                       \
  X(C, NEW, void, scale, double factor)                                                           \
  /* The largest magnitude; 0 for an empty vector, NaNs passed over. */                           \
  X(C, NEW, double, maxAbs)

struct kxVector : kxFloatArray {
  KX_MEMBERS(kxVector, kxFloatArray)
};

KX_CLASS(kxVector)
