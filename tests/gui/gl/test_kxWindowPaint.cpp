// What the drawn window looks like: the title bar's height and colour, active and inactive, the
// border below it, the title buttons and the lit resize zone.
#include "kxFont.h"
#include "kxGuiDefaults.h"
#include "kxPalette.h"
#include "kxString.h"
#include "kxWidgetPaintTest.h"
#include "kxWindow.h"

namespace {

constexpr int kX = 20, kY = 20, kWindowW = 200, kWindowH = 150;

// A 200 x 150 window at (20, 20) of a 260 x 200 root, "kestrix" decorator, DejaVu Sans 14.
class WindowPaint : public kxWidgetPaintTest {
 protected:
  static void SetUpTestSuite() {
    kxWidgetPaintTest::SetUpTestSuite();
    kxWidgetPaintTest_loadDejaVu();
  }
  void SetUp() override {
    kxWidgetPaintTest::SetUp();
    kxWidgetPaintTest_useKestrixLook();
    root = kxWidget_ctor(nullptr, true);
    kxRect all{0, 0, 260, 200};
    kxWidget_setRect(root, &all);
    window = kxWindow_ctor(nullptr, true);
    kxTree_addChild(root, window);
    kxRect r{kX, kY, kWindowW, kWindowH};
    kxWidget_setRect(window, &r);
    kxString* title = kxString_ctor(nullptr, true);
    kxString_set(title, "Kestrix");
    kxWindow_setTitle(window, title);
    kxOOP_release(title);
  }
  void TearDown() override {
    kxOOP_release(root);
    kxGuiDefaults_release();
    kxWidgetPaintTest::TearDown();
  }
  static kxGLPixel role(kxInt32 r) {
    const kxByteColor* c = kxPalette_getColor(kxGuiDefaults_getPalette(), r);
    return kxPx(c->r, c->g, c->b);
  }
  // The first row, going down the window's column x (window coordinates) from the top, whose
  // colour differs from the top row's.
  int rowsOfTopColour(int x) const {
    kxGLPixel top = at(kX + x, kY);
    int y = 0;
    while (y < kWindowH && at(kX + x, kY + y) == top) ++y;
    return y;
  }

  kxWidget* root = nullptr;
  kxWindow* window = nullptr;
};

TEST_F(WindowPaint, ActiveAndInactiveTitleBarsAreTwentySixHighInTheirRoleColours) {
  kxFont* font = kxWidget_getFont(window);
  ASSERT_NE(font, nullptr);
  ASSERT_LT(kxFont_getHeight(font), 21);
  kxWindow_setWindowFlag(window, kxWindowFlag_Border, false);
  kxWidget_requestActivate(window);
  paint(root, 260, 200, "-active");
  EXPECT_EQ(at(kX + 140, kY), role(kxPaletteRole_TitleActive));
  EXPECT_EQ(rowsOfTopColour(140), 26);
  EXPECT_EQ(at(kX + 140, kY + 26), role(kxPaletteRole_Background));
  kxWidget_requestActivate(root);
  paint(root, 260, 200, "-inactive");
  EXPECT_EQ(at(kX + 140, kY), role(kxPaletteRole_TitleInactive));
  EXPECT_EQ(rowsOfTopColour(140), 26);
  EXPECT_NE(role(kxPaletteRole_TitleActive), role(kxPaletteRole_TitleInactive));
}

TEST_F(WindowPaint, TheBorderRunsThreePixelsAroundTheAreaBelowTheTitleInTheTitleColour) {
  kxWidget_requestActivate(window);
  paint(root, 260, 200);
  kxGLPixel border = role(kxPaletteRole_TitleActive);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(at(kX + 140, kY + 26 + i), border) << i;      // top line, below the title bar
    EXPECT_EQ(at(kX + i, kY + 80), border) << i;            // left
    EXPECT_EQ(at(kX + kWindowW - 1 - i, kY + 80), border) << i;   // right
    EXPECT_EQ(at(kX + 140, kY + kWindowH - 1 - i), border) << i;  // bottom
  }
  EXPECT_EQ(at(kX + 3, kY + 80), role(kxPaletteRole_Background));
  EXPECT_EQ(at(kX + 140, kY + 29), role(kxPaletteRole_Background));
}

TEST_F(WindowPaint, TitleButtonsAreDrawnAtTheirZonesAndClearingResizableHidesMaximise) {
  kxWidget_requestActivate(window);
  paint(root, 260, 200, "-both");
  kxGLPixel bar = role(kxPaletteRole_TitleActive);
  // Inside each button something else than the plain title colour is drawn.
  auto marked = [&](int left) {
    int other = 0;
    for (int y = 6; y < 22; ++y)
      for (int x = left; x < left + 16; ++x) other += !(at(kX + x, kY + y) == bar);
    return other;
  };
  EXPECT_GT(marked(kWindowW - 22), 20);
  EXPECT_GT(marked(kWindowW - 41), 20);
  EXPECT_EQ(marked(kWindowW - 60), 0);
  kxWindow_setWindowFlag(window, kxWindowFlag_Resizable, false);
  paint(root, 260, 200, "-fixed");
  EXPECT_GT(marked(kWindowW - 22), 20);
  EXPECT_EQ(marked(kWindowW - 41), 0);
}

TEST_F(WindowPaint, TheHoveredResizeEdgeIsLit) {
  kxWidget_requestActivate(window);
  window->hitCode = kxWindowHitCode_Right;
  paint(root, 260, 200);
  const kxByteColor* c = kxPalette_getColor(kxGuiDefaults_getPalette(), kxPaletteRole_TitleActive);
  kxByteColor lit = kxByteColor_lighter(c, 80);
  EXPECT_EQ(at(kX + kWindowW - 2, kY + 80), kxPx(lit.r, lit.g, lit.b));
  EXPECT_EQ(at(kX + 1, kY + 80), kxPx(c->r, c->g, c->b));
}

}  // namespace
