// The painter's gathering of primitives into shared draws, and the glyph atlas, seen in pixels:
// gathering never changes what a frame shows.
#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include "kxImageData.h"
#include "kxPainterAtlas.h"
#include "kxPainterTest.h"
#include "kxSigSlot.h"

namespace {

using Batch = kxPainterTest;

// Fills, outlines, lines, points, masks and images in nested clip entries that they cross or
// stay inside, opaque and translucent, overlapping across entries. With flushEach, every
// operation is drawn before the next, as a painter without gathering would.
void scene(kxPainter* painter, const std::vector<kxImage*>& images, bool flushEach) {
  auto done = [&] {
    if (flushEach) kxPainter_flush(painter);
  };
  const kxByteColor translucentRed{255, 0, 0, 128}, translucentBlue{0, 0, 255, 100};
  for (int cell = 0; cell < 12; ++cell) {
    kxRect clip{20 + (cell % 4) * 40, 20 + (cell / 4) * 40, 30, 30};
    kxPainter_pushClipRect(painter, &clip);
    kxPainter_setColor(painter, cell % 2 ? &kGreen : &translucentRed);
    kxRect across{-5 + cell, -5, 40, 20}, inner{3, 3, 10, 10}, outline{1, 1, 28 + cell % 3, 28};
    kxPainter_fillRect(painter, cell % 3 ? &inner : &across);
    done();
    kxPainter_setColor(painter, &kWhite);
    kxPainter_drawRect(painter, &outline);
    done();
    kxPainter_drawLine(painter, 2, 20, 40, 20);
    done();
    kxPainter_drawLine(painter, 25, 2, 25 - cell, 40);
    done();
    kxPainter_drawPoint(painter, 5, 25);
    done();
    kxRect nested{10, 10, 15, 15};
    kxPainter_pushClipRect(painter, &nested);
    kxPainter_setColor(painter, &translucentBlue);
    kxRect wide{-20, 5, 60, 5};
    kxPainter_fillRect(painter, &wide);
    done();
    kxPainter_setImageOp(painter, kxImageOp_Tint);
    const kxGlyphPiece pieces[] = {{images[0], {0, 0, 3, 2}, -1.0 + cell, 2, 3, 2},
                                   {images[1], {0, 0, 2, 2}, 12, 8, 2, 2},
                                   {images[0], {0, 0, 3, 2}, 4, 4, 6, 4}};
    kxPainter_drawGlyphs(painter, pieces, 3);
    done();
    kxPainter_setImageOp(painter, kxImageOp_Normal);
    kxPainter_drawImage(painter, images[2], 0, 0, 8, 0, 2, 2, 4, 4);
    done();
    kxPainter_fillRect(painter, &wide);
    done();
    kxPainter_popClipRect(painter);
    kxRect tall{24, -10, 3, 60};
    kxPainter_fillRect(painter, &tall);
    done();
    kxPainter_popClipRect(painter);
  }
}

// A mask of w x 1 full coverage.
kxImage* fullRow(int w) {
  kxImage* image = kxImage_ctor(nullptr, true);
  kxImage_setDepth(image, kxImageDepth_Single);
  kxImageData_allocate(image->imageData, kxImageDepth_Single, w, 1);
  std::fill_n(image->imageData->data, w, kxUInt8{255});
  return image;
}

// A fill over the whole target, then fills of a few tiles, opaque and translucent, in moved clip
// entries that cut them and across the target's edge, over and under small primitives. With
// strips, each is drawn as fills one pixel high, none of which covers the target.
void largeFills(kxPainter* painter, bool strips) {
  auto fill = [&](kxRect r, kxByteColor c) {
    kxPainter_setColor(painter, &c);
    if (!strips) return kxPainter_fillRect(painter, &r);
    for (int y = 0; y < r.h; ++y) {
      kxRect row{r.x, r.y + y, r.w, 1};
      kxPainter_fillRect(painter, &row);
    }
  };
  fill({5, 5, 10, 10}, kRed);
  fill({-5, -5, kxGLTest::kWidth + 10, kxGLTest::kHeight + 10}, {40, 80, 120, 255});
  kxRect clip{30, 30, 200, 160}, nested{50, 40, 170, 150};
  kxPainter_pushClipRect(painter, &clip);
  fill({-10, -10, 40, 40}, kBlue);
  fill({20, 20, 300, 140}, kGreen);
  fill({25, 25, 20, 20}, kRed);
  kxPainter_pushClipRect(painter, &nested);
  fill({-20, -30, 150, 300}, kWhite);
  fill({10, 10, 30, 30}, kBlue);
  kxPainter_popClipRect(painter);
  fill({0, 0, 180, 50}, {0, 0, 255, 128});
  kxPainter_popClipRect(painter);
  fill({kxGLTest::kWidth - 130, kxGLTest::kHeight - 140, 300, 300}, {200, 100, 50, 255});
}

// Cells as a table paints them: an opaque fill and translucent marks reaching into the next
// cell, then opaque fills over earlier marks and marks over earlier fills.
void cells(kxPainter* painter, bool flushEach) {
  const kxByteColor ink{255, 255, 255, 120}, field{30, 60, 90, 255};
  for (int cell = 0; cell < 24; ++cell) {
    kxRect clip{10 + (cell % 6) * 30, 10 + (cell / 6) * 20, 40, 25};
    kxPainter_pushClipRect(painter, &clip);
    kxPainter_setColor(painter, cell % 5 ? &field : &kGreen);
    kxRect inner{1, 1, 28, 18}, mark{20, 10, 15, 12};
    kxPainter_fillRect(painter, &inner);
    if (flushEach) kxPainter_flush(painter);
    kxPainter_setColor(painter, &ink);
    kxPainter_fillRect(painter, &mark);
    if (flushEach) kxPainter_flush(painter);
    kxPainter_popClipRect(painter);
  }
}

// One scaled image draw: the whole 4 x 4 image at (dx, dy), dw x dh large.
struct Placed {
  double dx, dy, dw, dh;
};

// The draws of a case: n copies of a w x h draw on a grid across the window, at a fractional
// start; some cases hold more quads than the renderer takes in one piece of a draw.
std::vector<Placed> placements(int n, double w, double h, double start) {
  std::vector<Placed> out;
  const int perRow = std::max(1, static_cast<int>((kxGLTest::kWidth - 2 * w) / w));
  for (int i = 0; i < n; ++i) out.push_back({start + (i % perRow) * w, start + (i / perRow % 40) * h, w, h});
  return out;
}

// The draws made by hand as the two triangles (first, second, third) and (first, third, fourth) of
// their corners, with the texture coordinates and sums the painter makes, over the image's
// texture: what the painter drew before it sent quads.
void drawTrianglePairs(kxImage* image, const std::vector<Placed>& draws) {
  struct Vertex {
    float x, y, s, t;
  };
  std::vector<Vertex> v;
  for (const Placed& p : draws) {
    const auto x0 = static_cast<float>(p.dx), y0 = static_cast<float>(p.dy);
    const float x1 = x0 + static_cast<float>(p.dw / 4) * 4.0f, y1 = y0 + static_cast<float>(p.dh / 4) * 4.0f;
    const Vertex a{x0, y0, 0, 0}, b{x0, y1, 0, 1}, c{x1, y1, 1, 1}, d{x1, y0, 1, 0};
    v.insert(v.end(), {a, b, c, a, c, d});
  }
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(kxImage_getImageID(image, 0)));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glColor4ub(255, 255, 255, 255);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &v[0].x);
  glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &v[0].s);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

}  // namespace

