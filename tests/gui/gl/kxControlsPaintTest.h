// The fixture of the controls' drawing tests: the "kestrix" decorator and DejaVu Sans 14 as the
// toolkit's defaults, and a control made at a rect.
#pragma once

#include <utility>

#include "kxBaseDecorator.h"
#include "kxFont.h"
#include "kxFontManager.h"
#include "kxGuiDefaults.h"
#include "kxWidgetPaintTest.h"
#include "kxfonts.h"
#include "kxgraphics.h"

// The "kestrix" decorator and DejaVu Sans 14 as the toolkit's defaults.
class kxControlsPaintTest : public kxWidgetPaintTest {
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
  // The first and last column of the image holding anything but the black behind it, or -1.
  std::pair<int, int> inkColumns(int w, int h) const {
    int first = -1, last = -1;
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y)
        if (!(at(x, y) == kxPx(0, 0, 0))) {
          if (first < 0) first = x;
          last = x;
        }
    return {first, last};
  }
  kxFont* font = nullptr;
};

template <class W>
inline W* control(kxRect rect) {
  W* w = kxClassEngine<W>::construct(nullptr, true);
  kxWidget_setRect(w, &rect);
  return w;
}

