/*
 * Holds an n x n matrix of 3 x 3 blocks as n row slots, each a row array created on first use that
 * holds blocks tagged with their column, appended in insertion order. count tracks the blocks
 * stored across all rows, and size is n * n clamped to INT32_MAX. setRowCol overwrites a block it
 * finds or appends a new one, while addElement and subElement accumulate into it. add, sub and
 * copy rebuild this matrix from a, then merge b block by block. init must size the matrix before
 * any cell can be written.
 */
#include "kxSparseMatrix3.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "kxFile.h"
#include "kxSparseVector3.h"

KX_DEFINE_CLASS(kxSparseMatrix3)

namespace {

kxMatrix3Array** slotsOf(kxSparseMatrix3* m) { return static_cast<kxMatrix3Array**>(m->rows->data); }

kxInt32 slotCount(const kxSparseMatrix3* m) { return m->rows ? m->rows->count : 0; }

kxMatrix3Entry* entriesOf(kxMatrix3Array* row) { return static_cast<kxMatrix3Entry*>(row->data); }

bool holdsCell(const kxSparseMatrix3* m, kxInt32 row, kxInt32 column) {
  // Both n and the slot array bound the row, so a cell is refused when either is too small.
  return row >= 0 && row < m->n && row < slotCount(m) && column >= 0 && column < m->n;
}

template <class F>
void forEachValue(kxSparseMatrix3* m, F&& f) {
  for (kxInt32 r = 0; r < slotCount(m); ++r) {
    kxMatrix3Array* row = slotsOf(m)[r];
    for (kxInt32 k = 0; row && k < row->count; ++k) {
      // Only stored blocks are visited, so scale, zero and reciprocal never create blocks.
      for (double& e : entriesOf(row)[k].block.m) f(e);
    }
  }
}

void releaseRows(kxSparseMatrix3* m) {
  for (kxInt32 r = 0; r < slotCount(m); ++r) {
    kxOOP_releaseField(slotsOf(m)[r]);
  }
}

// Makes dst's entries a copy of src's; false (dst emptied) when memory runs out.
bool copyEntries(kxMatrix3Array* dst, kxMatrix3Array* src) {
  if (src->count == 0) {
    kxArray_empty(dst);
    return true;
  }
  if (!kxArray_setSize(dst, src->count)) return false;
  // A plain byte copy is enough because an entry is doubles and integers with no padding.
  std::memcpy(dst->data, src->data, sizeof(kxMatrix3Entry) * static_cast<size_t>(src->count));
  return true;
}

// Slot r of m holds a copy of row; false when the copy cannot be made.
bool putRowCopy(kxSparseMatrix3* m, kxInt32 r, kxMatrix3Array* row) {
  kxMatrix3Array*& slot = slotsOf(m)[r];
  if (!slot) slot = kxMatrix3Array_ctor(nullptr, true);
  if (!slot || !copyEntries(slot, row)) return false;
  // count grows by the copied blocks only when the copy succeeded.
  m->count += row->count;
  return true;
}

using kxBlockOp = kxMatrix3* (*)(kxSparseMatrix3*, const kxMatrix3*, kxInt32, kxInt32);

// this = a, then merges b's blocks with op (none for a plain copy).
bool combine(kxSparseMatrix3* self, kxSparseMatrix3* a, kxSparseMatrix3* b, kxBlockOp op) {
  // init empties self before a and b are read, so a or b aliasing self would lose its blocks and
  // is refused.
  if (!a || a == self || b == self || (op && (!b || slotCount(b) < a->n)) || slotCount(a) < a->n) return false;
  if (!kxSparseMatrix3_init(self, a->n)) return false;
  for (kxInt32 r = 0; r < a->n; ++r) {
    // Rows of a that were never created stay absent in self.
    if (kxMatrix3Array* row = slotsOf(a)[r]) putRowCopy(self, r, row);
    kxMatrix3Array* other = op ? slotsOf(b)[r] : nullptr;
    for (kxInt32 k = 0; other && k < other->count; ++k) {
      const kxMatrix3Entry entry = entriesOf(other)[k];
      // A block that b holds and a lacks is created by the operation: with subElement, a lone b
      // block B at (r, c) ends as -B.
      op(self, &entry.block, r, entry.column);
    }
  }
  return true;
}

kxMatrix3* addTo(kxSparseMatrix3* self, const kxMatrix3* block, kxInt32 row, kxInt32 column) {
  return kxSparseMatrix3_addElement(self, block, row, column);
}

kxMatrix3* subFrom(kxSparseMatrix3* self, const kxMatrix3* block, kxInt32 row, kxInt32 column) {
  return kxSparseMatrix3_subElement(self, block, row, column);
}

void writeBlock(FILE* file, kxInt32 row, const kxMatrix3Entry& entry) {
  const double* e = entry.block.m;
  std::fprintf(file, "%d, %d\n", row, entry.column);
  for (int i = 0; i < 9; i += 3) std::fprintf(file, "%g,%g,%g\n", e[i], e[i + 1], e[i + 2]);
}

void writeLayoutRow(FILE* file, kxInt32 row, kxMatrix3Array* entries) {
  if (!entries || entries->count == 0) return;
  std::fprintf(file, "%d:", row);
  for (kxInt32 k = 0; k < entries->count; ++k) std::fprintf(file, " %d", entriesOf(entries)[k].column);
  std::fputc('\n', file);
}

// Opens fileName, writes the header and calls rowWriter for every row; 1 when the file opened.
template <class F>
kxInt32 dump(kxSparseMatrix3* self, const char* title, const char* fileName, F&& rowWriter) {
  if (!fileName) return 0;
  kxFile* file = kxFile_ctor(nullptr, true);
  bool opened = file && kxFile_openFile(file, fileName, "wt");
  if (opened) {
    // The header carries n and the stored block count; a null title prints as an empty line.
    std::fprintf(file->handle, "%s\n%d, %d\n", title ? title : "", self->n, self->count);
    for (kxInt32 r = 0; r < slotCount(self); ++r) rowWriter(file->handle, r, slotsOf(self)[r]);
    kxBaseIO_close(file);
  }
  kxOOP_release(file);
  return opened ? 1 : 0;
}

}  // namespace

