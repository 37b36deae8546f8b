// Text on a desktop of pixel scale 2, in the image font made for that scale and in DejaVu Sans
// through the TrueType handler: each glyph stands where the font's own advances (device pixels)
// put it, so a line is spaced as evenly as at scale 1. The scale is fixed once per process when the
// font module starts, so the test runs in a process of its own.
#include <functional>
#include <string>
#include <vector>

#include "kxPainterTest.h"
#include "../kxTestFonts.h"
#include "kxFontManager.h"
#include "kxGlyphData.h"
#include "kxImageFont.h"
#include "kxScreen.h"
#include "kxString.h"
#include "kxTestFreshProcess.h"

namespace {

double desktopOfScaleTwo() { return 2.0; }

constexpr int kBand = 60;  // device rows read back, from the top

class ScaleTwoText : public kxPainterTest {
 protected:
  void start() {
    kxScreen_setPlatformQuery(&desktopOfScaleTwo);
    kxTestFontsInit();
    kxFontManager_registerFontHandler("kxImageFontHandler");
    kxFontManager_registerFontHandler("kxTTFFontHandler");
    kxFontManager_loadFonts(kxTestKffDir.c_str());
    kxFontManager_loadFonts(KX_DEJAVU_DIR);
    kxPainter_setPixelScale(painter, 2.0);
  }
  void TearDown() override {
    kxOOP_release(text);
    kxPainterTest::TearDown();
  }
  // The top rows of the window after drawing the bytes at logical (x, y) in white on black.
  std::vector<kxGLPixel> draw(kxFont* font, const std::string& bytes, int x, int y) {
    kxString_set(text, bytes.c_str());
    frame([&] {
      kxPainter_setColor(painter, &kWhite);
      kxPainter_setFont(painter, font);
      kxPainter_drawText(painter, text, x, y, kxTextAlign_Left);
    });
    return pixels(0, 0, kWidth, kBand);
  }
  // The leftmost device column where the two pictures differ; -1 where they are the same.
  static int firstColumnChanged(const std::vector<kxGLPixel>& a, const std::vector<kxGLPixel>& b) {
    for (int col = 0; col < kWidth; ++col)
      for (int row = 0; row < kBand; ++row)
        if (a[static_cast<size_t>(row * kWidth + col)] != b[static_cast<size_t>(row * kWidth + col)]) return col;
    return -1;
  }

  kxString* text = kxString_ctor(nullptr, true);
};

// Glyph i's left edge in the line: where drawing it after glyphs 0 to i-1 first changes the
// picture. It must be where the glyph alone leaves its left edge, moved by the advances of the
// glyphs before it.
TEST_F(ScaleTwoText, EachGlyphStandsWhereTheFontsAdvancesPutIt) {
  if (kxTest_ranInFreshProcess()) return;
  start();
  auto* kestrix = kxOOP_cast<kxImageFont>(kxFontManager_getFont("kestrix", "14", "n"));
  ASSERT_NE(kestrix, nullptr);
  EXPECT_STREQ(kxString_get(kxFont_getFace(kestrix)), "kestrix-14-n-x2.0");
  kxFont* dejaVu = kxFontManager_getFont("DejaVu Sans", "14", "n");
  ASSERT_NE(dejaVu, nullptr);
  struct Case {
    kxFont* font;
    std::function<kxInt32(int)> advance;  // device pixels
  };
  const Case cases[] = {
      {kestrix, [&](int code) { return kestrix->advance[code]; }},
      {dejaVu, [&](int code) { return kxFont_getGlyphData(dejaVu, code)->advance; }},
  };
  const int x = 7, y = 5;
  const std::vector<kxGLPixel> blank = draw(kestrix, "", x, y);
  for (const Case& c : cases) {
    for (const std::string line : {"Choose your language", "Example dialog", "Install Kestrel Notes"}) {
      SCOPED_TRACE(std::string(kxString_get(kxFont_getFace(c.font))) + ": " + line);
      std::vector<kxGLPixel> before = blank;
      kxInt32 pen = 0;
      for (size_t i = 0; i < line.size(); ++i) {
        const int code = line[i];
        std::vector<kxGLPixel> after = draw(c.font, line.substr(0, i + 1), x, y);
        if (code != ' ') {
          const int alone = firstColumnChanged(draw(c.font, line.substr(i, 1), x, y), blank);
          ASSERT_GE(alone, 0) << "'" << line[i] << "' leaves no ink";
          EXPECT_NEAR(firstColumnChanged(after, before), alone + pen, 1) << "glyph " << i << " '" << line[i] << "'";
        }
        pen += c.advance(code);
        before = std::move(after);
      }
    }
  }
  draw(kestrix, "Choose your language", x, y);
  screenshot("", 320, kBand);
}

}  // namespace
