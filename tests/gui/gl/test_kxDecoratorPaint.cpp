// Both decorators drawing a button panel, a scroll button, a spin button and a border, read back
// at exact pixels; and a sheet of every built-in image to look at.
#include "kx3DDecorator.h"
#include "kxGuiDefaults.h"
#include "kxGuiImages.h"
#include "kxPalette.h"
#include "kxWidgetPaintTest.h"

namespace {

using DecoratorPaint = kxWidgetPaintTest;

// Forces alpha to 255, so an expected palette colour compares equal to a read-back pixel whatever
// alpha the byte colour carries.
kxGLPixel pixelOf(kxByteColor c) { return {c.r, c.g, c.b, 255}; }

// Reads the face colour from whatever palette the defaults hold, so call it only after SetUp has
// installed "kestrix"; each test copies it into a local value at once.
const kxByteColor& face() { return *kxPalette_getColor(kxGuiDefaults_getPalette(), kxPaletteRole_ButtonFace); }

// Every test starts from the scheme "kestrix" as the default palette.
class Decorators : public DecoratorPaint {
 protected:
  void SetUp() override {
    DecoratorPaint::SetUp();
    kxPalette* kestrix = kxPalette_newFromColorScheme("kestrix");
    kxGuiDefaults_setPalette(kestrix);
    kxOOP_release(kestrix);
  }
  // Keeps the decorator in the member so TearDown releases it even when an assertion ends the test
  // early; call it at most once per test, and make any second decorator directly and release it by
  // hand, as the title-bar test does.
  kxBaseDecorator* make(const char* name) {
    decorator = kxBaseDecorator_newDecoratorFromName(name);
    return decorator;
  }
  void TearDown() override {
    kxOOP_release(decorator);
    DecoratorPaint::TearDown();
  }
  kxBaseDecorator* decorator = nullptr;
};

// A plain panel leaves the painter's colour lighter by 80, a panel with both flags set leaves it
// darker by 20; the pixel checks below show where each fill went.
TEST_F(Decorators, FlatPanelsFillWithTheRoleAndLeaveTheTextColourSet) {
  kxBaseDecorator* d = make("kestrix");
  kxByteColor base = face();
  paintWith(120, 40, "", [&](kxPainter* p) {
    kxRect plain{0, 0, 30, 20}, both{40, 0, 30, 20}, spin{80, 0, 30, 20}, border{0, 25, 50, 12};
    kxBaseDecorator_drawButtonPanel(d, p, kxPaletteRole_ButtonFace, &plain, 0, false, false);
    EXPECT_EQ(*kxPainter_getColor(p), kxByteColor_lighter(&base, 80));
    kxBaseDecorator_drawButtonPanel(d, p, kxPaletteRole_ButtonFace, &both, 0, true, true);
    EXPECT_EQ(*kxPainter_getColor(p), kxByteColor_darker(&base, 20));
    kxBaseDecorator_drawSpinButton(d, p, kxPaletteRole_ButtonFace, &spin, 0, false, false);
    kxBaseDecorator_drawBorder(d, p, kxPaletteRole_ButtonFace, &border, true);
    // Drawn last and over the plain panel, so the face colour still read at (0, 0) and (29, 19)
    // proves the bad role painted nothing.
    kxBaseDecorator_drawButtonPanel(d, p, 99, &plain, 0, true, true);  // a bad role draws nothing
  });
  EXPECT_EQ(at(0, 0), pixelOf(base));
  EXPECT_EQ(at(29, 19), pixelOf(base));
  // One pixel past the plain panel's right edge (0 + 30) is still the cleared black.
  EXPECT_EQ(at(30, 10), kxPx(0, 0, 0));
  EXPECT_EQ(at(45, 5), pixelOf(kxByteColor_lighter(&base, 80)));
  EXPECT_EQ(at(81, 1), pixelOf(base));
  EXPECT_GT(at(80 + 30 - 2 - 6, 10).r, 150);  // the up arrow, right-aligned
  // A focused flat border draws only its edges, lighter by 40: (48, 36) lies on its bottom row,
  // while (10, 30) inside stays black.
  EXPECT_EQ(at(0, 25), pixelOf(kxByteColor_lighter(&base, 40)));
  EXPECT_EQ(at(48, 36), pixelOf(kxByteColor_lighter(&base, 40)));
  EXPECT_EQ(at(10, 30), kxPx(0, 0, 0));
}

TEST_F(Decorators, FlatScrollButtonsShiftTheirArrowWhenPressed) {
  kxBaseDecorator* d = make("kestrix");
  kxByteColor base = face();
  paintWith(60, 30, "", [&](kxPainter* p) {
    kxRect up{0, 0, 24, 24}, pressed{30, 0, 24, 24};
    // Both buttons get the same arguments except the last flag; their fill is lighter by 10
    // whether pressed or not, as checked at each left corner.
    kxBaseDecorator_drawScrollButton(d, p, kxPaletteRole_ButtonFace, &up, 0, 1, false, false);
    kxBaseDecorator_drawScrollButton(d, p, kxPaletteRole_ButtonFace, &pressed, 0, 1, false, true);
  });
  EXPECT_EQ(at(0, 0), pixelOf(kxByteColor_lighter(&base, 10)));
  EXPECT_EQ(at(30, 0), pixelOf(kxByteColor_lighter(&base, 10)));
  // The up arrow's tip row: one row lower when pressed.
  auto tipRow = [&](int x0) {
    // Scans the column through the button's middle (x0 + 12) from the top and returns the first
    // row whose red exceeds 120, or -1 when the column has none.
    for (int y = 0; y < 24; ++y) {
      if (at(x0 + 12, y).r > 120) return y;
    }
    return -1;
  };
  EXPECT_EQ(tipRow(30), tipRow(0) + 1);
}

TEST_F(Decorators, BevelledPanelsSplitInHalvesUnderTheirBevel) {
  kxBaseDecorator* d = make("kestrix3d");
  kxByteColor base = face();
  kxByteColor light = kxByteColor_lighter(&base, 80), dark = kxByteColor_darker(&base, 20);
  paintWith(120, 60, "", [&](kxPainter* p) {
    kxRect h{0, 0, 30, 20}, v{40, 0, 31, 20}, scroll{80, 0, 20, 20}, spin{0, 30, 30, 20}, border{40, 30, 40, 20};
    kxBaseDecorator_drawButtonPanel(d, p, kxPaletteRole_ButtonFace, &h, 0, false, false);
    kxBaseDecorator_drawButtonPanel(d, p, kxPaletteRole_ButtonFace, &v, 1, false, false);
    kxBaseDecorator_drawScrollButton(d, p, kxPaletteRole_ButtonFace, &scroll, 1, 0, false, true);
    kxBaseDecorator_drawSpinButton(d, p, kxPaletteRole_ButtonFace, &spin, 1, false, true);
    kxBaseDecorator_drawBorder(d, p, kxPaletteRole_ButtonFace, &border, true);
  });
  // The 20-row horizontal panel splits between rows 9 and 10: the top half lighter by 50, the
  // bottom lighter by 10.
  EXPECT_EQ(at(5, 9), pixelOf(kxByteColor_lighter(&base, 50)));
  EXPECT_EQ(at(5, 10), pixelOf(kxByteColor_lighter(&base, 10)));
  EXPECT_EQ(at(5, 0), pixelOf(light));   // raised: the top edge is light
  EXPECT_EQ(at(29, 5), pixelOf(dark));   // the right edge dark
  // The 31-wide vertical panel at x = 40 splits with 31 / 2 = 15 columns in its first half, so
  // column 54 is still lighter by 50 and column 55 starts the lighter-by-10 half.
  EXPECT_EQ(at(54, 5), pixelOf(kxByteColor_lighter(&base, 50)));
  EXPECT_EQ(at(55, 5), pixelOf(kxByteColor_lighter(&base, 10)));
  // Pressed, the bevel turns round: dark on the left edge, light on the right edge at x = 99.
  EXPECT_EQ(at(80, 5), pixelOf(dark));   // pressed scroll button: sunken
  EXPECT_EQ(at(99, 5), pixelOf(light));
  EXPECT_EQ(at(0, 35), pixelOf(dark));   // pressed spin button: sunken panel
  EXPECT_EQ(at(45, 30), pixelOf(dark));  // focused border: sunken
  EXPECT_EQ(at(79, 40), pixelOf(light));
  EXPECT_EQ(at(60, 40), kxPx(0, 0, 0));
}

TEST_F(Decorators, TitleBarsFollowTheActiveFlag) {
  kxBaseDecorator* flat = make("kestrix");
  kxBaseDecorator* bevelled = kxBaseDecorator_newDecoratorFromName("kestrix3d");
  kxPalette* pal = kxGuiDefaults_getPalette();
  paintWith(100, 20, "", [&](kxPainter* p) {
    kxRect a{0, 0, 40, 20}, b{50, 0, 40, 20};
    kxBaseDecorator_drawTitleBar(flat, p, kxPaletteRole_Selection, &a, true);
    // The bevelled bar is passed the Selection role, yet inactive it draws from TitleInactive: its
    // top half lighter by 40, its bottom half the plain colour.
    kxBaseDecorator_drawTitleBar(bevelled, p, kxPaletteRole_Selection, &b, false);
  });
  EXPECT_EQ(at(5, 5), pixelOf(*kxPalette_getColor(pal, kxPaletteRole_Selection)));
  kxByteColor inactive = *kxPalette_getColor(pal, kxPaletteRole_TitleInactive);
  EXPECT_EQ(at(55, 5), pixelOf(kxByteColor_lighter(&inactive, 40)));
  EXPECT_EQ(at(55, 15), pixelOf(inactive));
  kxOOP_release(bevelled);
}

// Not a check of pixels: the sheet is saved for a person to look at.
TEST_F(Decorators, EveryBuiltInImageOnOneSheet) {
  // Cells of 52 pixels, 8 to a row: image i goes to column i % 8 and row i / 8, 2 pixels in, so
  // image 10 sits at (106, 54).
  paintWith(8 * 52, 8 * 52, "", [&](kxPainter* p) {
    kxByteColor grey{54, 54, 54, 255};
    kxPainter_setColor(p, &grey);
    kxRect all{0, 0, 8 * 52, 8 * 52};
    kxPainter_fillRect(p, &all);
    for (int i = 0; i < kxGuiImages_count; ++i) {
      kxImage* image = kxImage_loadImage(kxGuiImages_table[i].name);
      // ASSERT_NE returns only from the lambda: a missing image ends the loop and leaves the later
      // cells grey.
      ASSERT_NE(image, nullptr);
      kxPainter_drawImageAt(p, image, (i % 8) * 52 + 2, (i / 8) * 52 + 2);
      kxOOP_release(image);
    }
  });
}

}  // namespace