bool kxSparseMatrix3::create(kxSparseMatrix3* self) {
  if (!kxFields_create(self)) return false;
  self->n = 0;
  self->size = -1;
  self->count = 0;
  return true;
}

kxBaseClass* kxSparseMatrix3::clone(kxSparseMatrix3* self, kxSparseMatrix3* destination) {
  if (!kxFields_clone(self, destination)) return nullptr;
  destination->count = 0;
  // When the slot array cannot be sized, the copy is returned with count 0 and no blocks.
  if (!destination->rows || !kxArray_setSize(destination->rows, slotCount(self))) return destination;
  for (kxInt32 r = 0; r < slotCount(self); ++r) {
    if (kxMatrix3Array* row = slotsOf(self)[r]) putRowCopy(destination, r, row);
  }
  return destination;
}

void kxSparseMatrix3::destroy(kxSparseMatrix3* self) {
  kxSuper<kxSparseMatrix3>()->destroy(self);
  kxSparseMatrix3_empty(self);
  releaseRows(self);
  kxFields_release(self);
}

bool kxSparseMatrix3::init(kxSparseMatrix3* self, kxInt32 n) {
  if (n < 0 || !self->rows) return false;
  kxSparseMatrix3_empty(self);
  // When the slot count already equals n (and n is not 0), the existing row arrays, now emptied,
  // are kept for reuse.
  if (n == 0 || slotCount(self) != n) {
    releaseRows(self);
    if (!kxArray_setSize(self->rows, n)) return false;
  }
  self->n = n;
  // n * n is computed in 64 bits and clamped: n = 50000 gives 2.5e9, stored as INT32_MAX.
  self->size = static_cast<kxInt32>(std::min<kxInt64>(static_cast<kxInt64>(n) * n, INT32_MAX));
  self->count = 0;
  return true;
}

void kxSparseMatrix3::empty(kxSparseMatrix3* self) {
  for (kxInt32 r = 0; r < slotCount(self); ++r) {
    if (slotsOf(self)[r]) kxArray_empty(slotsOf(self)[r]);
  }
  self->count = 0;
}

kxMatrix3* kxSparseMatrix3::getRowCol(kxSparseMatrix3* self, kxInt32 row, kxInt32 column) {
  return kxSparseMatrix3_findBlock(self, row, column);
}

kxMatrix3* kxSparseMatrix3::setRowCol(kxSparseMatrix3* self, const kxMatrix3* block, kxInt32 row, kxInt32 column) {
  if (!block || !holdsCell(self, row, column)) return nullptr;
  if (kxMatrix3* stored = kxSparseMatrix3_findBlock(self, row, column)) {
    *stored = *block;
    return stored;
  }
  kxMatrix3Array*& slot = slotsOf(self)[row];
  if (!slot) slot = kxMatrix3Array_ctor(nullptr, true);
  if (!slot) return nullptr;
  const kxMatrix3Entry entry = {*block, column, 0};
  kxInt32 before = slot->count;
  kxArray_pushBack(slot, &entry);
  // A failed pushBack shows only as an unchanged count, so that is what is checked.
  if (slot->count == before) return nullptr;
  ++self->count;
  // The result points at the appended block inside the row's array.
  return &entriesOf(slot)[slot->count - 1].block;
}

