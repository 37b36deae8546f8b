// What the painter computes without drawing: state after create, scale and colour rules, fitting
// sizes, the shape vertex builders and the vertex array classes. No context is needed.
#include <gtest/gtest.h>

#include "kxImage.h"
#include "kxImageData.h"
#include "kxIndexArray.h"
#include "kxPainter.h"
#include "kxPainterElementArray.h"
#include "kxPainterShapes.h"

namespace {

// Each test gets a new painter from SetUp, released again in TearDown.
class Painter : public testing::Test {
 protected:
  void SetUp() override { painter = kxPainter_ctor(nullptr, true); }
  void TearDown() override { kxOOP_release(painter); }
  kxPainter* painter = nullptr;
};

}  // namespace

TEST_F(Painter, StartsWithItsDefaults) {
  EXPECT_EQ(painter->width, 0);
  // surfaceWidth starts at 1 while width starts at 0.
  EXPECT_EQ(painter->surfaceWidth, 1);
  EXPECT_TRUE(painter->followWindow);
  EXPECT_EQ(kxPainter_getOpacity(painter), 255);
  EXPECT_EQ(kxPainter_getImageScaleOp(painter), kxImageScaleOp_Linear);
  EXPECT_EQ(kxPainter_getColor(painter)->a, 255);
  EXPECT_EQ(kxPainter_getClearColor(painter).a, 255);
  EXPECT_EQ(kxPainter_getLinePattern(painter).pattern, 0x00FF);
  EXPECT_EQ(kxPainter_getLinePattern(painter).factor, 1);
  // copyTexture and currentElement both start at -1.
  EXPECT_EQ(painter->copyTexture, -1);
  EXPECT_EQ(painter->currentElement, -1);
  EXPECT_EQ(painter->pixelOffset, 0.375);
  EXPECT_TRUE(kxPainter_needRepaint(painter));
  EXPECT_EQ(kxPainter_getCurClipRect(painter), nullptr);
  EXPECT_EQ(kxPainter_getFont(painter), nullptr);
}

// Opacity caps the alpha of colours set after it: alpha 200 under opacity 100 is stored as 100,
// while r, g and b pass unchanged. Back at 255 the alpha stays 200, and a null colour keeps the
// current one. The opacity itself is clamped to 0..255: 300 becomes 255 and -4 becomes 0.
TEST_F(Painter, OpacityCapsColoursSetAfterIt) {
  kxByteColor c{1, 2, 3, 200};
  kxPainter_setOpacity(painter, 100);
  kxPainter_setColor(painter, &c);
  EXPECT_EQ(kxPainter_getColor(painter)->a, 100);
  EXPECT_EQ(kxPainter_getColor(painter)->b, 3);
  kxPainter_setOpacity(painter, 255);
  kxPainter_setColor(painter, &c);
  EXPECT_EQ(kxPainter_getColor(painter)->a, 200);
  kxPainter_setColor(painter, nullptr);
  EXPECT_EQ(kxPainter_getColor(painter)->a, 200);
  kxPainter_setOpacity(painter, 300);
  EXPECT_EQ(kxPainter_getOpacity(painter), 255);
  kxPainter_setOpacity(painter, -4);
  EXPECT_EQ(kxPainter_getOpacity(painter), 0);
}

// A scale of zero or below falls back to 1.0. At scale 2, (101, 51) maps to (50, 25), so the
// division drops the fraction, and null output pointers are accepted.
TEST_F(Painter, PixelScaleAndPositionMapping) {
  kxPainter_setPixelScale(painter, 0);
  EXPECT_EQ(kxPainter_getPixelScale(painter), 1.0);
  kxPainter_setPixelScale(painter, -2);
  EXPECT_EQ(kxPainter_getPixelScale(painter), 1.0);
  kxPainter_setPixelScale(painter, 2);
  kxInt32 x = 0, y = 0;
  kxPainter_mapToPixelScale(painter, 101, 51, &x, &y);
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 25);
  kxPainter_mapToPixelScale(painter, 101, 51, nullptr, nullptr);
}

