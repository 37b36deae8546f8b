// kxMatrix: a dense matrix of doubles of any size in one float array, column-major (storage type
// 0) or row-major (any other type). Element access, clearing, transposition, products and the
// text dump all go through the virtual getRowCol / setRowCol, so a subclass that overrides those
// changes them all.
#pragma once

#include "kxTypedArrays.h"

struct kxMatrix;
struct kxVector;

struct kxMatrix_VT : kxBaseClass_VT {
  bool (*setSize)(kxMatrix* self, kxInt32 rows, kxInt32 cols);
  void (*setRowCol)(kxMatrix* self, kxInt32 i, kxInt32 j, double value);
  double (*getRowCol)(kxMatrix* self, kxInt32 i, kxInt32 j);
  bool (*transpose)(kxMatrix* self, kxMatrix* source);
  bool (*vecMul)(kxMatrix* self, kxVector* v, kxVector* out);
  void (*zero)(kxMatrix* self);
  bool (*print)(kxMatrix* self, const char* title, const char* path);
  void (*setStorageType)(kxMatrix* self, kxInt32 type);
  kxInt32 (*getNumRows)(kxMatrix* self);
  kxInt32 (*getNumCols)(kxMatrix* self);
  double* (*getData)(kxMatrix* self);
};

struct kxMatrix : kxBaseClass {
  kxFloatArray* data;
  kxInt32 rows;
  kxInt32 cols;
  kxInt32 storageType;

  static bool create(kxMatrix* self);
  static kxBaseClass* clone(kxMatrix* self, kxMatrix* destination);
  static void destroy(kxMatrix* self);
  static bool setSize(kxMatrix* self, kxInt32 rows, kxInt32 cols);
  static void setRowCol(kxMatrix* self, kxInt32 i, kxInt32 j, double value);
  static double getRowCol(kxMatrix* self, kxInt32 i, kxInt32 j);
  static bool transpose(kxMatrix* self, kxMatrix* source);
  static bool vecMul(kxMatrix* self, kxVector* v, kxVector* out);
  static void zero(kxMatrix* self);
  static bool print(kxMatrix* self, const char* title, const char* path);
  static void setStorageType(kxMatrix* self, kxInt32 type);
  static kxInt32 getNumRows(kxMatrix* self);
  static kxInt32 getNumCols(kxMatrix* self);
  static double* getData(kxMatrix* self);
};

KX_CLASS(kxMatrix, kxBaseClass, kxMatrix_VT, kxClassFunctions)

// rows x cols zeros afterwards; false (matrix unchanged) for a negative size or one whose element
// count does not fit the array.
KX_VIRTUAL(kxMatrix, setSize)
// Nothing for an index outside the matrix.
KX_VIRTUAL(kxMatrix, setRowCol)
// 0.0 for an index outside the matrix.
KX_VIRTUAL(kxMatrix, getRowCol)
// this(j, i) = source(i, j); false (nothing written) for a null source, the matrix itself, or a
// matrix not sized source.cols x source.rows.
KX_VIRTUAL(kxMatrix, transpose)
// out = this * v; false (out untouched) for null vectors, out equal to v, or vectors shorter than
// the matrix needs.
KX_VIRTUAL(kxMatrix, vecMul)
KX_VIRTUAL(kxMatrix, zero)
// Writes the title, "rows, cols" and one "%g" line per row to path (replaced); false when the
// file cannot be opened or the title or path is null.
KX_VIRTUAL(kxMatrix, print)
KX_VIRTUAL(kxMatrix, setStorageType)
KX_VIRTUAL(kxMatrix, getNumRows)
KX_VIRTUAL(kxMatrix, getNumCols)
// The elements, owned by the matrix; null when it holds none.
KX_VIRTUAL(kxMatrix, getData)