void kxSparseMatrix3::identity(kxSparseMatrix3* self) {
  // Only diagonal blocks are written, overwriting any stored there; off-diagonal blocks are left
  // as they are.
  for (kxInt32 i = 0; i < self->n; ++i) kxSparseMatrix3_setRowCol(self, &m3_identy, i, i);
}

void kxSparseMatrix3::scale(kxSparseMatrix3* self, double factor) {
  forEachValue(self, [factor](double& e) { e *= factor; });
}

bool kxSparseMatrix3::add(kxSparseMatrix3* self, kxSparseMatrix3* a, kxSparseMatrix3* b) {
  return combine(self, a, b, &addTo);
}

bool kxSparseMatrix3::sub(kxSparseMatrix3* self, kxSparseMatrix3* a, kxSparseMatrix3* b) {
  return combine(self, a, b, &subFrom);
}

bool kxSparseMatrix3::vecMul(kxSparseMatrix3* self, kxSparseVector3* x, kxSparseVector3* out) {
  // out is zeroed before the row products, so x and out must be distinct.
  if (!x || !out || x == out || x->count < self->n || out->count < self->n) return false;
  kxSparseVector3_zero(out);
  const auto* in = static_cast<const kxVector3*>(x->data);
  auto* o = static_cast<kxVector3*>(out->data);
  for (kxInt32 r = 0; r < self->n; ++r) {
    kxSparseMatrix3_prefetch(self, r);
    o[r] = kxSparseMatrix3_rowProduct(self, r, in);
  }
  return true;
}

void kxSparseMatrix3::zero(kxSparseMatrix3* self) {
  forEachValue(self, [](double& e) { e = 0.0; });
}

kxMatrix3* kxSparseMatrix3::addElement(kxSparseMatrix3* self, const kxMatrix3* block, kxInt32 row, kxInt32 column) {
  if (!block || !holdsCell(self, row, column)) return nullptr;
  kxMatrix3* stored = kxSparseMatrix3_findBlock(self, row, column);
  // A missing block is simply stored as the given one.
  if (!stored) return kxSparseMatrix3_setRowCol(self, block, row, column);
  kxM3_add(stored, stored, block);
  return stored;
}

kxMatrix3* kxSparseMatrix3::subElement(kxSparseMatrix3* self, const kxMatrix3* block, kxInt32 row, kxInt32 column) {
  if (!block || !holdsCell(self, row, column)) return nullptr;
  // The operand is copied before the row can grow, so a block read from this matrix's own storage
  // keeps its value.
  const kxMatrix3 operand = *block;
  kxMatrix3* stored = kxSparseMatrix3_findBlock(self, row, column);
  if (!stored) {
    // A missing block starts as zero, so subtracting B there stores -B.
    const kxMatrix3 zero = {};
    stored = kxSparseMatrix3_setRowCol(self, &zero, row, column);
  }
  if (stored) kxM3_sub(stored, stored, &operand);
  return stored;
}

bool kxSparseMatrix3::copy(kxSparseMatrix3* self, kxSparseMatrix3* a) { return combine(self, a, nullptr, nullptr); }

void kxSparseMatrix3::reciprocal(kxSparseMatrix3* self) {
  forEachValue(self, [](double& e) {
    // Each stored value is inverted on its own, and magnitudes up to 1e-16 are left as they are. A
    // block diag(2, 4, 0) becomes diag(0.5, 0.25, 0), which inverts a diagonal block but not a
    // full one.
    if (std::fabs(e) > 1e-16) e = 1.0 / e;
  });
}

kxInt32 kxSparseMatrix3::print(kxSparseMatrix3* self, const char* title, const char* fileName) {
  return dump(self, title, fileName, [](FILE* file, kxInt32 r, kxMatrix3Array* row) {
    // A null slot yields no lines; each block prints as its row and column, then three lines of
    // values.
    for (kxInt32 k = 0; row && k < row->count; ++k) writeBlock(file, r, entriesOf(row)[k]);
  });
}

kxInt32 kxSparseMatrix3::printLayout(kxSparseMatrix3* self, const char* title, const char* fileName) {
  // Each layout line lists the block columns of one non-empty row in storage order.
  return dump(self, title, fileName, &writeLayoutRow);
}
