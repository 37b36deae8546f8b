// kxSparseMatrix3: an n x n matrix of 3 x 3 blocks that stores only the blocks that were set,
// row by row; each row is a kxMatrix3Array searched linearly in the order its blocks were first
// stored. A stored block stays stored when its values become zero: only init and empty remove
// blocks, so zero keeps the pattern for the next step. Its own stream block is empty.
#pragma once

#include <algorithm>

#include "kxM3.h"
#include "kxMatrix3Array.h"
#include "kxTypedArrays.h"

struct kxSparseMatrix3;
struct kxSparseVector3;

struct kxSparseMatrix3_VT : kxBaseClass_VT {
  bool (*init)(kxSparseMatrix3* self, kxInt32 n);
  void (*empty)(kxSparseMatrix3* self);
  kxMatrix3* (*getRowCol)(kxSparseMatrix3* self, kxInt32 row, kxInt32 column);
  kxMatrix3* (*setRowCol)(kxSparseMatrix3* self, const kxMatrix3* block, kxInt32 row, kxInt32 column);
  void (*identity)(kxSparseMatrix3* self);
  void (*scale)(kxSparseMatrix3* self, double factor);
  bool (*add)(kxSparseMatrix3* self, kxSparseMatrix3* a, kxSparseMatrix3* b);
  bool (*sub)(kxSparseMatrix3* self, kxSparseMatrix3* a, kxSparseMatrix3* b);
  bool (*vecMul)(kxSparseMatrix3* self, kxSparseVector3* x, kxSparseVector3* out);
  void (*zero)(kxSparseMatrix3* self);
  kxMatrix3* (*addElement)(kxSparseMatrix3* self, const kxMatrix3* block, kxInt32 row, kxInt32 column);
  kxMatrix3* (*subElement)(kxSparseMatrix3* self, const kxMatrix3* block, kxInt32 row, kxInt32 column);
  bool (*copy)(kxSparseMatrix3* self, kxSparseMatrix3* a);
  void (*reciprocal)(kxSparseMatrix3* self);
  kxInt32 (*print)(kxSparseMatrix3* self, const char* title, const char* fileName);
  kxInt32 (*printLayout)(kxSparseMatrix3* self, const char* title, const char* fileName);
};

struct kxSparseMatrix3 : kxBaseClass {
  kxInt32 n;
  // n * n, saturated at the largest 32-bit value; -1 until the first init.
  kxInt32 size;
  kxPtrArray* rows;
  kxInt32 count;

  static bool create(kxSparseMatrix3* self);
  static kxBaseClass* clone(kxSparseMatrix3* self, kxSparseMatrix3* destination);
  static void destroy(kxSparseMatrix3* self);
  static bool init(kxSparseMatrix3* self, kxInt32 n);
  static void empty(kxSparseMatrix3* self);
  static kxMatrix3* getRowCol(kxSparseMatrix3* self, kxInt32 row, kxInt32 column);
  static kxMatrix3* setRowCol(kxSparseMatrix3* self, const kxMatrix3* block, kxInt32 row, kxInt32 column);
  static void identity(kxSparseMatrix3* self);
  static void scale(kxSparseMatrix3* self, double factor);
  static bool add(kxSparseMatrix3* self, kxSparseMatrix3* a, kxSparseMatrix3* b);
  static bool sub(kxSparseMatrix3* self, kxSparseMatrix3* a, kxSparseMatrix3* b);
  static bool vecMul(kxSparseMatrix3* self, kxSparseVector3* x, kxSparseVector3* out);
  static void zero(kxSparseMatrix3* self);
  static kxMatrix3* addElement(kxSparseMatrix3* self, const kxMatrix3* block, kxInt32 row, kxInt32 column);
  static kxMatrix3* subElement(kxSparseMatrix3* self, const kxMatrix3* block, kxInt32 row, kxInt32 column);
  static bool copy(kxSparseMatrix3* self, kxSparseMatrix3* a);
  static void reciprocal(kxSparseMatrix3* self);
  static kxInt32 print(kxSparseMatrix3* self, const char* title, const char* fileName);
  static kxInt32 printLayout(kxSparseMatrix3* self, const char* title, const char* fileName);
};

KX_CLASS(kxSparseMatrix3, kxBaseClass, kxSparseMatrix3_VT, kxClassFunctions)

