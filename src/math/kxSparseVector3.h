// kxSparseVector3: a vector of n kxVector3 values (a kxVector3Array) with the element-wise
// arithmetic, dot product and block filter of the conjugate-gradient solver. Every element-wise
// operation runs over this vector's own count; an operand may be this vector itself. An operand
// that is null or shorter than this vector makes the operation do nothing.
#pragma once

#include "kxVectorArrays.h"

struct kxSparseMatrix3;

#define kxSparseVector3_METHODS(X, C)                                                              \
  /* n elements of (0, 0, 0) afterwards (the storage is kept when n equals a non-zero count);      \
     false (vector unchanged) for a negative or too large n. */                                    \
  X(C, NEW, bool, init, kxInt32 n)                                                                 \
  /* this[i] = a[i] * factor. */                                                                   \
  X(C, NEW, void, scale, C* a, double factor)                                                      \
  /* this[i] = a[i] + b[i]. */                                                                     \
  X(C, NEW, void, add, C* a, C* b)                                                                 \
  /* this[i] = a[i] - b[i]. */                                                                     \
  X(C, NEW, void, sub, C* a, C* b)                                                                 \
  /* this[i] = a[i] + b[i] * factor. */                                                            \
  X(C, NEW, void, addScaled, C* a, C* b, double factor)                                            \
  /* this[i] = a[i] - b[i] * factor. */                                                            \
  X(C, NEW, void, subScaled, C* a, C* b, double factor)                                            \
  /* this[i] = a[i]. */                                                                            \
  X(C, NEW, void, copy, C* a)                                                                      \
  /* The sum of the element dot products in index order; 0.0 for an empty vector, a null or a      \
     shorter operand. */                                                                           \
  X(C, NEW, double, dot, C* a)                                                                     \
  X(C, NEW, void, zero)                                                                            \
  /* Component-wise products. */                                                                   \
  X(C, NEW, void, mul, C* a, C* b)                                                                 \
  /* Copies element i into out; nothing for an index outside the vector or a null out. */          \
  X(C, NEW, void, getElement, kxInt32 i, kxVector3* out)                                           \
  /* Copies value into element i; nothing for an index outside the vector or a null value. */      \
  X(C, NEW, void, setElement, kxInt32 i, const kxVector3* value)                                   \
  /* out[j] = S_jj * this[j], S_jj the block stored at (j, j) of s (a position without a block     \
     passes the element through unchanged); out may be this vector. Nothing for a null s or a null \
     or shorter out. */                                                                            \
  X(C, NEW, void, filter, kxSparseMatrix3* s, C* out)                                              \
  /* Always 0; writes nothing. */                                                                  \
  X(C, NEW, kxInt32, print)

struct kxSparseVector3 : kxVector3Array {
  KX_MEMBERS(kxSparseVector3, kxVector3Array)
};

KX_CLASS(kxSparseVector3)

// The element storage of a vector.
inline kxVector3* kxSparseVector3_elements(kxSparseVector3* v) { return static_cast<kxVector3*>(v->data); }
