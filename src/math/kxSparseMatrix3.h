// kxSparseMatrix3: an n x n matrix of 3 x 3 blocks that stores only the blocks that were set,
// row by row; each row is a kxMatrix3Array searched linearly in the order its blocks were first
// stored. A stored block stays stored when its values become zero: only init and empty remove
// blocks, so zero keeps the pattern for the next step. Its own stream block is empty.
#pragma once

#include <algorithm>

#include "kxM3.h"
#include "kxMatrix3Array.h"
#include "kxTypedArrays.h"

struct kxSparseVector3;

#define kxSparseMatrix3_METHODS(X, C)                                                                   \
  X(C, OVERRIDE, create)                                                                                \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, C* destination)                                                \
  X(C, OVERRIDE, destroy)                                                                               \
  /* Empties the matrix and sizes it to n block rows; false (matrix unchanged) for a negative n or      \
     one whose row table cannot be made. */                                                             \
  X(C, NEW, bool, init, kxInt32 n)                                                                      \
  /* Removes every block; the row arrays stay, empty. */                                                \
  X(C, NEW, void, empty)                                                                                \
  /* The stored block, owned by the matrix and valid until its row next grows or is emptied; null       \
     when none is stored there or the position is outside the matrix. */                                \
  X(C, NEW, kxMatrix3*, getRowCol, kxInt32 row, kxInt32 column)                                         \
  /* Stores a copy of the block (over the stored one, or appended); returns the stored block, or        \
     null (nothing stored) for a null block or a position outside the matrix. */                        \
  X(C, NEW, kxMatrix3*, setRowCol, const kxMatrix3* block, kxInt32 row, kxInt32 column)                 \
  /* Identity blocks on the diagonal; other blocks stay. */                                             \
  X(C, NEW, void, identity)                                                                             \
  X(C, NEW, void, scale, double factor)                                                                 \
  /* this = a + b; false (this unchanged) when a or b is null or this matrix, or b has fewer rows. */   \
  X(C, NEW, bool, add, C* a, C* b)                                                                      \
  /* this = a - b; failures as for add. */                                                              \
  X(C, NEW, bool, sub, C* a, C* b)                                                                      \
  /* out = this * x; false (out untouched) for null or identical vectors or ones shorter than n. */     \
  X(C, NEW, bool, vecMul, kxSparseVector3* x, kxSparseVector3* out)                                     \
  /* Clears the values of every stored block; the pattern and count stay. */                            \
  X(C, NEW, void, zero)                                                                                 \
  /* Adds the block to the stored one or stores a copy; returns the stored block, null as setRowCol. */ \
  X(C, NEW, kxMatrix3*, addElement, const kxMatrix3* block, kxInt32 row, kxInt32 column)                \
  /* Subtracts the block from the stored one (a zero block is stored first when none is); returns       \
     the stored block, null as setRowCol. */                                                            \
  X(C, NEW, kxMatrix3*, subElement, const kxMatrix3* block, kxInt32 row, kxInt32 column)                \
  /* this = a; false (this unchanged) for a null a or a equal to this matrix. */                        \
  X(C, NEW, bool, copy, C* a)                                                                           \
  /* Every value with |e| > 1e-16 becomes 1 / e (element-wise, not a matrix inverse). */                \
  X(C, NEW, void, reciprocal)                                                                           \
  /* Writes the title, "n, count", then for every stored block its "row, column" line and its three     \
     rows of "%g" values, to fileName (replaced). 1 when written, 0 when the file cannot be opened. */  \
  X(C, NEW, kxInt32, print, const char* title, const char* fileName)                                    \
  /* Writes the title, "n, count", then for every row holding blocks "row:" and its columns in          \
     storage order, to fileName (replaced). 1 when written, 0 when the file cannot be opened. */        \
  X(C, NEW, kxInt32, printLayout, const char* title, const char* fileName)

#define kxSparseMatrix3_FIELDS(X, C) X(C, FRESH, kxPtrArray, rows)
struct kxSparseMatrix3 : kxBaseClass {
  KX_MEMBERS(kxSparseMatrix3, kxBaseClass)
  KX_FIELDS(kxSparseMatrix3)
  kxInt32 n;
  // n * n, saturated at the largest 32-bit value; -1 until the first init.
  kxInt32 size;
  kxInt32 count;
};

KX_CLASS(kxSparseMatrix3)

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
