/*
 * Tests kxMatrix, a dense matrix with a row count, a column count and a storage order. Covered are
 * its text dump (a title line, a "rows, cols" line, then one comma-separated line per row),
 * element access in both storage orders, resizing, multiplying a kxVector, transposing, and
 * cloning. Each test builds its objects with the ctor plus setSize or init, and releases them with
 * kxOOP_release.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "kxMatrix.h"
#include "kxTestTempTree.h"
#include "kxVector.h"

namespace {

kxMatrix* makeMatrix(kxInt32 rows, kxInt32 cols) {
  kxMatrix* m = kxMatrix_ctor(nullptr, true);
  kxMatrix_setSize(m, rows, cols);
  return m;
}

kxVector* makeVector(kxInt32 n, double fill) {
  kxVector* v = kxVector_ctor(nullptr, true);
  kxVector_init(v, n);
  for (kxInt32 i = 0; i < n; ++i) kxVector_set(v, i, fill);
  return v;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(Matrix, NewMatrixPrintsTitleAndEmptySize) {
  kxMatrix* m = kxMatrix_ctor(nullptr, true);
  const kxTestTempTree tree;
  const std::string path = tree.path("empty.txt");
  ASSERT_TRUE(kxMatrix_print(m, "T", path.c_str()));
  EXPECT_EQ(readFile(path), "T\n0, 0\n");
  // The print returns false when the file cannot be opened.
  EXPECT_FALSE(kxMatrix_print(m, "T", "/nonexistent-dir/x/m.txt"));
  kxOOP_release(m);
}

TEST(Matrix, PrintsIdentity) {
  kxMatrix* m = makeMatrix(2, 2);
  kxMatrix_setRowCol(m, 0, 0, 1);
  kxMatrix_setRowCol(m, 1, 1, 1);
  const kxTestTempTree tree;
  const std::string path = tree.path("identity.txt");
  ASSERT_TRUE(kxMatrix_print(m, "T", path.c_str()));
  EXPECT_EQ(readFile(path), "T\n2, 2\n1,0\n0,1\n");
  kxOOP_release(m);
}

TEST(Matrix, StorageOrderTable) {
  struct Case {
    kxInt32 type, index;
  };
  // In a 2x3 matrix, element (1,0) lands at index 1 with type 0, which is column order (1 + 0·2),
  // and at index 3 with type 1, which is row order (1·3 + 0). getRowCol gives the same value
  // either way.
  for (Case c : {Case{0, 1}, Case{1, 3}}) {
    kxMatrix* m = makeMatrix(2, 3);
    kxMatrix_setStorageType(m, c.type);
    kxMatrix_setRowCol(m, 1, 0, 5);
    EXPECT_EQ(kxMatrix_getData(m)[c.index], 5) << c.type;
    EXPECT_EQ(kxMatrix_getRowCol(m, 1, 0), 5);
    kxOOP_release(m);
  }
}

TEST(Matrix, SetSizeClearsAndRefusesBadSizes) {
  kxMatrix* m = makeMatrix(2, 3);
  kxMatrix_setRowCol(m, 1, 2, 4);
  // Resizing to the same shape still clears every element to zero.
  EXPECT_TRUE(kxMatrix_setSize(m, 2, 3));
  for (kxInt32 k = 0; k < 6; ++k) EXPECT_EQ(kxMatrix_getData(m)[k], 0);
  EXPECT_EQ(kxMatrix_getNumRows(m), 2);
  EXPECT_EQ(kxMatrix_getNumCols(m), 3);
  EXPECT_FALSE(kxMatrix_setSize(m, -1, 3));
  // A negative size or one of 2^40 elements is refused, and the old shape stays.
  EXPECT_FALSE(kxMatrix_setSize(m, 1 << 20, 1 << 20));
  EXPECT_EQ(kxMatrix_getNumRows(m), 2);
  // Writes outside the shape are ignored, and a read outside the shape returns 0.
  kxMatrix_setRowCol(m, 2, 0, 1);
  kxMatrix_setRowCol(m, 0, -1, 1);
  EXPECT_EQ(kxMatrix_getRowCol(m, 5, 5), 0.0);
  kxOOP_release(m);
}

TEST(Matrix, VecMulAndTranspose) {
  kxMatrix* m = makeMatrix(2, 2);
  kxMatrix_setRowCol(m, 0, 0, 1);
  kxMatrix_setRowCol(m, 0, 1, 2);
  kxMatrix_setRowCol(m, 1, 0, 3);
  kxMatrix_setRowCol(m, 1, 1, 4);
  kxVector* v = makeVector(2, 1);
  kxVector* out = makeVector(2, 99);
  // [[1,2],[3,4]]·(1,1) = (3,7), which replaces the 99s in out.
  ASSERT_TRUE(kxMatrix_vecMul(m, v, out));
  EXPECT_EQ(kxVector_get(out, 0), 3);
  EXPECT_EQ(kxVector_get(out, 1), 7);
  // The input and the output must be different vectors, and the vector length must match the
  // column count.
  EXPECT_FALSE(kxMatrix_vecMul(m, v, v));
  kxVector* shortV = makeVector(1, 1);
  EXPECT_FALSE(kxMatrix_vecMul(m, shortV, out));
  kxMatrix* src = makeMatrix(2, 3);
  for (kxInt32 i = 0; i < 2; ++i) {
    for (kxInt32 j = 0; j < 3; ++j) kxMatrix_setRowCol(src, i, j, 10 * i + j);
  }
  kxMatrix* dst = makeMatrix(3, 2);
  kxMatrix_setStorageType(dst, 1);
  // The destination must be 3x2 to hold the transpose of a 2x3 source; here it is in row order,
  // while the source uses the default order.
  ASSERT_TRUE(kxMatrix_transpose(dst, src));
  for (kxInt32 i = 0; i < 2; ++i) {
    for (kxInt32 j = 0; j < 3; ++j) EXPECT_EQ(kxMatrix_getRowCol(dst, j, i), 10 * i + j);
  }
  EXPECT_FALSE(kxMatrix_transpose(m, src));
  // Transposing in place is refused.
  EXPECT_FALSE(kxMatrix_transpose(m, m));
  for (kxBaseClass* o :
       {static_cast<kxBaseClass*>(m), static_cast<kxBaseClass*>(v), static_cast<kxBaseClass*>(out),
        static_cast<kxBaseClass*>(shortV), static_cast<kxBaseClass*>(src), static_cast<kxBaseClass*>(dst)}) {
    kxOOP_release(o);
  }
}

TEST(Matrix, CloneKeepsItsOwnData) {
  kxMatrix* m = makeMatrix(2, 2);
  kxMatrix_setRowCol(m, 0, 1, 3);
  kxMatrix* copy = kxMatrix_ctor(nullptr, false);
  ASSERT_NE(kxBaseClass_clone(m, copy), nullptr);
  EXPECT_EQ(kxMatrix_getRowCol(copy, 0, 1), 3);
  kxMatrix_setRowCol(copy, 0, 1, 8);
  EXPECT_EQ(kxMatrix_getRowCol(m, 0, 1), 3);
  // The clone holds its own data array, so changing the copy leaves the original at 3.
  EXPECT_NE(copy->data, m->data);
  kxOOP_release(copy);
  kxOOP_release(m);
}