// Each setter returns the value it replaced: line width 1, scale op Linear, antialias off and line
// pattern 0x00FF.
TEST_F(Painter, StateSettersAnswerThePreviousValue) {
  EXPECT_EQ(kxPainter_setLineWidth(painter, 3), 1);
  EXPECT_EQ(kxPainter_getLineWidth(painter), 3);
  EXPECT_EQ(kxPainter_setImageScaleOp(painter, kxImageScaleOp_Nearest), kxImageScaleOp_Linear);
  EXPECT_FALSE(kxPainter_setAntialiasActive(painter, true));
  EXPECT_TRUE(kxPainter_getAntialiasActive(painter));
  kxLinePattern previous = kxPainter_setLinePattern(painter, kxLinePattern{3, 0xAAAA});
  EXPECT_EQ(previous.pattern, 0x00FF);
  EXPECT_EQ(kxPainter_getLinePattern(painter).factor, 3);
  kxPainter_setPointSize(painter, 4);
  EXPECT_EQ(kxPainter_getPointSize(painter), 4);
}

// The size is scaled to fit inside maxW x maxH and keeps its aspect ratio. 400 x 300 into 100 x
// 100 uses the smaller of 100/400 and 100/300, which is 0.25, giving 100 x 75. 50 x 100 into 200 x
// 200 is scaled up by 2. A zero or negative side gives 0 x 0.
TEST(kxPainter, UniformSizeFitsOneSizeIntoAnother) {
  struct Case {
    kxInt32 w, h, maxW, maxH;
    kxSize fit;
  };
  for (const Case& c : {Case{400, 300, 100, 100, {100, 75}}, Case{50, 100, 200, 200, {100, 200}},
                        Case{0, 5, 100, 100, {0, 0}}, Case{5, -1, 100, 100, {0, 0}}}) {
    kxSize s = kxPainter_getUniformSize(c.w, c.h, c.maxW, c.maxH);
    EXPECT_EQ(s.w, c.fit.w) << c.w << "x" << c.h;
    EXPECT_EQ(s.h, c.fit.h) << c.w << "x" << c.h;
  }
}

TEST(kxPainter, FlipBufferReversesRows) {
  kxImage* image = kxImage_ctor(nullptr, true);
  kxImage_setDepth(image, 1);
  kxImageData_allocate(image->imageData, 1, 2, 3);
  const kxUInt8 rows[6] = {1, 2, 3, 4, 5, 6};
  std::copy(rows, rows + 6, image->imageData->data);
  // With one-byte pixels, the expected result shows rows of two bytes: [1 2][3 4][5 6] becomes [5
  // 6][3 4][1 2].
  ASSERT_TRUE(kxPainter_flipBuffer(image));
  const kxUInt8 flipped[6] = {5, 6, 3, 4, 1, 2};
  EXPECT_TRUE(std::equal(flipped, flipped + 6, image->imageData->data));
  image->imageData->stride = 3;
  // With the stride changed to 3 the flip reports failure, as it also does for a null image.
  EXPECT_FALSE(kxPainter_flipBuffer(image));
  EXPECT_FALSE(kxPainter_flipBuffer(nullptr));
  kxOOP_release(image);
}