// Empties the matrix and sizes it to n block rows; false (matrix unchanged) for a negative n or
// one whose row table cannot be made.
KX_VIRTUAL(kxSparseMatrix3, init)
// Removes every block; the row arrays stay, empty.
KX_VIRTUAL(kxSparseMatrix3, empty)
// The stored block, owned by the matrix and valid until its row next grows or is emptied; null
// when none is stored there or the position is outside the matrix.
KX_VIRTUAL(kxSparseMatrix3, getRowCol)
// Stores a copy of the block (over the stored one, or appended); returns the stored block, or
// null (nothing stored) for a null block or a position outside the matrix.
KX_VIRTUAL(kxSparseMatrix3, setRowCol)
// Identity blocks on the diagonal; other blocks stay.
KX_VIRTUAL(kxSparseMatrix3, identity)
KX_VIRTUAL(kxSparseMatrix3, scale)
// this = a + b; false (this unchanged) when a or b is null or this matrix, or b has fewer rows.
KX_VIRTUAL(kxSparseMatrix3, add)
// this = a - b; failures as for add.
KX_VIRTUAL(kxSparseMatrix3, sub)
// out = this * x; false (out untouched) for null or identical vectors or ones shorter than n.
KX_VIRTUAL(kxSparseMatrix3, vecMul)
// Clears the values of every stored block; the pattern and count stay.
KX_VIRTUAL(kxSparseMatrix3, zero)
// Adds the block to the stored one or stores a copy; returns the stored block, null as setRowCol.
KX_VIRTUAL(kxSparseMatrix3, addElement)
// Subtracts the block from the stored one (a zero block is stored first when none is); returns
// the stored block, null as setRowCol.
KX_VIRTUAL(kxSparseMatrix3, subElement)
// this = a; false (this unchanged) for a null a or a equal to this matrix.
KX_VIRTUAL(kxSparseMatrix3, copy)
// Every value with |e| > 1e-16 becomes 1 / e (element-wise, not a matrix inverse).
KX_VIRTUAL(kxSparseMatrix3, reciprocal)
// Writes the title, "n, count", then for every stored block its "row, column" line and its three
// rows of "%g" values, to fileName (replaced). 1 when written, 0 when the file cannot be opened.
KX_VIRTUAL(kxSparseMatrix3, print)
// Writes the title, "n, count", then for every row holding blocks "row:" and its columns in
// storage order, to fileName (replaced). 1 when written, 0 when the file cannot be opened.
KX_VIRTUAL(kxSparseMatrix3, printLayout)

// The row's array, owned by the matrix; null when the row holds none or is outside the matrix.
inline kxMatrix3Array* kxSparseMatrix3_rowAt(const kxSparseMatrix3* m, kxInt32 row) {
  if (row < 0 || row >= m->n || !m->rows || row >= m->rows->count) return nullptr;
  return static_cast<kxMatrix3Array**>(m->rows->data)[row];
}

// The stored block at (row, column) without dispatch; null as getRowCol.
inline kxMatrix3* kxSparseMatrix3_findBlock(const kxSparseMatrix3* m, kxInt32 row, kxInt32 column) {
  kxMatrix3Array* entries = kxSparseMatrix3_rowAt(m, row);
  if (!entries) return nullptr;
  auto* e = static_cast<kxMatrix3Entry*>(entries->data);
  for (kxInt32 k = 0; k < entries->count; ++k) {
    if (e[k].column == column) return &e[k].block;
  }
  return nullptr;
}

// Row arrays live in separate blocks of memory that the hardware does not stream: a pass over the
// rows fetches the array of the row kxRowLookahead * 2 ahead and the blocks of the row
// kxRowLookahead ahead.
inline constexpr kxInt32 kxRowLookahead = 8;

// Fetches ahead for a pass that is at row; nothing past the last row. Always inlined: a separate
// call holding only prefetches counts as free of effects and is dropped.
__attribute__((always_inline)) inline void kxSparseMatrix3_prefetch(const kxSparseMatrix3* m, kxInt32 row) {
  const kxInt32 rows = m->rows ? std::min(m->n, m->rows->count) : 0;
  kxMatrix3Array* const* slots = static_cast<kxMatrix3Array* const*>(m->rows ? m->rows->data : nullptr);
  if (row + 2 * kxRowLookahead < rows) __builtin_prefetch(slots[row + 2 * kxRowLookahead]);
  const kxMatrix3Array* ahead = row + kxRowLookahead < rows ? slots[row + kxRowLookahead] : nullptr;
  const kxInt32 lines = ahead ? (ahead->count * static_cast<kxInt32>(sizeof(kxMatrix3Entry)) + 63) / 64 : 0;
  for (kxInt32 k = 0; k < lines; ++k) __builtin_prefetch(static_cast<const char*>(ahead->data) + 64 * k);
}

// The sum, in storage order from zero, of count blocks times x at their columns: one row of a
// product. Two blocks are multiplied per step (added in order) to halve the loop's branches.
inline kxVector3 kxSparseMatrix3_entriesProduct(const kxMatrix3Entry* e, kxInt32 count, const kxVector3* x) {
  kxVector3 sum = {0.0, 0.0, 0.0};
  kxInt32 k = 0;
  for (; k + 1 < count; k += 2) {
    kxVector3 p, q;
    kxM3_mulCol(&p, &e[k].block, &x[e[k].column]);
    kxM3_mulCol(&q, &e[k + 1].block, &x[e[k + 1].column]);
    sum = {(sum.x + p.x) + q.x, (sum.y + p.y) + q.y, (sum.z + p.z) + q.z};
  }
  if (k < count) {
    kxVector3 p;
    kxM3_mulCol(&p, &e[k].block, &x[e[k].column]);
    sum = {sum.x + p.x, sum.y + p.y, sum.z + p.z};
  }
  return sum;
}

// Row r of the product with x; x must hold n elements.
inline kxVector3 kxSparseMatrix3_rowProduct(const kxSparseMatrix3* m, kxInt32 row, const kxVector3* x) {
  kxMatrix3Array* entries = kxSparseMatrix3_rowAt(m, row);
  if (!entries) return {0.0, 0.0, 0.0};
  return kxSparseMatrix3_entriesProduct(static_cast<const kxMatrix3Entry*>(entries->data), entries->count, x);
}