// Images scaled with the linear filter at fractional places interpolate their texture
// coordinates across each quad exactly as across the two triangles the quad replaced: one large
// draw, and thousands of small ones in one batch.
TEST_F(Batch, QuadsShowThePixelsOfTheTrianglePairsTheyReplace) {
  const kxByteColor half{128, 64, 32, 160};
  kxImage* image = kxTestImage(4, 4, {kRed, kGreen, kBlue, kWhite, half, kBlack, kRed, kGreen, kWhite, half, kBlue,
                                      kRed, kGreen, kWhite, half, kBlue});
  struct Case {
    int n;
    double w, h, start;
  };
  for (const Case& c : {Case{1, 301.7, 233.3, 10.25}, Case{5000, 7.3, 5.9, 0.6}}) {
    SCOPED_TRACE(c.n);
    const std::vector<Placed> draws = placements(c.n, c.w, c.h, c.start);
    const kxRect whole{0, 0, 4, 4};
    frame([&] {
      for (const Placed& p : draws) kxPainter_drawImagePart(painter, image, &whole, p.dx, p.dy, p.dw, p.dh);
    });
    const std::vector<kxGLPixel> quads = pixels(0, 0, kWidth, kHeight);
    frame([&] {
      kxPainter_flush(painter);
      drawTrianglePairs(image, draws);
    });
    EXPECT_TRUE(pixels(0, 0, kWidth, kHeight) == quads);
    EXPECT_LT(count(0, 0, kWidth, kHeight, px(kBlack)), kWidth * kHeight - 50000);
  }
  kxOOP_release(image);
}

