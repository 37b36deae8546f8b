/*
 * Tests the double vector kxVector, the typed arrays of 2D and 3D vectors and lines, and their
 * object stream form, then registration of the math module's classes. newVector constructs any
 * class through kxClassEngine, vectorOf fills a kxVector by pushing values, and bigEndian reverses
 * a value's host byte order for comparison with stream bytes. The last test is skipped when it
 * runs in a fresh process, because freeing the module removes its classes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "kxTestFreshProcess.h"
#include "kxTestMemoryStream.h"
#include "kxVector.h"
#include "kxVectorArrays.h"
#include "kxmath.h"

namespace {

template <class C>
C* newVector() {
  return kxClassEngine<C>::construct(nullptr, true);
}

kxVector* vectorOf(std::initializer_list<double> values) {
  kxVector* v = newVector<kxVector>();
  for (double x : values) kxArray_pushBack(v, &x);
  return v;
}

template <class T>
std::vector<kxUInt8> bigEndian(T value) {
  std::vector<kxUInt8> out(sizeof value);
  std::memcpy(out.data(), &value, sizeof value);
  // Reversing host order gives big-endian bytes on a little-endian host.
  return {out.rbegin(), out.rend()};
}

// Every class that kxmathClassInit must register and kxmathClassFree must remove.
const char* const moduleNames[] = {
    "kxMatrix",        "kxRK2Ode",    "kxMPCG",      "kxVector2Array",  "kxVector2Arrays", "kxVector3Array",
    "kxVector3Arrays", "kxLineArray", "kxVerletOde", "kxEulerOde",      "kxRK4Ode",        "kxSparseVector3",
    "kxImplicitOde",   "kxOde",       "kxVector",    "kxSparseMatrix3", "kxMatrix3Array",
};

}  // namespace

TEST(Vector, InitZeroesAndResizes) {
  kxVector* v = vectorOf({4, 5, 6});
  // init resizes to 3 and clears the old 4, 5 and 6 to 0; 0 empties the vector and a negative size
  // is refused.
  EXPECT_TRUE(kxVector_init(v, 3));
  for (kxInt32 i = 0; i < 3; ++i) EXPECT_EQ(kxVector_get(v, i), 0.0);
  EXPECT_TRUE(kxVector_init(v, 0));
  EXPECT_EQ(v->count, 0);
  EXPECT_FALSE(kxVector_init(v, -1));
  kxOOP_release(v);
}

TEST(Vector, ArithmeticTable) {
  struct Case {
    std::initializer_list<double> values;
    double maxAbs, length;
  };
  const Case cases[] = {
      {{-7, 3, 5}, 7, std::sqrt(83.0)}, {{0, -0.0}, 0, 0}, {{}, 0, 0}, {{3, 4}, 4, 5}, {{NAN, -2}, 2, NAN},
  };
  for (const Case& c : cases) {
    kxVector* v = vectorOf(c.values);
    EXPECT_EQ(kxVector_maxAbs(v), c.maxAbs);
    if (std::isnan(c.length)) {
      EXPECT_TRUE(std::isnan(kxVector_length(v)));
    } else {
      EXPECT_DOUBLE_EQ(kxVector_length(v), c.length);
    }
    kxOOP_release(v);
  }
}

TEST(Vector, DotUsesThisCountAndRefusesShorterOther) {
  kxVector* two = vectorOf({1, 2});
  kxVector* three = vectorOf({3, 4, 5});
  // The dot runs over the first vector's count: 1*3 + 2*4 = 11. A shorter or null second vector
  // gives 0.
  EXPECT_EQ(kxVector_dot(two, three), 11);
  EXPECT_EQ(kxVector_dot(three, two), 0);
  EXPECT_EQ(kxVector_dot(two, nullptr), 0);
  kxVector_scale(three, 2);
  EXPECT_EQ(kxVector_get(three, 2), 10);
  // Out-of-range set is ignored and out-of-range get returns 0.
  kxVector_set(three, 5, 1.0);
  kxVector_set(three, -1, 1.0);
  EXPECT_EQ(kxVector_get(three, 5), 0.0);
  kxVector_zero(three);
  EXPECT_EQ(kxVector_maxAbs(three), 0);
  kxOOP_release(two);
  kxOOP_release(three);
}

TEST(VectorArrays, DescriptorsAndCompare) {
  kxVector2Array* a = newVector<kxVector2Array>();
  // Element sizes: two doubles for a 2D vector, six for a line (48 bytes). Arrays of arrays store
  // whole array objects and have an element constructor.
  EXPECT_EQ(a->elementSize, 16);
  kxVector2 p = {1, 2}, q = {1, 3};
  EXPECT_EQ(kxVector2Array_compare_func(&p, &p), 0);
  EXPECT_NE(kxVector2Array_compare_func(&p, &q), 0);
  // The comparison is antisymmetric: swapping the operands negates it.
  EXPECT_EQ(kxVector2Array_compare_func(&p, &q), -kxVector2Array_compare_func(&q, &p));
  kxVector3Arrays* arrays = newVector<kxVector3Arrays>();
  EXPECT_EQ(arrays->elementSize, static_cast<kxInt32>(sizeof(kxVector3Array)));
  EXPECT_NE(arrays->elementConstructor, nullptr);
  kxLineArray* lines = newVector<kxLineArray>();
  EXPECT_EQ(lines->elementSize, 48);
  kxOOP_release(lines);
  kxOOP_release(arrays);
  kxOOP_release(a);
}

TEST(VectorArrays, ArraysOfArraysCompareByEquality) {
  kxVector2Array* x = newVector<kxVector2Array>();
  kxVector2Array* y = newVector<kxVector2Array>();
  kxVector2 p = {1, 2};
  kxArray_pushBack(x, &p);
  kxArray_pushBack(y, &p);
  // Arrays compare equal by content; one extra element makes them differ, and findIndex finds x
  // but not y.
  EXPECT_EQ(kxVector2Arrays_compare_func(x, y), 0);
  p.y = 5;
  kxArray_pushBack(y, &p);
  EXPECT_NE(kxVector2Arrays_compare_func(x, y), 0);
  kxVector2Arrays* outer = newVector<kxVector2Arrays>();
  kxArray_pushBack(outer, x);
  EXPECT_EQ(kxArray_findIndex(outer, x), 0);
  EXPECT_EQ(kxArray_findIndex(outer, y), -1);
  kxOOP_release(outer);
  kxOOP_release(x);
  kxOOP_release(y);
}

TEST(VectorArrays, ConversionsAndTransforms) {
  kxVector2Array* flat = newVector<kxVector2Array>();
  kxVector3Array* space = newVector<kxVector3Array>();
  kxVector3 stale = {9, 9, 9};
  kxArray_pushBack(space, &stale);
  // Conversion clears the destination first, so an empty source removes the stale element.
  kxV3_fromVec2Array(space, flat);
  EXPECT_EQ(space->count, 0);
  kxVector2 p = {2, 1};
  kxArray_pushBack(flat, &p);
  // (2,1) becomes (2,1,0), and converting back after y = 7 gives (2,7).
  kxV3_fromVec2Array(space, flat);
  auto* s = static_cast<kxVector3*>(kxArray_getAt(space, 0));
  EXPECT_EQ(s->x, 2);
  EXPECT_EQ(s->z, 0);
  s->y = 7;
  kxV2_fromVec3Array(flat, space);
  EXPECT_EQ(static_cast<kxVector2*>(kxArray_getAt(flat, 0))->y, 7);
  // The translation gives (1,1), the rotation centre, so a 90 degree turn leaves it there.
  kxV2_translateMul(flat, -1, -6);
  const kxVector2 center = {1, 1};
  kxV2_rotateMul(flat, &center, M_PI / 2);
  auto* r = static_cast<kxVector2*>(kxArray_getAt(flat, 0));
  EXPECT_NEAR(r->x, 1, 1e-15);
  EXPECT_NEAR(r->y, 1, 1e-15);
  kxVector2 q = {2, 1};
  kxArray_setAt(flat, &q, 0);
  // (2,1) is offset (1,0) from the centre; turned 90 degrees it becomes (0,1), so the point is
  // (1,2). r was taken before setAt and still reads element 0.
  kxV2_rotateMul(flat, &center, M_PI / 2);
  EXPECT_NEAR(r->x, 1, 1e-15);
  EXPECT_NEAR(r->y, 2, 1e-15);
  // Null arrays are accepted and nothing happens.
  kxV2_rotateMul(nullptr, &center, 1.0);
  kxV3_fromVec2Array(space, nullptr);
  kxOOP_release(flat);
  kxOOP_release(space);
}

TEST(VectorArrays, ObjectStreamCarriesBigEndianElements) {
  kxVector3Array* a = newVector<kxVector3Array>();
  kxVector3 v = {1, 2, 3};
  kxArray_pushBack(a, &v);
  kxTestMemoryStream mem;
  ASSERT_TRUE(kxBaseClass_writeObject(a, mem.stream));
  // Expected: the count as a big-endian int32, then the components from z down to x, each as a
  // big-endian double.
  std::vector<kxUInt8> expected = bigEndian<kxInt32>(1);
  for (double d : {3.0, 2.0, 1.0}) {
    auto b = bigEndian(d);
    expected.insert(expected.end(), b.begin(), b.end());
  }
  auto bytes = mem.data();
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), expected.begin(), expected.end()), bytes.end());
  kxVector3Array* back = newVector<kxVector3Array>();
  kxBaseStream_goToBegin(mem.stream);
  ASSERT_TRUE(kxBaseClass_readObject(back, mem.stream));
  EXPECT_TRUE(kxBaseClass_isEqual(a, back));
  kxOOP_release(back);
  kxOOP_release(a);
}

TEST(MathModule, RegistersEveryClassOnceAndFreesThem) {
  if (kxTest_ranInFreshProcess()) return;  // the module's classes go for good
  kxmathClassInit();
  // The first init registers every listed class, with the inheritance links checked next.
  for (const char* name : moduleNames) EXPECT_TRUE(kxOOP_isClassRegistered(name)) << name;
  EXPECT_TRUE(kxOOP_isClassOf("kxSparseVector3", "kxVector3Array"));
  EXPECT_TRUE(kxOOP_isClassOf("kxRK4Ode", "kxEulerOde"));
  EXPECT_TRUE(kxOOP_isClassOf("kxVector", "kxFloatArray"));
  kxInt32 count = kxOOP_getClassesCount();
  // A second init adds no classes.
  kxmathClassInit();
  EXPECT_EQ(kxOOP_getClassesCount(), count);
  kxBaseClass* ode = kxOOP_newFromName("kxRK4Ode");
  ASSERT_NE(ode, nullptr);
  kxOOP_release(ode);
  // After kxmathClassFree, none of the names is registered.
  EXPECT_TRUE(kxmathMain());
  kxmathClassFree();
  for (const char* name : moduleNames) EXPECT_FALSE(kxOOP_isClassRegistered(name)) << name;
}
