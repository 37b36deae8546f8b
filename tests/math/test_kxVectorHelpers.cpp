/*
 * Tests the free helper functions on plain 2D and 3D vectors and 3x3 matrices: arithmetic,
 * normalisation, projection, direction frames, operations over runs of vectors, the binary stream
 * form and the comma-separated text form. Most tests are tables of inputs and expected outputs,
 * and many also check that zero-length, degenerate or null input leaves the result zero or
 * unchanged. expectHelperVec with the default eps of 0 demands exact equality, and sameBits
 * compares raw bits so -0.0 and 0.0 differ.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "kxTestMemoryStream.h"
#include "kxLine.h"
#include "kxM3.h"
#include "kxPlane.h"
#include "kxString.h"
#include "kxV2.h"
#include "kxV3.h"

namespace {

void expectHelperVec(const kxVector3& v, double x, double y, double z, double eps = 0.0) {
  EXPECT_NEAR(v.x, x, eps);
  EXPECT_NEAR(v.y, y, eps);
  EXPECT_NEAR(v.z, z, eps);
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct BinaryCase {
  const char* name;
  void (*op)(kxVector3*, const kxVector3*, const kxVector3*);
  kxVector3 a, b, expected;
};

}  // namespace

TEST(VectorHelpers, TwoDimensionalFamily) {
  kxVector2 a, b, out;
  kxV2_set(&a, 1, 1);
  kxV2_set(&b, 3, 5);
  // The 2D sub returns b - a: (3-1, 5-1) = (2,4).
  kxV2_sub(&out, &a, &b);
  EXPECT_EQ(out.x, 2);
  EXPECT_EQ(out.y, 4);
  kxV2_add(&out, &a, &b);
  EXPECT_EQ(out.x, 4);
  EXPECT_EQ(out.y, 6);
  EXPECT_EQ(kxV2_dot(&a, &b), 8);
  // Dot is 3 + 5 = 8; cross is 1*5 - 1*3 = 2.
  EXPECT_EQ(kxV2_cross(&a, &b), 2);
  kxVector2 ex = {1, 0}, ey = {0, 1};
  // The angle is signed: x to y is +pi/2, and y to x is -pi/2.
  EXPECT_DOUBLE_EQ(kxV2_fullAngle(&ex, &ey), M_PI / 2);
  EXPECT_DOUBLE_EQ(kxV2_fullAngle(&ey, &ex), -M_PI / 2);
}

TEST(VectorHelpers, BinaryOperationsTable) {
  // Here sub is a - b and delta is b - a. getNorm is the unit vector from a to b, (0,0,2) becoming
  // (0,0,1), and zero when a equals b.
  const BinaryCase cases[] = {
      {"add", kxV3_add, {1, 2, 3}, {4, 5, 6}, {5, 7, 9}},
      {"sub", kxV3_sub, {3, 5, 7}, {1, 1, 1}, {2, 4, 6}},
      {"delta", kxV3_delta, {1, 1, 1}, {3, 5, 7}, {2, 4, 6}},
      {"max", kxV3_max, {1, -5, 2}, {-3, 5, 1}, {-3, 5, 2}},
      {"center", kxV3_center, {0, 0, 0}, {2, 0, 0}, {1, 0, 0}},
      {"center of a point with itself", kxV3_center, {4, 5, 6}, {4, 5, 6}, {4, 5, 6}},
      {"getNorm", kxV3_getNorm, {1, 1, 1}, {1, 1, 3}, {0, 0, 1}},
      {"getNorm of one point", kxV3_getNorm, {1, 1, 1}, {1, 1, 1}, {0, 0, 0}},
  };
  for (const BinaryCase& c : cases) {
    // Prefilled with -9 so a component the operation never writes shows up.
    kxVector3 out = {-9, -9, -9};
    c.op(&out, &c.a, &c.b);
    SCOPED_TRACE(c.name);
    expectHelperVec(out, c.expected.x, c.expected.y, c.expected.z, 1e-15);
  }
  kxVector3 a = {1, 2, 3}, b = {4, 5, 6}, out;
  kxV3_cross(&out, &a, &b);
  // (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3).
  expectHelperVec(out, -3, 6, -3);
  EXPECT_EQ(kxV3_dot(&a, &b), 32);
}

TEST(VectorHelpers, ScalingDivisionAndInversion) {
  kxVector3 v = {1, -2, 0}, out = {7, 7, 7};
  // Dividing by 0 leaves out untouched.
  kxV3_div(&out, &v, 0.0);
  expectHelperVec(out, 7, 7, 7);
  kxV3_div(&out, &v, 2.0);
  expectHelperVec(out, 0.5, -1, 0);
  kxV3_scale(&out, &v, 3.0);
  expectHelperVec(out, 3, -6, 0);
  kxV3_invert(&out, &v);
  expectHelperVec(out, -1, 2, 0);
  // Negating 0 gives -0.0.
  EXPECT_TRUE(std::signbit(out.z));
  // out is both an input and the output; the midpoint of (1,-2,0) and (-1,2,-0) is 0.
  kxV3_lerp(&out, &v, &out, 0.5);
  expectHelperVec(out, 0, 0, 0);
}

TEST(VectorHelpers, NormalisationLeavesZeroLengthAlone) {
  kxVector3 zero = {0, 0, 0}, v = {3, 0, 4};
  // A zero vector stays zero; (3,0,4) has length 5 and becomes (0.6, 0, 0.8).
  kxV3_norm(&zero);
  expectHelperVec(zero, 0, 0, 0);
  kxV3_norm(&v);
  expectHelperVec(v, 0.6, 0, 0.8, 1e-15);
  kxVector3 a = {1, 0, 0}, dir = {0, 0, 0}, out;
  // A zero direction leaves the result equal to a.
  kxV3_elong(&out, &a, &dir, 5.0);
  expectHelperVec(out, 1, 0, 0);
  kxVector3 p0 = {0, 0, 0}, p1 = {1, 0, 0}, p2 = {0, 1, 0};
  // Counterclockwise points in the xy plane give +z; three equal points give zero.
  kxV3_calcNorm(&out, &p0, &p1, &p2);
  expectHelperVec(out, 0, 0, 1);
  kxV3_calcNorm(&out, &p0, &p0, &p0);
  expectHelperVec(out, 0, 0, 0);
}

TEST(VectorHelpers, LengthsDistancesAndZeroTest) {
  kxVector3 a = {0, 0, 0}, b = {1e-12, 0, 0}, c = {0.5e-12, 0, 0}, d = {3, 4, 12};
  // Differences of 1e-12 count as non-zero, while 0.5e-12 counts as zero.
  EXPECT_FALSE(kxV3_isZero(&a, &b));
  EXPECT_TRUE(kxV3_isZero(&a, &c));
  EXPECT_EQ(kxV3_length(&d), 13);
  EXPECT_EQ(kxV3_sqrLength(&d), 169);
  EXPECT_EQ(kxV3_dist(&d, &a), 13);
}

TEST(VectorHelpers, ProjectionAndAngles) {
  kxVector3 p = {0, 0, 1}, n = {0, 0, 2}, q = {3, 4, 7}, out;
  // q is projected onto the plane through p with the non-unit normal (0,0,2), giving (3,4,1); a
  // zero normal gives NaN.
  kxV3_project(&out, &p, &n, &q);
  expectHelperVec(out, 3, 4, 1, 1e-15);
  kxVector3 zero = {0, 0, 0};
  kxV3_project(&out, &p, &zero, &q);
  EXPECT_TRUE(std::isnan(out.x));
  kxVector3 ex = {1, 0, 0}, ey = {0, 1, 0}, ez = {0, 0, 1}, mz = {0, 0, -1};
  // The third vector picks the sign: +z gives +pi/2 and -z gives -pi/2.
  EXPECT_DOUBLE_EQ(kxV3_fullAngle(&ex, &ey, &ez), M_PI / 2);
  EXPECT_DOUBLE_EQ(kxV3_fullAngle(&ex, &ey, &mz), -M_PI / 2);
  kxPlane plane = {{0, 0, 1}, {0, 0, 1}};
  // With both fields (0,0,1) the plane is z = 1, and q at z = 7 is 6 away.
  EXPECT_EQ(kxPlane_pointDist(&plane, &q), 6);
}

TEST(VectorHelpers, UpRightVectorsTable) {
  struct Case {
    kxVector3 d, up, right;
  };
  // In the last row a direction along z of length 2 gives zero up and right vectors.
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
      {{0, 1, 0}, {-1, 0, 0}, {0, 0, -1}},
      {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
      {{0, 0, 2}, {0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    kxVector3 up, right;
    kxV3_upRightVec(&c.d, &up, &right);
    SCOPED_TRACE(testing::Message() << c.d.x << "," << c.d.y << "," << c.d.z);
    expectHelperVec(up, c.up.x, c.up.y, c.up.z);
    expectHelperVec(right, c.right.x, c.right.y, c.right.z);
  }
  // For a general direction, up and right are perpendicular to d and up has unit length.
  kxVector3 d = {0.5, 2, 3}, up, right;
  kxV3_upRightVec(&d, &up, &right);
  EXPECT_NEAR(kxV3_dot(&up, &d), 0, 1e-12);
  EXPECT_NEAR(kxV3_dot(&right, &d), 0, 1e-12);
  EXPECT_NEAR(kxV3_length(&up), 1, 1e-12);
}

TEST(VectorHelpers, RunsTable) {
  kxVector3 a[2] = {{1, 2, 3}, {4, 5, 6}}, b[2] = {{2, 2, 2}, {-1, 0, 1}}, out[2];
  // Each run helper takes the element count last: mulMul multiplies component-wise, e.g.
  // (4,5,6)*(-1,0,1) = (-4,0,6).
  kxV3_mulMul(out, a, b, 2);
  expectHelperVec(out[0], 2, 4, 6);
  expectHelperVec(out[1], -4, 0, 6);
  kxV3_addMul(out, a, b, 2);
  expectHelperVec(out[1], 3, 5, 7);
  kxV3_subMul(out, a, b, 2);
  expectHelperVec(out[1], 5, 5, 5);
  kxV3_scaleMul(out, a, 2, 2.0);
  expectHelperVec(out[1], 8, 10, 12);
  kxV3_copyMul(out, b, 2);
  expectHelperVec(out[0], 2, 2, 2);
  // (2+4+6) + (-4+0+6) = 12 + 2; a count of 0 gives 0.
  EXPECT_EQ(kxV3_dotMul(a, b, 2), 12 + 2);
  EXPECT_EQ(kxV3_dotMul(a, b, 0), 0);
  // A count of 1 clears only out[0].
  kxV3_zeroMul(out, 1);
  expectHelperVec(out[0], 0, 0, 0);
  expectHelperVec(out[1], -1, 0, 1);
  const kxVector3 before = out[1];
  // A negative count changes nothing: out[1] keeps its exact bits and out[0] stays zero.
  kxV3_scaleMul(out, a, -1, 2.0);
  kxV3_addMul(out, a, b, -1);
  kxV3_zeroMul(out, -1);
  kxV3_copyMul(out, a, -1);
  EXPECT_TRUE(sameBits(out[1].x, before.x));
  expectHelperVec(out[0], 0, 0, 0);
}

TEST(VectorHelpers, MatrixFamily) {
  kxMatrix3 m, out;
  kxM3_identy(&m);
  kxVector3 v = {1, 2, 3}, r;
  kxM3_vecMul(&m, &v, &r);
  expectHelperVec(r, 1, 2, 3);
  kxM3_zero(&m);
  m.m[1] = 1;
  kxVector3 ex = {1, 0, 0};
  // With only m[1] set, e_x maps to e_y, so m[1] carries input x into output y; input and output
  // may be the same vector.
  kxM3_vecMul(&m, &ex, &ex);
  expectHelperVec(ex, 0, 1, 0);
  const kxMatrix3 a = {{1, 2, 3, 4, 5, 6, 7, 8, 9}};
  kxM3_concat(&out, &a, &m3_identy);
  EXPECT_EQ(std::memcmp(&out, &a, sizeof a), 0);
  kxM3_concat(&out, &m3_identy, &a);
  EXPECT_EQ(std::memcmp(&out, &a, sizeof a), 0);
  const kxMatrix3 b = {{0, 1, 0, 0, 0, 1, 1, 0, 0}};
  kxM3_concat(&out, &a, &b);  // b * a
  // b is a permutation, so b*a holds a's rows in the order 1, 2, 0.
  const kxMatrix3 ba = {{4, 5, 6, 7, 8, 9, 1, 2, 3}};
  EXPECT_EQ(std::memcmp(&out, &ba, sizeof ba), 0);
  kxM3_transpose(&out, &a);
  // Transposing swaps m[1] and m[3].
  EXPECT_EQ(out.m[1], 4);
  EXPECT_EQ(out.m[3], 2);
  kxM3_add(&out, &a, &a);
  EXPECT_EQ(out.m[8], 18);
  kxM3_sub(&out, &out, &a);
  EXPECT_EQ(out.m[8], 9);
  kxM3_scale(&out, 0.5);
  EXPECT_EQ(out.m[8], 4.5);
  kxVector3 x = {1, 2, 3}, y = {4, 5, 6};
  kxM3_outerProduct(&out, &x, &y);
  EXPECT_EQ(out.m[5], 12);
  kxM3_copy(&out, &a);
  EXPECT_EQ(out.m[7], 8);
}

TEST(VectorHelpers, MatrixNormLeavesZeroColumn) {
  // Each strided triple m[i], m[i+3], m[i+6] is normalised: (3,0,4) becomes (0.6,0,0.8), (0,2,0)
  // becomes (0,1,0), and the all-zero triple stays zero.
  kxMatrix3 m = {{3, 0, 0, 0, 0, 2, 4, 0, 0}};
  kxM3_norm(&m);
  EXPECT_DOUBLE_EQ(m.m[0], 0.6);
  EXPECT_DOUBLE_EQ(m.m[6], 0.8);
  EXPECT_EQ(m.m[1], 0);
  EXPECT_EQ(m.m[4], 0);
  EXPECT_EQ(m.m[7], 0);
  EXPECT_EQ(m.m[5], 1);
}

TEST(VectorHelpers, StreamFormsRoundTrip) {
  kxTestMemoryStream mem;
  kxVector2 v2 = {1.5, -2};
  kxVector3 v3 = {1, 2, 3};
  kxLine line = {{1, 2, 3, 4, 5, 6}};
  ASSERT_TRUE(kxVector2_write(mem.stream, &v2));
  ASSERT_TRUE(kxV3_write(mem.stream, &v3));
  ASSERT_TRUE(kxLine_write(mem.stream, &line));
  auto bytes = mem.data();
  // No headers: 2, 3 and 6 doubles, 88 bytes in all.
  ASSERT_EQ(bytes.size(), 16u + 24u + 48u);
  double first;
  // The first double is stored in host byte order.
  std::memcpy(&first, bytes.data(), 8);
  EXPECT_EQ(first, 1.5);
  kxBaseStream_goToBegin(mem.stream);
  kxVector2 r2{};
  kxVector3 r3{};
  kxLine rl{};
  EXPECT_TRUE(kxVector2_read(mem.stream, &r2));
  EXPECT_TRUE(kxV3_read(mem.stream, &r3));
  EXPECT_TRUE(kxLine_read(mem.stream, &rl));
  EXPECT_EQ(r2.y, -2);
  EXPECT_EQ(r3.z, 3);
  EXPECT_EQ(rl.v[5], 6);
  // A null stream or a null value makes the call return false.
  EXPECT_FALSE(kxV3_read(nullptr, &r3));
  EXPECT_FALSE(kxV3_write(mem.stream, nullptr));
}

TEST(VectorHelpers, ShortReadKeepsLaterComponents) {
  double x = 7.0;
  std::vector<kxUInt8> eight(8);
  std::memcpy(eight.data(), &x, 8);
  kxTestMemoryStream mem(eight);
  kxVector2 v = {0, 42};
  // Only 8 bytes are available: the read fails but x already holds 7, and y keeps 42.
  EXPECT_FALSE(kxVector2_read(mem.stream, &v));
  EXPECT_EQ(v.x, 7.0);
  EXPECT_EQ(v.y, 42);
}

TEST(VectorHelpers, TextFormTable) {
  struct Case {
    const char* text;
    kxVector3 expected;
  };
  // Exactly three numbers are needed, or all components become 0. Empty fields are skipped, so
  // ",4,5,6" and "1,,2,3," both parse. Non-numeric or empty text gives zeros.
  const Case cases[] = {
      {"1,2", {0, 0, 0}},   {"1,2,3,4", {0, 0, 0}},     {",4,5,6", {4, 5, 6}}, {"1,,2,3,", {1, 2, 3}},
      {"a,b,c", {0, 0, 0}}, {"1.5,0,-2", {1.5, 0, -2}}, {"", {0, 0, 0}},
  };
  kxString* s = kxString_ctor(nullptr, true);
  for (const Case& c : cases) {
    kxString_set(s, c.text);
    kxVector3 v = {9, 9, 9};
    // Returns the vector it was given.
    EXPECT_EQ(kxV3_fromString(&v, s), &v);
    SCOPED_TRACE(c.text);
    expectHelperVec(v, c.expected.x, c.expected.y, c.expected.z);
  }
  const kxVector3 odd = {0.1, -1e300, 1.0 / 3.0};
  // The text holds no spaces and parses back to the exact bits, even for 0.1, -1e300 and 1/3.
  kxV3_toString(s, &odd);
  EXPECT_EQ(std::strchr(kxString_get(s), ' '), nullptr);
  kxVector3 back;
  kxV3_fromString(&back, s);
  EXPECT_TRUE(sameBits(back.x, odd.x) && sameBits(back.y, odd.y) && sameBits(back.z, odd.z));
  kxVector3 v = {5, 5, 5};
  // A null string sets all components to 0.
  kxV3_fromString(&v, nullptr);
  expectHelperVec(v, 0, 0, 0);
  kxOOP_release(s);
}
