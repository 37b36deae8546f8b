// kxMatrix: a dense matrix of doubles of any size in one float array, column-major (storage type
// 0) or row-major (any other type). Element access, clearing, transposition, products and the
// text dump all go through the virtual getRowCol / setRowCol, so a subclass that overrides those
// changes them all.
#pragma once

#include "kxTypedArrays.h"

struct kxVector;

#define kxMatrix_METHODS(X, C)                                                                       \
  X(C, OVERRIDE, create)                                                                             \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, C* destination)                                             \
  X(C, OVERRIDE, destroy)                                                                            \
  /* rows x cols zeros afterwards; false (matrix unchanged) for a negative size or one whose element \
     count does not fit the array. */                                                                \
  X(C, NEW, bool, setSize, kxInt32 rows, kxInt32 cols)                                               \
  /* Nothing for an index outside the matrix. */                                                     \
  X(C, NEW, void, setRowCol, kxInt32 i, kxInt32 j, double value)                                     \
  /* 0.0 for an index outside the matrix. */                                                         \
  X(C, NEW, double, getRowCol, kxInt32 i, kxInt32 j)                                                 \
  /* this(j, i) = source(i, j); false (nothing written) for a null source, the matrix itself, or a   \
     matrix not sized source.cols x source.rows. */                                                  \
  X(C, NEW, bool, transpose, C* source)                                                              \
  /* out = this * v; false (out untouched) for null vectors, out equal to v, or vectors shorter than \
     the matrix needs. */                                                                            \
  X(C, NEW, bool, vecMul, kxVector* v, kxVector* out)                                                \
  X(C, NEW, void, zero)                                                                              \
  /* Writes the title, "rows, cols" and one "%g" line per row to path (replaced); false when the     \
     file cannot be opened or the title or path is null. */                                          \
  X(C, NEW, bool, print, const char* title, const char* path)                                        \
  X(C, NEW, void, setStorageType, kxInt32 type)                                                      \
  X(C, NEW, kxInt32, getNumRows)                                                                     \
  X(C, NEW, kxInt32, getNumCols)                                                                     \
  /* The elements, owned by the matrix; null when it holds none. */                                  \
  X(C, NEW, double*, getData)

#define kxMatrix_FIELDS(X, C) X(C, OWN, kxFloatArray, data)
struct kxMatrix : kxBaseClass {
  KX_MEMBERS(kxMatrix, kxBaseClass)
  KX_FIELDS(kxMatrix)
  kxInt32 rows;
  kxInt32 cols;
  kxInt32 storageType;
};

KX_CLASS(kxMatrix)