TEST_F(Batch, GatheredFrameShowsTheSamePixelsAsOneDrawPerOperation) {
  std::vector<kxImage*> images{kxTestMask(3, 2, {255, 128, 0, 64, 255, 255}), kxTestMask(2, 2, {255, 0, 0, 255}),
                               kxTestImage(2, 2, {kRed, kGreen, kBlue, kWhite})};
  for (double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    kxPainter_setPixelScale(painter, scale);
    frame([&] { scene(painter, images, true); });
    const std::vector<kxGLPixel> oneByOne = pixels(0, 0, kWidth, kHeight);
    frame([&] { scene(painter, images, false); });
    EXPECT_TRUE(pixels(0, 0, kWidth, kHeight) == oneByOne);
    EXPECT_GT(count(0, 0, kWidth, kHeight, px(kWhite)), 100);
    screenshot(scale == 1.0 ? "-1" : "-2");
  }
  for (kxImage* image : images) kxOOP_release(image);
}

// Raw GL drawing after a flush lands over what the painter drew, at the clip entry's origin and
// inside its scissor.
TEST_F(Batch, FlushDrawsTheGatheredPrimitivesAndGivesGLTheClip) {
  frame([&] {
    kxRect clip{40, 40, 20, 20};
    kxPainter_pushClipRect(painter, &clip);
    fill(0, 0, 20, 20, kRed);
    kxPainter_flush(painter);
    glDisable(GL_TEXTURE_2D);
    glColor4ub(0, 0, 255, 255);
    glRecti(10, 10, 40, 40);
    kxPainter_popClipRect(painter);
  });
  EXPECT_EQ(pixel(45, 45), px(kRed));
  EXPECT_EQ(pixel(55, 55), px(kBlue));
  EXPECT_EQ(pixel(65, 65), px(kBlack));
}

// Thousands of primitives in one entry all reach the frame.
TEST_F(Batch, ManyPrimitivesGrowTheStore) {
  frame([&] {
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) fill(2 * x, 2 * y, 1, 1, kGreen);
    }
  });
  EXPECT_EQ(count(0, 0, 200, 200, px(kGreen)), 10000);
}