// A null output array makes roundRect only count vertices. With 20 segments each rounded corner
// gives 21 vertices and each square corner 1, so four rounded corners give 84 and two give 2 × 21
// + 2 = 44. Zero segments are raised to one, giving 4 × 2 = 8, and a null rect gives 0. A radius
// counts as rounded only above 0.1: 0.11 does, while 0.1, 0 and -3 do not.
TEST(kxPainterShapes, RoundRectVertexCounts) {
  kxRect r{0, 0, 40, 20};
  const double round[4] = {4, 4, 4, 4};
  const double half[4] = {4, 0, 4, 0};
  const double barely[4] = {0.11, 0, 0, 0};
  EXPECT_EQ(kxPainterShapes_roundRect(nullptr, &r, 20, round, 0.375), 84);
  EXPECT_EQ(kxPainterShapes_roundRect(nullptr, &r, 20, half, 0.375), 44);
  EXPECT_TRUE(kxPainterShapes_anyRounded(barely));
  const double square[4] = {0.1, 0.1, 0, -3};
  EXPECT_FALSE(kxPainterShapes_anyRounded(square));
  EXPECT_EQ(kxPainterShapes_roundRect(nullptr, &r, 0, round, 0.375), 8);  // at least one segment
  EXPECT_EQ(kxPainterShapes_roundRect(nullptr, nullptr, 4, round, 0.375), 0);
  // The first point of the top-left arc lies on the left side, level with the arc's centre.
  float v[2 * 84];
  kxPainterShapes_roundRect(v, &r, 20, round, 0.375);
  EXPECT_FLOAT_EQ(v[0], 0.0f);
  EXPECT_FLOAT_EQ(v[1], 4.0f);
}

TEST(kxPainterShapes, EllipseVertexCounts) {
  // With segments 0 the count is chosen from the radii: 62 for 10 x 5, 2 for a zero radius, and
  // kxPainterShapes_MaxSegments at most. With 4 segments the fan has the centre, four rim points
  // and the repeated first rim point, which makes 6.
  EXPECT_EQ(kxPainterShapes_ellipse(nullptr, 0, 0, 10, 5, 0, false), 62);
  EXPECT_EQ(kxPainterShapes_ellipse(nullptr, 0, 0, 0, 0, 0, false), 2);
  EXPECT_EQ(kxPainterShapes_ellipse(nullptr, 0, 0, 10, 5, 4, true), 6);
  EXPECT_EQ(kxPainterShapes_ellipse(nullptr, 0, 0, 1 << 30, 1, 0, false), kxPainterShapes_MaxSegments);
  float v[12];
  kxPainterShapes_ellipse(v, 2, 4, 10, 5, 4, true);
  // The centre is (2 + 10, 4 + 5), so x and y give the corner of the ellipse's box, and the
  // rightmost point lies at 2 + 2 × 10 = 22.
  EXPECT_FLOAT_EQ(v[0], 12.0f);  // the fan starts at the centre
  EXPECT_FLOAT_EQ(v[1], 9.0f);
  EXPECT_FLOAT_EQ(v[2], 22.0f);  // then the rightmost point
  EXPECT_NEAR(v[10], 22.0f, 1e-4);  // and ends where it began
}

TEST(kxPainterArrays, ElementsAndIndices) {
  kxIndexArray* indices = kxIndexArray_ctor(nullptr, true);
  for (kxUInt32 i : {3u, 0xFFFFFFFFu, 1u}) kxArray_pushBack(indices, &i);
  kxUInt32 big = 0xFFFFFFFFu;
  EXPECT_EQ(kxArray_findIndex(indices, &big), 1);
  // Indices compare as unsigned values, so 0xFFFFFFFF sorts after 1 instead of as -1.
  EXPECT_EQ(kxIndexArray_compare_func_ptr(0xFFFFFFFFu, 1u), 1);  // unsigned order
  EXPECT_EQ(kxIndexArray_compare_func_ptr(1u, 2u), -1);
  kxPainterElementArray* elements = kxPainterElementArray_ctor(nullptr, true);
  kxPainterElement e{};
  kxArray_pushBack(elements, &e);
  EXPECT_EQ(elements->count, 1);
  // Each element takes 56 bytes in the array.
  EXPECT_EQ(kxSequenceContainer_getElementSize(elements), 56);
  kxOOP_release(elements);
  kxOOP_release(indices);
}
