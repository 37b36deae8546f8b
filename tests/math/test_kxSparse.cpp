/*
 * Tests the block sparse matrix of 3x3 blocks, the sparse vector of 3-vectors and the entry array
 * used by matrix rows. A matrix is sized by init to n block rows and columns and stores blocks by
 * (row, column). It combines with vectors through vecMul and filter, and vectors have element-wise
 * arithmetic. Each test checks results and the refusals for bad sizes, null operands, aliasing and
 * out-of-range indices.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "kxTestMemoryStream.h"
#include "kxTestTempTree.h"
#include "kxM3.h"
#include "kxMathTestUtil.h"

namespace {

using SparseMatrix = kxTestOwned<kxSparseMatrix3>;
using SparseVector = kxTestOwned<kxSparseVector3>;

// Distinct values 1..9 in row-major order, so a misplaced element shows.
const kxMatrix3 full = {{1, 2, 3, 4, 5, 6, 7, 8, 9}};

// Byte comparison, so -0.0 and 0.0 differ, which ReciprocalTable relies on; a null pointer never
// matches.
bool sameBlock(const kxMatrix3* a, const kxMatrix3& b) { return a && std::memcmp(a, &b, sizeof b) == 0; }

// Reads the whole file; a missing file yields an empty string.
std::string sparseReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(Matrix3Array, EntriesSerializeAsEightyReversedBytes) {
  kxTestOwned<kxMatrix3Array> row;
  // An entry holds a block, the column 5 and a trailing 0.
  const kxMatrix3Entry entry = {full, 5, 0};
  kxArray_pushBack(row, &entry);
  // Identical entries compare 0, and entries differing only in column do not, so the column is
  // part of the comparison.
  EXPECT_EQ(kxMatrix3Array_compare_func(&entry, &entry), 0);
  kxMatrix3Entry other = entry;
  other.column = 6;
  EXPECT_NE(kxMatrix3Array_compare_func(&entry, &other), 0);
  kxTestMemoryStream mem;
  ASSERT_TRUE(kxBaseClass_writeObject(row, mem.stream));
  auto bytes = mem.data();
  const std::vector<kxUInt8> head = {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 5, 0x40, 0x22};  // count, filler, column, 9.0
  // The search may match anywhere, so any header written before the array does not affect the
  // check.
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), head.begin(), head.end()), bytes.end());
  kxTestOwned<kxMatrix3Array> back;
  // Rewind before reading the object back.
  kxBaseStream_goToBegin(mem.stream);
  ASSERT_TRUE(kxBaseClass_readObject(back, mem.stream));
  ASSERT_EQ(back->count, 1);
  EXPECT_EQ(kxMatrix3Array_compare_func(kxArray_getAt(back, 0), &entry), 0);
}

TEST(SparseMatrix3, StoresLooksUpAndCounts) {
  SparseMatrix m;
  // size is -1 until init, and then n*n blocks: 6 gives 36.
  EXPECT_EQ(m->size, -1);
  ASSERT_TRUE(kxSparseMatrix3_init(m, 6));
  EXPECT_EQ(m->size, 36);
  EXPECT_EQ(kxSparseMatrix3_getRowCol(m, 2, 5), nullptr);
  ASSERT_NE(kxSparseMatrix3_setRowCol(m, &full, 2, 5), nullptr);
  EXPECT_TRUE(sameBlock(kxSparseMatrix3_getRowCol(m, 2, 5), full));
  const kxMatrix3 second = kxTestScaled(2);
  // Setting an occupied cell replaces its block, so count stays 1.
  kxSparseMatrix3_setRowCol(m, &second, 2, 5);
  EXPECT_EQ(m->count, 1);
  EXPECT_TRUE(sameBlock(kxSparseMatrix3_getRowCol(m, 2, 5), second));
  // Valid indices are 0..n-1: row 6, column -1 and a null block are refused with null.
  EXPECT_EQ(kxSparseMatrix3_setRowCol(m, &full, 6, 0), nullptr);
  EXPECT_EQ(kxSparseMatrix3_setRowCol(m, &full, 0, -1), nullptr);
  EXPECT_EQ(kxSparseMatrix3_setRowCol(m, nullptr, 0, 0), nullptr);
  EXPECT_EQ(kxSparseMatrix3_getRowCol(m, -1, 0), nullptr);
  // A failed init leaves the stored blocks in place.
  EXPECT_FALSE(kxSparseMatrix3_init(m, -1));
  EXPECT_EQ(m->count, 1);
}

TEST(SparseMatrix3, IdentityZeroAndElementUpdates) {
  SparseMatrix m;
  kxSparseMatrix3_init(m, 3);
  kxSparseMatrix3_setRowCol(m, &full, 0, 1);
  kxSparseMatrix3_identity(m);
  EXPECT_EQ(m->count, 4);
  EXPECT_TRUE(sameBlock(kxSparseMatrix3_getRowCol(m, 0, 1), full));
  EXPECT_TRUE(sameBlock(kxSparseMatrix3_getRowCol(m, 2, 2), m3_identy));
  kxMatrix3 neg = full;
  kxM3_scale(&neg, -1);
  // Subtracting into an empty cell creates -full, a fifth block.
  EXPECT_TRUE(sameBlock(kxSparseMatrix3_subElement(m, &full, 1, 0), neg));
  EXPECT_EQ(m->count, 5);
  kxMatrix3 twice = full;
  kxM3_scale(&twice, 2);
  EXPECT_TRUE(sameBlock(kxSparseMatrix3_addElement(m, &full, 0, 1), twice));
  kxSparseMatrix3_addElement(m, &full, 2, 0);
  EXPECT_EQ(m->count, 6);
  // zero keeps all 6 blocks and clears their values, while empty removes them.
  kxSparseMatrix3_zero(m);
  EXPECT_EQ(m->count, 6);
  EXPECT_TRUE(sameBlock(kxSparseMatrix3_getRowCol(m, 1, 0), kxMatrix3{}));
  kxSparseMatrix3_empty(m);
  EXPECT_EQ(m->count, 0);
  EXPECT_EQ(kxSparseMatrix3_getRowCol(m, 1, 0), nullptr);
}

// Entries become 1/x (-4 to -0.25, 2e-16 to 5e15). Entries of magnitude 1e-16 or less, including 0
// and -0.0 with its sign, come back unchanged.
TEST(SparseMatrix3, ReciprocalTable) {
  SparseMatrix m;
  kxSparseMatrix3_init(m, 1);
  const kxMatrix3 block = {{-4, 2e-16, 0, 1e-16, -1e-16, 2, 0.5, 1, -0.0}};
  kxSparseMatrix3_setRowCol(m, &block, 0, 0);
  kxSparseMatrix3_reciprocal(m);
  const kxMatrix3 expected = {{-0.25, 5e15, 0, 1e-16, -1e-16, 0.5, 2, 1, -0.0}};
  EXPECT_TRUE(sameBlock(kxSparseMatrix3_getRowCol(m, 0, 0), expected));
}

// An empty matrix still writes zeros into out, wiping the 5s.
TEST(SparseMatrix3, VecMulUsesColumnProducts) {
  SparseMatrix m;
  kxSparseMatrix3_init(m, 2);
  SparseVector x, out;
  kxTestFill(x, {{1, 0, 0}, {0, 1, 0}});
  kxTestFill(out, {{5, 5, 5}, {5, 5, 5}});
  ASSERT_TRUE(kxSparseMatrix3_vecMul(m, x, out));
  kxVector3 r = kxTestAt(out, 1);
  EXPECT_EQ(r.x + r.y + r.z, 0);
  kxSparseMatrix3_setRowCol(m, &full, 0, 0);
  kxSparseMatrix3_setRowCol(m, &full, 0, 1);
  // x0 = e_x and x1 = e_y, so out[0] = full*x0 + full*x1 = column 0 + column 1 = (1+2, 4+5, 7+8).
  kxSparseMatrix3_vecMul(m, x, out);
  r = kxTestAt(out, 0);
  EXPECT_EQ(r.x, 1 + 2);
  EXPECT_EQ(r.y, 4 + 5);
  EXPECT_EQ(r.z, 7 + 8);
  // Refused when the output is the input, when x is shorter than n, or when out is null.
  EXPECT_FALSE(kxSparseMatrix3_vecMul(m, x, x));
  SparseVector shortV;
  kxTestFill(shortV, {{1, 1, 1}});
  EXPECT_FALSE(kxSparseMatrix3_vecMul(m, shortV, out));
  EXPECT_FALSE(kxSparseMatrix3_vecMul(m, x, nullptr));
}

TEST(SparseMatrix3, AddSubCopyKeepRowsOfBoth) {
  SparseMatrix a, b, sum, diff, copy;
  kxSparseMatrix3_init(a, 3);
  kxSparseMatrix3_init(b, 3);
  kxSparseMatrix3_setRowCol(a, &full, 0, 0);
  kxSparseMatrix3_setRowCol(b, &m3_identy, 0, 0);
  kxSparseMatrix3_setRowCol(b, &full, 1, 2);
  ASSERT_TRUE(kxSparseMatrix3_add(sum, a, b));
  EXPECT_EQ(sum->count, 2);
  EXPECT_EQ(kxSparseMatrix3_getRowCol(sum, 0, 0)->m[0], 2);
  EXPECT_TRUE(sameBlock(kxSparseMatrix3_getRowCol(sum, 1, 2), full));
  ASSERT_TRUE(kxSparseMatrix3_sub(diff, a, b));
  // diff(1,2) = -full, so m[8] = -9; diff(0,0) = full - I, so m[4] = 5 - 1 = 4.
  EXPECT_EQ(kxSparseMatrix3_getRowCol(diff, 1, 2)->m[8], -9);
  EXPECT_EQ(kxSparseMatrix3_getRowCol(diff, 0, 0)->m[4], 4);
  ASSERT_TRUE(kxSparseMatrix3_copy(copy, a));
  EXPECT_EQ(copy->count, a->count);
  EXPECT_EQ(kxSparseMatrix3_getRowCol(copy, 2, 2), nullptr);
  // The copy has the same blocks in storage of its own.
  EXPECT_NE(kxSparseMatrix3_getRowCol(copy, 0, 0), kxSparseMatrix3_getRowCol(a, 0, 0));
  // Refused when the output is an operand, when an operand is null, or when sizes differ; sum
  // keeps its two blocks.
  EXPECT_FALSE(kxSparseMatrix3_add(a, a, b));
  EXPECT_FALSE(kxSparseMatrix3_sub(sum, a, nullptr));
  EXPECT_FALSE(kxSparseMatrix3_copy(sum, nullptr));
  SparseMatrix small;
  kxSparseMatrix3_init(small, 1);
  EXPECT_FALSE(kxSparseMatrix3_add(sum, a, small));
  EXPECT_EQ(sum->count, 2);
}

// The clone copies n and the blocks; writing to its block leaves the original's m[0] at 1.
TEST(SparseMatrix3, CloneSharesNothing) {
  SparseMatrix m;
  kxSparseMatrix3_init(m, 2);
  kxSparseMatrix3_setRowCol(m, &full, 1, 0);
  kxSparseMatrix3* c = kxSparseMatrix3_newop();
  ASSERT_EQ(kxBaseClass_clone(m, c), c);
  EXPECT_EQ(c->count, 1);
  EXPECT_EQ(c->n, 2);
  kxMatrix3* stored = kxSparseMatrix3_getRowCol(c, 1, 0);
  ASSERT_TRUE(sameBlock(stored, full));
  stored->m[0] = 42;
  EXPECT_EQ(kxSparseMatrix3_getRowCol(m, 1, 0)->m[0], 1);
  kxOOP_release(c);
}

TEST(SparseMatrix3, PrintWritesTheDump) {
  SparseMatrix m;
  kxSparseMatrix3_init(m, 2);
  kxSparseMatrix3_setRowCol(m, &full, 1, 0);
  kxSparseMatrix3_setRowCol(m, &m3_identy, 1, 1);
  const kxTestTempTree tree;
  const std::string path = tree.path("dump.txt");
  { std::ofstream(path) << "old content that must go away\n"; }
  EXPECT_EQ(kxSparseMatrix3_print(m, "A", path.c_str()), 1);
  // Layout: the name, "n, n", then for each block "row, col" and its three rows; the old file
  // contents are replaced.
  EXPECT_EQ(sparseReadFile(path), "A\n2, 2\n1, 0\n1,2,3\n4,5,6\n7,8,9\n1, 1\n1,0,0\n0,1,0\n0,0,1\n");
  EXPECT_EQ(kxSparseMatrix3_printLayout(m, "L", path.c_str()), 1);
  // One line per row, "row: columns"; row 0 has no blocks and gets no line.
  EXPECT_EQ(sparseReadFile(path), "L\n2, 2\n1: 0 1\n");
  // An unwritable path or a null path returns 0.
  EXPECT_EQ(kxSparseMatrix3_print(m, "A", "/nonexistent-dir/x/a.txt"), 0);
  EXPECT_EQ(kxSparseMatrix3_printLayout(m, "A", nullptr), 0);
}

TEST(SparseVector3, InitAndElementAccess) {
  SparseVector v;
  ASSERT_TRUE(kxSparseVector3_init(v, 4));
  EXPECT_EQ(v->count, 4);
  const kxVector3 e = {1, 2, 3};
  kxSparseVector3_setElement(v, 3, &e);
  void* storage = v->data;
  // Re-init with the same size keeps the storage but zeroes it, so element 3 is 0 again.
  ASSERT_TRUE(kxSparseVector3_init(v, 4));
  EXPECT_EQ(v->data, storage);
  EXPECT_EQ(kxTestAt(v, 3).x, 0);
  // Indices outside 0..count-1 are ignored on set, and on get out stays (7,7,7).
  kxSparseVector3_setElement(v, 4, &e);
  kxSparseVector3_setElement(v, -1, &e);
  kxVector3 out = {7, 7, 7};
  kxSparseVector3_getElement(v, 9, &out);
  EXPECT_EQ(out.x, 7);
  EXPECT_FALSE(kxSparseVector3_init(v, -2));
  EXPECT_EQ(kxSparseVector3_print(v), 0);
}

TEST(SparseVector3, ArithmeticTable) {
  SparseVector a, b, out;
  kxTestFill(a, {{1, 2, 3}, {-1, 0, 2}, {4, 4, 4}});
  kxTestFill(b, {{4, 5, 6}, {2, 2, 2}, {0.5, 1, 2}});
  kxSparseVector3_init(out, 3);
  struct Case {
    const char* name;
    void (*run)(kxSparseVector3*, kxSparseVector3*, kxSparseVector3*);
    kxVector3 first;
  };
  // Expected first elements, with b0 = (4,5,6): addScaled is a + 2b = (9,12,15), subScaled is a -
  // 2b = (-7,-8,-9), and scale ignores the third operand.
  const Case cases[] = {
      {"add",
       [](kxSparseVector3* o, kxSparseVector3* x, kxSparseVector3* y) { kxSparseVector3_add(o, x, y); },
       {5, 7, 9}},
      {"sub",
       [](kxSparseVector3* o, kxSparseVector3* x, kxSparseVector3* y) { kxSparseVector3_sub(o, x, y); },
       {-3, -3, -3}},
      {"mul",
       [](kxSparseVector3* o, kxSparseVector3* x, kxSparseVector3* y) { kxSparseVector3_mul(o, x, y); },
       {4, 10, 18}},
      {"addScaled",
       [](kxSparseVector3* o, kxSparseVector3* x, kxSparseVector3* y) { kxSparseVector3_addScaled(o, x, y, 2); },
       {9, 12, 15}},
      {"subScaled",
       [](kxSparseVector3* o, kxSparseVector3* x, kxSparseVector3* y) { kxSparseVector3_subScaled(o, x, y, 2); },
       {-7, -8, -9}},
      {"scale",
       [](kxSparseVector3* o, kxSparseVector3* x, kxSparseVector3*) { kxSparseVector3_scale(o, x, -1); },
       {-1, -2, -3}},
      {"copy", [](kxSparseVector3* o, kxSparseVector3* x, kxSparseVector3*) { kxSparseVector3_copy(o, x); }, {1, 2, 3}},
  };
  // Every case overwrites element 0 of out, so order does not matter.
  for (const Case& c : cases) {
    c.run(out, a, b);
    kxVector3 r = kxTestAt(out, 0);
    EXPECT_EQ(r.x, c.first.x) << c.name;
    EXPECT_EQ(r.y, c.first.y) << c.name;
    EXPECT_EQ(r.z, c.first.z) << c.name;
  }
  kxSparseVector3_mul(out, a, b);
  // a2.z*b2.z = 4*2 = 8.
  EXPECT_EQ(kxTestAt(out, 2).z, 8);
  // (4+10+18) + (-2+0+4) + (2+4+8) = 32 + 2 + 14.
  EXPECT_EQ(kxSparseVector3_dot(a, b), 32 + 2 + 14);
  SparseVector empty;
  EXPECT_EQ(kxSparseVector3_dot(empty, a), 0.0);
}

TEST(SparseVector3, ShorterOperandsChangeNothing) {
  SparseVector a, shortV, out;
  kxTestFill(a, {{1, 1, 1}, {2, 2, 2}});
  kxTestFill(shortV, {{5, 5, 5}});
  kxTestFill(out, {{9, 9, 9}, {9, 9, 9}});
  // A shorter operand or a null input leaves out at 9, and dot returns 0.
  kxSparseVector3_add(out, a, shortV);
  kxSparseVector3_copy(out, shortV);
  kxSparseVector3_scale(out, nullptr, 2);
  EXPECT_EQ(kxTestAt(out, 1).x, 9);
  EXPECT_EQ(kxSparseVector3_dot(a, shortV), 0.0);
  EXPECT_EQ(kxSparseVector3_dot(a, nullptr), 0.0);
  // filter with a null matrix, or into a shorter vector, changes nothing.
  kxSparseVector3_filter(a, nullptr, out);
  kxSparseVector3_filter(a, nullptr, shortV);
  EXPECT_EQ(kxTestAt(out, 0).x, 9);
}

TEST(SparseVector3, FilterInPlaceMatchesSeparateOutput) {
  SparseMatrix s;
  kxSparseMatrix3_init(s, 2);
  kxSparseMatrix3_setRowCol(s, &full, 0, 0);
  const kxMatrix3 zero = {};
  kxSparseMatrix3_setRowCol(s, &zero, 1, 1);
  SparseVector v, out;
  kxTestFill(v, {{1, 1, 1}, {3, 3, 3}});
  kxSparseVector3_init(out, 2);
  // Each element is multiplied by its diagonal block: full*(1,1,1) gives the row sums (6,15,24),
  // and the zero block at (1,1) clears element 1. Filtering in place gives the same bytes as a
  // separate output.
  kxSparseVector3_filter(v, s, out);
  kxSparseVector3_filter(v, s, v);
  kxVector3 a = kxTestAt(v, 0), b = kxTestAt(out, 0);
  EXPECT_EQ(a.x, 6);
  EXPECT_EQ(a.y, 15);
  EXPECT_EQ(a.z, 24);
  EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
  EXPECT_EQ(kxTestAt(v, 1).x, 0);
}