// Small masks take a place in the shared atlas (slot 1) instead of a texture of their own; a mask
// that changes gives its place up and shows its new coverage; a large one keeps its own texture.
TEST_F(Batch, SmallMasksShareTheAtlasAndChangedOnesMove) {
  constexpr int kWide = kxPainterAtlas_MaxImageSide + 1;
  kxImage* small = fullRow(2);
  kxImage* wide = fullRow(kWide);
  auto draw = [&] {
    frame([&] {
      kxPainter_setImageOp(painter, kxImageOp_Tint);
      kxPainter_setColor(painter, &kGreen);
      const kxGlyphPiece pieces[] = {{small, {0, 0, 2, 1}, 10, 10, 2, 1}, {wide, {0, 0, kWide, 1}, 10, 20, kWide, 1}};
      kxPainter_drawGlyphs(painter, pieces, 2);
    });
  };
  draw();
  const kxInt32 place = kxImage_getImageID(small, 1);
  EXPECT_NE(place, -1);
  EXPECT_EQ(kxImage_getImageID(small, 0), -1);
  EXPECT_NE(kxImage_getImageID(wide, 0), -1);
  EXPECT_EQ(kxImage_getImageID(wide, 1), -1);
  EXPECT_EQ(count(10, 10, 2, 1, px(kGreen)), 2);
  EXPECT_EQ(count(10, 20, kWide, 1, px(kGreen)), kWide);

  kxImage_getPixelBuffer(small)[1] = 0;
  kxSigSlot_emit(small, "imageChanged", small);
  EXPECT_EQ(kxImage_getImageID(small, 1), -1);
  draw();
  EXPECT_NE(kxImage_getImageID(small, 1), place);
  EXPECT_EQ(pixel(10, 10), px(kGreen));
  EXPECT_EQ(pixel(11, 10), px(kBlack));
  kxOOP_release(small);
  kxOOP_release(wide);
}

// The atlas's texels are whatever GL left until an image takes them: an image placed next to
// texels that hold coverage still has a frame of zero texels, which a filter reaching past its
// edge reads.
TEST_F(Batch, AnAtlasPlaceIsFramedInZerosWhateverTheTexelsAroundHeld) {
  kxImage* dot = fullRow(1);
  const kxInt32 first = kxPainterAtlas_place(dot->imageData);
  kxOOP_release(dot);
  ASSERT_NE(first, -1);
  const int x = first % 65536 + 2, y = first / 65536;
  constexpr int kW = 3, kH = 2;
  ASSERT_LE(x + kW + 1, kxPainterAtlas_Side);
  // Coverage where the next place and its frame will be.
  const std::vector<kxUInt8> full((kW + 2) * (kH + 2), 255);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(kxPainterAtlas_texture()));
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x - 1, y - 1, kW + 2, kH + 2, GL_ALPHA, GL_UNSIGNED_BYTE, full.data());
  kxImage* mask = kxTestMask(kW, kH, {10, 20, 30, 40, 50, 60});
  ASSERT_EQ(kxPainterAtlas_place(mask->imageData), x + y * 65536);

  std::vector<kxUInt8> texels(kxPainterAtlas_Side * kxPainterAtlas_Side);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, texels.data());
  auto at = [&](int tx, int ty) { return texels[static_cast<size_t>(ty) * kxPainterAtlas_Side + tx]; };
  for (int ty = y - 1; ty <= y + kH; ++ty) {
    for (int tx = x - 1; tx <= x + kW; ++tx) {
      const bool inside = tx >= x && tx < x + kW && ty >= y && ty < y + kH;
      EXPECT_EQ(at(tx, ty), inside ? 10 * (1 + (tx - x) + kW * (ty - y)) : 0) << tx << ", " << ty;
    }
  }
  kxOOP_release(mask);
}

// A tinted glyph image of colours is drawn from a texture of its coverage alone (slot 1), with no
// texture of its colours: it shows the painter's colour over its alpha, as a mask of that alpha
// does. A change gives the texture up and the next frame shows the new coverage.
TEST_F(Batch, ATintedGlyphOfColoursIsDrawnFromItsCoverage) {
  kxImage* colours = kxTestImage(3, 1, {{255, 0, 0, 255}, {0, 90, 200, 128}, {255, 255, 255, 0}});
  kxImage* mask = kxTestMask(3, 1, {255, 128, 0});
  auto draw = [&] {
    frame([&] {
      kxPainter_setImageOp(painter, kxImageOp_Tint);
      kxPainter_setColor(painter, &kGreen);
      const kxGlyphPiece pieces[] = {{colours, {0, 0, 3, 1}, 10, 10, 3, 1}, {mask, {0, 0, 3, 1}, 10, 20, 3, 1}};
      kxPainter_drawGlyphs(painter, pieces, 2);
    });
  };
  draw();
  EXPECT_EQ(kxImage_getImageID(colours, 0), -1);
  EXPECT_GE(kxImage_getImageID(colours, 1), 0);
  EXPECT_TRUE(pixels(10, 10, 3, 1) == pixels(10, 20, 3, 1));
  EXPECT_EQ(pixel(10, 10), px(kGreen));
  EXPECT_EQ(pixel(12, 10), px(kBlack));

  kxImage_getPixelBuffer(colours)[3] = 0;
  kxSigSlot_emit(colours, "imageChanged", colours);
  EXPECT_EQ(kxImage_getImageID(colours, 1), -1);
  draw();
  EXPECT_EQ(pixel(10, 10), px(kBlack));
  EXPECT_EQ(pixel(11, 10), pixel(11, 20));
  kxOOP_release(colours);
  kxOOP_release(mask);
}

