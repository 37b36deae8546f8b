// The fixture of the controls' drawing tests: the "kestrix" decorator and DejaVu Sans 14 as the
// toolkit's defaults, a control made at a rectangle, a plain red image.
#pragma once

#include <cstdint>
#include <utility>

#include "kxFont.h"
#include "kxGuiDefaults.h"
#include "kxImageData.h"
#include "kxWidgetPaintTest.h"

// The "kestrix" decorator and DejaVu Sans 14 as the toolkit's defaults.
class ControlsPaint : public kxWidgetPaintTest {
 protected:
  static void SetUpTestSuite() {
    kxWidgetPaintTest::SetUpTestSuite();
    kxWidgetPaintTest_loadDejaVu();
  }
  void SetUp() override {
    kxWidgetPaintTest::SetUp();
    kxWidgetPaintTest_useKestrixLook();
    font = kxGuiDefaults_getFont();
    ASSERT_NE(font, nullptr);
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

inline kxImage* redImage(int w, int h) {
  kxImage* i = kxImage_ctor(nullptr, true);
  kxImage_setDepth(i, kxImageDepth_Rgba);
  kxImageData_allocate(i->imageData, kxImageDepth_Rgba, w, h);
  for (int p = 0; p < w * h; ++p) {
    std::uint8_t* px = i->imageData->data + p * 4;
    px[0] = 255, px[1] = 0, px[2] = 0, px[3] = 255;
  }
  return i;
}

