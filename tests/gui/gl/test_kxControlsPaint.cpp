// What the controls draw: the push button's panel released and pressed, the progress fill.
#include "kxBaseDecorator.h"
#include "kxFontManager.h"
#include "kxGuiDefaults.h"
#include "kxProgressBar.h"
#include "kxPushButton.h"
#include "kxString.h"
#include "kxWidgetPaintTest.h"
#include "kxfonts.h"
#include "kxgraphics.h"

namespace {

// The "kestrix" decorator and DejaVu Sans 14 as the toolkit's defaults.
class ControlsPaint : public kxWidgetPaintTest {
 protected:
  static void SetUpTestSuite() {
    kxWidgetPaintTest::SetUpTestSuite();
    kxgraphicsClassInit();
    kxfontsClassInit();
    kxFontManager_registerFontHandler("kxTTFFontHandler");
    kxFontManager_loadFonts(KX_DEJAVU_DIR);
  }
  void SetUp() override {
    kxWidgetPaintTest::SetUp();
    kxGuiDefaults_setDecorator(kxBaseDecorator_newDecoratorFromName("kestrix"));  // handed over
    font = kxFontManager_getFont("DejaVu Sans", "14", "n");
    ASSERT_NE(font, nullptr);
    kxGuiDefaults_setFont(font);
  }
  void TearDown() override {
    kxGuiDefaults_release();  // the next test starts from the plain defaults
    kxWidgetPaintTest::TearDown();
  }
  kxFont* font = nullptr;
};

template <class W>
W* control(kxRect rect) {
  W* w = kxClassEngine<W>::construct(nullptr, true);
  kxWidget_setRect(w, &rect);
  return w;
}

bool operator!=(const kxGLPixel& a, const kxGLPixel& b) { return !(a == b); }

TEST_F(ControlsPaint, APressedButtonLooksPressedAndACheckedOneStaysSo) {
  auto* button = control<kxPushButton>({0, 0, 80, 30});
  kxString* text = kxString_ctor(nullptr, true);
  kxBaseButton_setText(button, kxString_set(text, "Next"));
  kxOOP_release(text);
  paint(button, 80, 30, "-released");
  kxGLPixel released = at(40, 15);
  EXPECT_NE(released, kxPx(0, 0, 0));  // a panel is drawn
  kxBaseButton_setPressed(button, true);
  paint(button, 80, 30, "-pressed");
  kxGLPixel pressed = at(40, 15);
  EXPECT_NE(pressed, released);
  kxBaseButton_setPressed(button, false);
  kxBaseButton_setCheckable(button, true);
  kxBaseButton_setChecked(button, true);
  paint(button, 80, 30, "-checked");
  EXPECT_NE(at(40, 15), released);
  kxOOP_release(button);
}

// The fill's right edge lies at round(w * fraction); the rest shows the button face.
TEST_F(ControlsPaint, TheProgressFillCoversItsFractionAndAnEmptyRangeShowsNone) {
  auto* bar = control<kxProgressBar>({0, 0, 200, 20});
  kxProgressBar_setRange(bar, 0, 3);
  kxProgressBar_setValue(bar, 1);
  paint(bar, 200, 20, "-third");
  kxGLPixel fill = at(3, 3), face = at(196, 3);
  EXPECT_NE(fill, face);
  EXPECT_EQ(at(65, 3), fill);   // round(200 / 3) = 67: the fill ends at x = 66
  EXPECT_EQ(at(69, 3), face);
  kxProgressBar_setRange(bar, 5, 5);
  paint(bar, 200, 20, "-empty");
  EXPECT_EQ(at(3, 3), face);
  kxOOP_release(bar);
}

}  // namespace
