// What the swatch of docs/writing-a-control.md draws, read back at exact pixels.
#include "kxControlsPaintTest.h"
#include "kxString.h"
#include "kxSwatch.h"

namespace {

using SwatchPaint = ControlsPaint;

// [doc gl]
TEST_F(SwatchPaint, TheWholeSwatchTakesTheGreyOfItsLevelAndTheCaptionContrasts) {
  kxSwatch* swatch = control<kxSwatch>({0, 0, 60, 40});
  kxSwatch_setLevel(swatch, 200);
  paint(swatch, 60, 40, "-plain");
  EXPECT_EQ(at(0, 0), kxPx(200, 200, 200));
  EXPECT_EQ(at(59, 39), kxPx(200, 200, 200));
  kxString* caption = kxString_ctor(nullptr, true);
  kxSwatch_setCaption(swatch, kxString_set(caption, "Ab"));
  paint(swatch, 60, 40, "-caption");
  int first = -1, last = -1;  // the columns of the caption's dark ink, in the middle
  for (int x = 0; x < 60; ++x)
    for (int y = 0; y < 40; ++y)
      if (at(x, y).r < 100) {
        if (first < 0) first = x;
        last = x;
      }
  EXPECT_GT(first, 15);
  EXPECT_LT(last, 45);
  kxOOP_release(caption);
  kxOOP_release(swatch);
}
// [doc end]

}  // namespace
