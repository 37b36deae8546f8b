// Points, lines, rectangles, round rectangles, ellipses, polygons and aligned text, seen in pixels.
#include "kxPainterTest.h"
#include "kxPointArray.h"
#include "kxString.h"
#include "kxTestBoxFont.h"
#include "kxTestExtent.h"

namespace {

using Shapes = kxPainterTest;

// The smallest rectangle holding every pixel of the colour in the block; w = 0 when none.
kxRect extent(const std::vector<kxGLPixel>& block, int x, int y, int w, kxGLPixel colour) {
  return kxTestExtent(block, x, y, w, [colour](kxGLPixel p) { return p == colour; });
}

}  // namespace

// The 0.375 offset puts a line from (x1, y) to (x2, y) on row y, columns x1 to x2 - 1.
TEST_F(Shapes, LinesAndPointsFallOnTheirPixelRows) {
  frame([&] {
    kxPainter_setColor(painter, &kRed);
    kxPainter_drawLine(painter, 10, 20, 50, 20);
    kxPainter_drawLine(painter, 60, 10, 60, 30);
    kxPainter_drawPoint(painter, 5, 5);
  });
  EXPECT_EQ(count(10, 20, 40, 1, px(kRed)), 40);
  EXPECT_EQ(count(0, 19, 59, 3, px(kRed)), 40);
  EXPECT_EQ(count(60, 10, 1, 20, px(kRed)), 20);
  EXPECT_EQ(count(59, 0, 3, 40, px(kRed)), 20);
  EXPECT_EQ(pixel(5, 5), px(kRed));
  EXPECT_EQ(count(0, 0, 9, 9, px(kRed)), 1);
}

TEST_F(Shapes, StippledLineLeavesGaps) {
  frame([&] {
    kxPainter_setColor(painter, &kRed);
    kxPainter_setLinePatternActive(painter, true);
    kxPainter_drawLine(painter, 0, 2, 32, 2);
    kxPainter_setLinePatternActive(painter, false);
  });
  EXPECT_EQ(count(0, 2, 8, 1, px(kRed)), 8);  // pattern 0x00FF: 8 on, 8 off
  EXPECT_EQ(count(8, 2, 8, 1, px(kRed)), 0);
  EXPECT_EQ(count(16, 2, 8, 1, px(kRed)), 8);
}

// An outline covers columns x and x + w and rows y and y + h; a fill covers w x h pixels.
TEST_F(Shapes, RectangleOutlinesAndFills) {
  frame([&] {
    kxPainter_setColor(painter, &kRed);
    kxRect outline{10, 10, 20, 10};
    kxPainter_drawRect(painter, &outline);
    fill(5, 40, 10, 4, kGreen);
  });
  EXPECT_EQ(extent(pixels(0, 0, 40, 30), 0, 0, 40, px(kRed)).w, 21);
  EXPECT_EQ(extent(pixels(0, 0, 40, 30), 0, 0, 40, px(kRed)).h, 11);
  EXPECT_EQ(count(10, 10, 21, 1, px(kRed)), 21);
  EXPECT_EQ(count(10, 20, 21, 1, px(kRed)), 21);
  EXPECT_EQ(count(10, 10, 1, 11, px(kRed)), 11);
  EXPECT_EQ(count(30, 10, 1, 11, px(kRed)), 11);
  EXPECT_EQ(count(11, 11, 19, 9, px(kBlack)), 19 * 9);
  kxRect filled = extent(pixels(0, 35, 30, 15), 0, 35, 30, px(kGreen));
  EXPECT_EQ(filled.x, 5);
  EXPECT_EQ(filled.y, 40);
  EXPECT_EQ(filled.w, 10);
  EXPECT_EQ(filled.h, 4);
  EXPECT_EQ(count(5, 40, 10, 4, px(kGreen)), 40);
}

// The arcs' centres are whole pixels taken a pixel-centre offset in from the right and bottom
// edges, so a filled round rectangle (x, y, w, h) covers columns x to x + w - 2 and rows y to
// y + h - 2, its outline columns x to x + w - 1.
TEST_F(Shapes, RoundRectCornersAreCutAndSquareCornersKept) {
  frame([&] {
    kxPainter_setColor(painter, &kRed);
    kxRect round{20, 20, 40, 20};
    kxPainter_fillRoundRect(painter, &round, 8, 8, 8, 8, 8);
    kxRect mixed{80, 20, 40, 20};
    kxPainter_fillRoundRect(painter, &mixed, 8, 8, 0, 8, 0);
    kxRect outline{140, 20, 40, 20};
    kxPainter_drawRoundRect(painter, &outline, 8, 8, 8, 8, 8);
  });
  for (auto [x, y] : {std::pair{20, 20}, {21, 21}, {58, 20}, {58, 38}, {20, 38}, {59, 30}, {40, 39}}) {
    EXPECT_EQ(pixel(x, y), px(kBlack)) << x << "," << y;
  }
  for (auto [x, y] : {std::pair{40, 20}, {20, 30}, {58, 30}, {40, 38}, {40, 30}, {23, 23}}) {
    EXPECT_EQ(pixel(x, y), px(kRed)) << x << "," << y;
  }
  EXPECT_EQ(pixel(80, 20), px(kBlack));
  EXPECT_EQ(pixel(119, 20), px(kRed));  // square top-right
  EXPECT_EQ(pixel(80, 39), px(kRed));   // square bottom-left
  EXPECT_EQ(pixel(119, 39), px(kBlack));
  EXPECT_EQ(pixel(160, 20), px(kRed));  // outline: top edge, right edge, hollow inside, cut corner
  EXPECT_EQ(pixel(179, 30), px(kRed));
  EXPECT_EQ(pixel(160, 30), px(kBlack));
  EXPECT_EQ(pixel(140, 20), px(kBlack));
  screenshot("", 200, 60);
}

