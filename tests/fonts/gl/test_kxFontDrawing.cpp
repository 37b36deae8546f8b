// Text drawn with the painter in the generated kestrix image fonts and in DejaVu Sans through the
// TrueType handler, read back from the window.
#include <algorithm>

#include "kxPainterTest.h"
#include "../kxTestFonts.h"
#include "kxFont.h"
#include "kxFontManager.h"
#include "kxString.h"

namespace {

struct Ink {
  int count = 0, left = kxGLTest::kWidth, top = kxGLTest::kHeight, right = -1, bottom = -1;
  bool tintedOnly = true;  // every inked pixel carries only the channels of the colour drawn
};

class FontDrawing : public kxPainterTest {
 protected:
  static void SetUpTestSuite() {
    kxTestFontsInit();
    kxFontManager_registerFontHandler("kxImageFontHandler");
    kxFontManager_registerFontHandler("kxTTFFontHandler");
    kxFontManager_loadFonts(kxTestKffDir.c_str());
    kxFontManager_loadFonts(KX_DEJAVU_DIR);
  }
  void TearDown() override {
    kxOOP_release(text);
    kxPainterTest::TearDown();
  }

  // Draws the text with the font at (x, y) in the colour, on black; what it left on the window.
  Ink draw(kxFont* font, const char* bytes, int x, int y, kxByteColor colour) {
    kxString_set(text, bytes);
    frame([&] {
      kxPainter_setColor(painter, &colour);
      kxPainter_setFont(painter, font);
      kxPainter_drawText(painter, text, x, y, kxTextAlign_Left);
    });
    Ink ink;
    std::vector<kxGLPixel> all = pixels(0, 0, kWidth, kHeight);
    for (int row = 0; row < kHeight; ++row) {
      for (int col = 0; col < kWidth; ++col) {
        const kxGLPixel& p = all[static_cast<size_t>(row * kWidth + col)];
        if (p.r == 0 && p.g == 0 && p.b == 0) continue;
        ++ink.count;
        ink.left = std::min(ink.left, col);
        ink.right = std::max(ink.right, col);
        ink.top = std::min(ink.top, row);
        ink.bottom = std::max(ink.bottom, row);
        if ((p.r && !colour.r) || (p.g && !colour.g) || (p.b && !colour.b)) ink.tintedOnly = false;
      }
    }
    return ink;
  }
  kxInt32 width(kxFont* font, const char* bytes) {
    kxString_set(text, bytes);
    return kxFont_calcTextWidth(font, text);
  }

  kxString* text = kxString_ctor(nullptr, true);
};

// "Hello" puts its ink inside the box of its measured width and line height, and none outside.
TEST_F(FontDrawing, HelloStaysInsideItsBox) {
  struct Case {
    const char* family;
    const char* size;
  };
  for (const Case& c : {Case{"kestrix", "14"}, Case{"DejaVu Sans", "20"}}) {
    SCOPED_TRACE(c.family);
    kxFont* font = kxFontManager_getFont(c.family, c.size, "n");
    ASSERT_NE(font, nullptr);
    const int x = 40, y = 30, w = width(font, "Hello"), h = kxFont_getHeight(font);
    Ink ink = draw(font, "Hello", x, y, kWhite);
    screenshot(c.family[0] == 'k' ? "_kestrix" : "_dejavu", 200, 80);
    EXPECT_GT(ink.count, 40);
    EXPECT_GE(ink.left, x);
    EXPECT_LE(ink.left, x + 3);
    EXPECT_LT(ink.right, x + w);
    EXPECT_GE(ink.right, x + w - 5);
    EXPECT_GE(ink.top, y);
    EXPECT_LT(ink.bottom, y + h);
    // The capital's top lies in the line's upper half, the baseline in its lower half.
    EXPECT_LT(ink.top, y + h / 2);
    EXPECT_GT(ink.bottom, y + h / 2);
  }
}

TEST_F(FontDrawing, BoldIsWiderThanRegular) {
  kxFont* regular = kxFontManager_getFont("kestrix", "14", "n");
  kxFont* bold = kxFontManager_getFont("kestrix", "14", "b");
  ASSERT_NE(regular, nullptr);
  ASSERT_NE(bold, nullptr);
  Ink thin = draw(regular, "Hello", 10, 10, kWhite);
  Ink wide = draw(bold, "Hello", 10, 10, kWhite);
  screenshot("_bold", 120, 40);
  EXPECT_GT(wide.right - wide.left, thin.right - thin.left);
  EXPECT_GT(wide.count, thin.count);
}

// The glyphs take the painter's colour, for both kinds of font, and the image operation is left
// as it was found.
TEST_F(FontDrawing, PainterColourTintsTheGlyphs) {
  for (kxFont* font : {kxFontManager_getFont("kestrix", "14", "bi"), kxFontManager_getFont("DejaVu Sans", "16", "b")}) {
    ASSERT_NE(font, nullptr);
    for (kxByteColor colour : {kRed, kGreen}) {
      kxPainter_setImageOp(painter, kxImageOp_Normal);
      Ink ink = draw(font, "Kestrix", 10, 10, colour);
      EXPECT_GT(ink.count, 40);
      EXPECT_TRUE(ink.tintedOnly);
      EXPECT_EQ(kxPainter_getImageOp(painter), kxImageOp_Normal);
    }
  }
  screenshot("_tint", 120, 40);
}

// Image fonts have no glyphs past 0x7F; TrueType fonts show their missing-glyph shape there.
TEST_F(FontDrawing, BytesPast0x7F) {
  EXPECT_EQ(draw(kxFontManager_getFont("kestrix", "14", "n"), "\xe9\xff", 10, 10, kWhite).count, 0);
  Ink missing = draw(kxFontManager_getFont("DejaVu Sans", "20", "n"), "\xe9", 10, 10, kWhite);
  screenshot("_missing", 60, 40);
  EXPECT_GT(missing.count, 10);
}

// Tabs and line feeds draw nothing and do not move the pen.
TEST_F(FontDrawing, ControlCodesDrawNothing) {
  kxFont* font = kxFontManager_getFont("DejaVu Sans", "20", "n");
  ASSERT_NE(font, nullptr);
  Ink plain = draw(font, "ab", 10, 10, kWhite);
  Ink withCodes = draw(font, "a\t\n\rb", 10, 10, kWhite);
  EXPECT_EQ(withCodes.count, plain.count);
  EXPECT_EQ(withCodes.right, plain.right);
}

}  // namespace
