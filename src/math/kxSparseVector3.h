// kxSparseVector3: a vector of n kxVector3 values (a kxVector3Array) with the element-wise
// arithmetic, dot product and block filter of the conjugate-gradient solver. Every element-wise
// operation runs over this vector's own count; an operand may be this vector itself. An operand
// that is null or shorter than this vector makes the operation do nothing.
#pragma once

#include "kxVectorArrays.h"

struct kxSparseMatrix3;
struct kxSparseVector3;

struct kxSparseVector3_VT : kxArray_VT {
  bool (*init)(kxSparseVector3* self, kxInt32 n);
  void (*scale)(kxSparseVector3* self, kxSparseVector3* a, double factor);
  void (*add)(kxSparseVector3* self, kxSparseVector3* a, kxSparseVector3* b);
  void (*sub)(kxSparseVector3* self, kxSparseVector3* a, kxSparseVector3* b);
  void (*addScaled)(kxSparseVector3* self, kxSparseVector3* a, kxSparseVector3* b, double factor);
  void (*subScaled)(kxSparseVector3* self, kxSparseVector3* a, kxSparseVector3* b, double factor);
  void (*copy)(kxSparseVector3* self, kxSparseVector3* a);
  double (*dot)(kxSparseVector3* self, kxSparseVector3* a);
  void (*zero)(kxSparseVector3* self);
  void (*mul)(kxSparseVector3* self, kxSparseVector3* a, kxSparseVector3* b);
  void (*getElement)(kxSparseVector3* self, kxInt32 i, kxVector3* out);
  void (*setElement)(kxSparseVector3* self, kxInt32 i, const kxVector3* value);
  void (*filter)(kxSparseVector3* self, kxSparseMatrix3* s, kxSparseVector3* out);
  kxInt32 (*print)(kxSparseVector3* self);
};

struct kxSparseVector3 : kxVector3Array {
  static bool init(kxSparseVector3* self, kxInt32 n);
  static void scale(kxSparseVector3* self, kxSparseVector3* a, double factor);
  static void add(kxSparseVector3* self, kxSparseVector3* a, kxSparseVector3* b);
  static void sub(kxSparseVector3* self, kxSparseVector3* a, kxSparseVector3* b);
  static void addScaled(kxSparseVector3* self, kxSparseVector3* a, kxSparseVector3* b, double factor);
  static void subScaled(kxSparseVector3* self, kxSparseVector3* a, kxSparseVector3* b, double factor);
  static void copy(kxSparseVector3* self, kxSparseVector3* a);
  static double dot(kxSparseVector3* self, kxSparseVector3* a);
  static void zero(kxSparseVector3* self);
  static void mul(kxSparseVector3* self, kxSparseVector3* a, kxSparseVector3* b);
  static void getElement(kxSparseVector3* self, kxInt32 i, kxVector3* out);
  static void setElement(kxSparseVector3* self, kxInt32 i, const kxVector3* value);
  static void filter(kxSparseVector3* self, kxSparseMatrix3* s, kxSparseVector3* out);
  static kxInt32 print(kxSparseVector3* self);
};

KX_CLASS(kxSparseVector3, kxVector3Array, kxSparseVector3_VT, kxClassFunctions)

// n elements of (0, 0, 0) afterwards (the storage is kept when n equals a non-zero count);
// false (vector unchanged) for a negative or too large n.
KX_VIRTUAL(kxSparseVector3, init)
// this[i] = a[i] * factor.
KX_VIRTUAL(kxSparseVector3, scale)
// this[i] = a[i] + b[i].
KX_VIRTUAL(kxSparseVector3, add)
// this[i] = a[i] - b[i].
KX_VIRTUAL(kxSparseVector3, sub)
// this[i] = a[i] + b[i] * factor.
KX_VIRTUAL(kxSparseVector3, addScaled)
// this[i] = a[i] - b[i] * factor.
KX_VIRTUAL(kxSparseVector3, subScaled)
// this[i] = a[i].
KX_VIRTUAL(kxSparseVector3, copy)
// The sum of the element dot products in index order; 0.0 for an empty vector, a null or a
// shorter operand.
KX_VIRTUAL(kxSparseVector3, dot)
KX_VIRTUAL(kxSparseVector3, zero)
// Component-wise products.
KX_VIRTUAL(kxSparseVector3, mul)
// Copies element i into out; nothing for an index outside the vector or a null out.
KX_VIRTUAL(kxSparseVector3, getElement)
// Copies value into element i; nothing for an index outside the vector or a null value.
KX_VIRTUAL(kxSparseVector3, setElement)
// out[j] = S_jj * this[j], S_jj the block stored at (j, j) of s (a position without a block
// passes the element through unchanged); out may be this vector. Nothing for a null s or a null
// or shorter out.
KX_VIRTUAL(kxSparseVector3, filter)
// Always 0; writes nothing.
KX_VIRTUAL(kxSparseVector3, print)