// A glyph cut to its clip entry shows the texels that fall inside the clip, not its first ones.
TEST_F(Batch, AGlyphCutToItsClipShowsTheTexelsInsideTheClip) {
  kxImage* mask = kxTestMask(3, 1, {255, 0, 255});
  frame([&] {
    kxRect clip{30, 30, 10, 10};
    kxPainter_pushClipRect(painter, &clip);
    kxPainter_setImageOp(painter, kxImageOp_Tint);
    kxPainter_setColor(painter, &kGreen);
    const kxGlyphPiece piece{mask, {0, 0, 3, 1}, -1, 0, 3, 1};
    kxPainter_drawGlyphs(painter, &piece, 1);
    kxPainter_popClipRect(painter);
  });
  EXPECT_EQ(pixel(29, 30), px(kBlack));
  EXPECT_EQ(pixel(30, 30), px(kBlack));
  EXPECT_EQ(pixel(31, 30), px(kGreen));
  kxOOP_release(mask);
}

// A large opaque fill lights the same pixels in the same order as the small fills it is made of.
TEST_F(Batch, LargeFillsShowTheSamePixelsAsTheirStrips) {
  frame([&] { largeFills(painter, true); });
  const std::vector<kxGLPixel> strips = pixels(0, 0, kWidth, kHeight);
  frame([&] { largeFills(painter, false); });
  EXPECT_TRUE(pixels(0, 0, kWidth, kHeight) == strips);
  EXPECT_GT(count(0, 0, kWidth, kHeight, px(kWhite)), 100 * 100);
  EXPECT_GT(count(0, 0, kWidth, kHeight, px({200, 100, 50, 255})), 100 * 100);
  EXPECT_EQ(pixel(10, 10), px({40, 80, 120, 255}));
  screenshot();
}

// Opaque fills drawn ahead of the translucent primitives they meet no pixel of leave the pixels of
// drawing each in turn.
TEST_F(Batch, OpaqueFillsKeepTheirPlaceAmongTranslucentPrimitives) {
  frame([&] { cells(painter, true); });
  const std::vector<kxGLPixel> oneByOne = pixels(0, 0, kWidth, kHeight);
  frame([&] { cells(painter, false); });
  EXPECT_TRUE(pixels(0, 0, kWidth, kHeight) == oneByOne);
  EXPECT_GT(count(0, 0, kWidth, kHeight, px({30, 60, 90, 255})), 100);
  screenshot();
}

// A new painter's first frame draws its opaque fills with the batch, in the one texturing state of
// its shapes and glyphs; from the second frame they gather apart. Both frames show the same pixels.
TEST_F(Batch, TheFirstFrameDrawsItsFillsWithTheBatchAndShowsTheSamePixels) {
  auto scene = [&](kxInt32 expectedFills) {
    frame([&] {
      fill(5, 5, 10, 10, kRed);
      EXPECT_EQ(painter->fills.count, expectedFills);
      largeFills(painter, false);
      cells(painter, false);
    });
  };
  scene(0);
  const std::vector<kxGLPixel> first = pixels(0, 0, kWidth, kHeight);
  scene(4);
  EXPECT_TRUE(pixels(0, 0, kWidth, kHeight) == first);
  EXPECT_GT(count(0, 0, kWidth, kHeight, px({30, 60, 90, 255})), 100);
  EXPECT_GT(count(0, 0, kWidth, kHeight, px(kWhite)), 100 * 100);
}