// Radii of 0.1 or less draw exactly what the plain rectangle operations draw.
TEST_F(Shapes, RoundRectWithoutRoundedCornersIsARectangle) {
  kxRect r{10, 10, 30, 20};
  kxRect moved{10, 50, 30, 20};
  frame([&] {
    kxPainter_setColor(painter, &kRed);
    kxPainter_drawRect(painter, &r);
    kxPainter_drawRoundRect(painter, &moved, 4, 0.1, 0.1, 0, -1);
  });
  EXPECT_EQ(pixels(0, 0, 50, 40), pixels(0, 40, 50, 40));
  frame([&] {
    kxPainter_setColor(painter, &kRed);
    kxPainter_fillRect(painter, &r);
    kxPainter_fillRoundRect(painter, &moved, 4, 0.1, 0.1, 0.1, 0.1);
  });
  EXPECT_EQ(pixels(0, 0, 50, 40), pixels(0, 40, 50, 40));
}

// An ellipse fills its box (x, y, 2 rx, 2 ry) and touches the middle of each side.
TEST_F(Shapes, EllipseExtents) {
  frame([&] {
    kxPainter_setColor(painter, &kRed);
    kxPainter_fillEllipse(painter, 100, 50, 20, 10, 0);
    kxPainter_drawEllipse(painter, 200, 50, 20, 10, 0);
  });
  kxRect filled = extent(pixels(90, 40, 60, 40), 90, 40, 60, px(kRed));
  EXPECT_EQ(filled.x, 100);
  EXPECT_EQ(filled.y, 50);
  EXPECT_EQ(filled.w, 40);
  EXPECT_EQ(filled.h, 20);
  EXPECT_EQ(pixel(120, 60), px(kRed));
  EXPECT_EQ(pixel(101, 51), px(kBlack));  // outside the curve near the box's corner
  kxRect outline = extent(pixels(190, 40, 60, 40), 190, 40, 60, px(kRed));
  EXPECT_NEAR(outline.x, 200, 1);
  EXPECT_NEAR(outline.w, 40, 2);
  EXPECT_NEAR(outline.h, 20, 2);
  EXPECT_EQ(pixel(220, 60), px(kBlack));
  screenshot("", 260, 80);
}

TEST_F(Shapes, PolygonOutlineClosesAndFillPolygonDrawsNothing) {
  kxPointArray* points = kxPointArray_ctor(nullptr, true);
  for (kxPoint p : {kxPoint{10, 10}, kxPoint{50, 10}, kxPoint{10, 40}}) kxArray_pushBack(points, &p);
  kxPointArray* none = kxPointArray_ctor(nullptr, true);
  frame([&] {
    kxPainter_setColor(painter, &kRed);
    kxPainter_fillPolygon(painter, points);
    EXPECT_EQ(count(0, 0, 60, 50, px(kRed)), 0);
    kxPainter_drawPolygon(painter, points);
    kxPainter_drawPolygon(painter, none);
    kxPainter_drawPolygon(painter, nullptr);
  });
  EXPECT_EQ(pixel(30, 10), px(kRed));  // first edge
  EXPECT_EQ(pixel(10, 25), px(kRed));  // the closing edge back to the first point
  EXPECT_EQ(pixel(30, 25), px(kRed));  // the diagonal
  EXPECT_EQ(pixel(20, 20), px(kBlack));
  kxOOP_release(points);
  kxOOP_release(none);
}

// "abc" is 18 pixels wide: left starts at x, right ends at x, centre starts 9 before x.
TEST_F(Shapes, TextIsPlacedByItsAlignment) {
  kxTestBoxFont* font = kxTestBoxFont_ctor(nullptr, true);
  kxString* text = kxString_ctor(nullptr, true);
  kxString_set(text, "abc");
  struct Case {
    kxInt32 align;
    int first, last;  // columns of the drawn boxes; first -1: nothing drawn
  };
  for (const Case& c : {Case{kxTextAlign_Left, 100, 116}, Case{kxTextAlign_Right, 82, 98},
                        Case{kxTextAlign_Center, 91, 107}, Case{5, -1, -1}}) {
    SCOPED_TRACE(testing::Message() << "alignment " << c.align);
    kxPainter_setFont(painter, font);
    frame([&] {
      kxPainter_setColor(painter, &kGreen);
      kxPainter_drawText(painter, text, 100, 10, c.align);
    });
    kxRect seen = extent(pixels(60, 0, 80, 30), 60, 0, 80, px(kGreen));
    if (c.first < 0) {
      EXPECT_EQ(seen.w, 0);
      continue;
    }
    EXPECT_EQ(seen.x, c.first);
    EXPECT_EQ(seen.x + seen.w - 1, c.last);
    EXPECT_EQ(seen.y, 10);
    EXPECT_EQ(seen.h, 8);
  }
  kxPainter_setFont(painter, nullptr);
  frame([&] { kxPainter_drawText(painter, text, 100, 10, kxTextAlign_Left); });
  EXPECT_EQ(count(60, 0, 80, 30, px(kBlack)), 80 * 30);
  kxOOP_release(text);
  kxOOP_release(font);
}
