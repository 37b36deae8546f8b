/*
 * Stores a rows x cols matrix of doubles in one owned float array and maps each (i, j) to an array
 * index by the storage type. Every element read and write goes through indexOf, which returns -1
 * for an index outside the matrix or past the array's end, so getRowCol yields 0.0 and setRowCol
 * does nothing there. setSize resizes the array, records the shape and clears the elements, so it
 * must run before any element can be set.
 */
#include "kxMatrix.h"

#include "kxFile.h"
#include "kxVector.h"

KX_DEFINE_CLASS(kxMatrix)

namespace {

bool inside(const kxMatrix* m, kxInt32 i, kxInt32 j) { return i >= 0 && i < m->rows && j >= 0 && j < m->cols; }

// The data index of (i, j), or -1 outside the matrix or its array.
kxInt32 indexOf(const kxMatrix* m, kxInt32 i, kxInt32 j) {
  if (!m->data || !inside(m, i, j)) return -1;
  // Column-major for type 0, row-major otherwise: in a 2 x 3 matrix, (0, 1) maps to 1 * 2 + 0 = 2
  // column-major and to 0 * 3 + 1 = 1 row-major.
  kxInt32 index = m->storageType == 0 ? j * m->rows + i : i * m->cols + j;
  // The array can hold fewer elements than rows * cols, so the index is checked against its count
  // as well.
  return index < m->data->count ? index : -1;
}

void printRow(kxMatrix* m, FILE* file, kxInt32 i) {
  for (kxInt32 j = 0; j < m->cols; ++j) {
    std::fprintf(file, j == 0 ? "%g" : ",%g", kxMatrix_getRowCol(m, i, j));
  }
  std::fputc('\n', file);
}

}  // namespace

bool kxMatrix::create(kxMatrix* self) {
  if (!kxFields_create(self)) return false;
  self->rows = 0;
  self->cols = 0;
  self->storageType = 0;
  return true;
}

// A copy whose values could not be copied is an empty matrix.
kxBaseClass* kxMatrix::clone(kxMatrix* self, kxMatrix* destination) {
  if (!kxFields_clone(self, destination)) return nullptr;
  if (!destination->data) destination->rows = destination->cols = 0;
  return destination;
}

void kxMatrix::destroy(kxMatrix* self) {
  kxSuper<kxMatrix>()->destroy(self);
  kxFields_release(self);
}

bool kxMatrix::setSize(kxMatrix* self, kxInt32 rows, kxInt32 cols) {
  if (!self->data || rows < 0 || cols < 0) return false;
  // The product is taken in 64 bits: 50000 x 50000 is 2.5e9, past INT32_MAX, and is refused
  // instead of wrapping.
  kxInt64 count = static_cast<kxInt64>(rows) * cols;
  if (count > INT32_MAX || !kxArray_setSize(self->data, static_cast<kxInt32>(count))) return false;
  // The shape is recorded only after the array has been resized, so a refused resize keeps the old
  // shape with the old data.
  self->rows = rows;
  self->cols = cols;
  kxMatrix_zero(self);
  return true;
}

void kxMatrix::setRowCol(kxMatrix* self, kxInt32 i, kxInt32 j, double value) {
  kxInt32 index = indexOf(self, i, j);
  if (index >= 0) static_cast<double*>(self->data->data)[index] = value;
}

double kxMatrix::getRowCol(kxMatrix* self, kxInt32 i, kxInt32 j) {
  kxInt32 index = indexOf(self, i, j);
  return index >= 0 ? static_cast<double*>(self->data->data)[index] : 0.0;
}

bool kxMatrix::transpose(kxMatrix* self, kxMatrix* source) {
  // Writing into the source itself would overwrite elements still to be read, so that case is
  // refused.
  if (!source || source == self || self->rows != source->cols || self->cols != source->rows) return false;
  for (kxInt32 i = 0; i < source->rows; ++i) {
    for (kxInt32 j = 0; j < source->cols; ++j) kxMatrix_setRowCol(self, j, i, kxMatrix_getRowCol(source, i, j));
  }
  return true;
}

bool kxMatrix::vecMul(kxMatrix* self, kxVector* v, kxVector* out) {
  if (!v || !out || v == out || v->count < self->cols || out->count < self->rows) return false;
  // out is cleared before the products are accumulated, which is why v and out must differ.
  kxVector_zero(out);
  double* o = static_cast<double*>(out->data);
  const double* x = static_cast<const double*>(v->data);
  for (kxInt32 i = 0; i < self->rows; ++i) {
    for (kxInt32 j = 0; j < self->cols; ++j) o[i] = kxMatrix_getRowCol(self, i, j) * x[j] + o[i];
  }
  return true;
}

void kxMatrix::zero(kxMatrix* self) {
  for (kxInt32 i = 0; i < self->rows; ++i) {
    for (kxInt32 j = 0; j < self->cols; ++j) kxMatrix_setRowCol(self, i, j, 0.0);
  }
}

bool kxMatrix::print(kxMatrix* self, const char* title, const char* path) {
  if (!title || !path) return false;
  kxFile* file = kxFile_ctor(nullptr, true);
  bool opened = file && kxFile_openFile(file, path, "w");
  if (opened) {
    std::fprintf(file->handle, "%s\n%d, %d\n", title, self->rows, self->cols);
    for (kxInt32 i = 0; i < self->rows; ++i) printRow(self, file->handle, i);
    // The file is closed only when it opened, but it is released either way.
    kxBaseIO_close(file);
  }
  kxOOP_release(file);
  return opened;
}

void kxMatrix::setStorageType(kxMatrix* self, kxInt32 type) { self->storageType = type; }

kxInt32 kxMatrix::getNumRows(kxMatrix* self) { return self->rows; }

kxInt32 kxMatrix::getNumCols(kxMatrix* self) { return self->cols; }

double* kxMatrix::getData(kxMatrix* self) {
  return self->data ? static_cast<double*>(kxArray_getData(self->data)) : nullptr;
}
