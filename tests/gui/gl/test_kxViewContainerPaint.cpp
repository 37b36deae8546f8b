// A view stack drawn half-way through a slide: the leaving page on the left, the entering page
// coming in from the right, each exactly where the frame count puts it.
#include "kxPalette.h"
#include "kxViewContainer.h"
#include "kxViewContainerManager.h"
#include "kxWidgetPaintTest.h"

namespace {

using ViewStackPaint = kxWidgetPaintTest;

kxViewContainer* colouredPage(kxByteColor colour) {
  kxViewContainer* page = kxClassEngine<kxViewContainer>::construct(nullptr, true);
  kxWidget_setOpaque(page, true);
  kxPalette* palette = kxPalette_ctor(nullptr, true);
  kxPalette_setColor(palette, kxPaletteRole_Background, &colour);
  kxWidget_setPalette(page, palette);
  kxOOP_release(palette);
  return page;
}

TEST_F(ViewStackPaint, ASlideHalfWayShowsBothPages) {
  kxViewContainerManager* stack = kxClassEngine<kxViewContainerManager>::construct(nullptr, true);
  kxRect all{0, 0, 200, 100};
  kxWidget_setRect(stack, &all);
  kxViewContainerManager_addRootView(stack, colouredPage({255, 0, 0, 255}));
  kxViewContainerManager_addView(stack, colouredPage({0, 255, 0, 255}));
  kxViewContainerManager_start(stack);
  kxViewContainerManager_goToNextView(stack, 3);
  // After nine frames the entering page has moved 3·9·8/2 = 108 pixels: it starts at x = 92.
  for (int frame = 0; frame < 9; ++frame) kxWidget_pulse(stack);
  paint(stack, 200, 100);
  EXPECT_EQ(at(0, 50), kxPx(255, 0, 0));
  EXPECT_EQ(at(91, 99), kxPx(255, 0, 0));
  EXPECT_EQ(at(92, 0), kxPx(0, 255, 0));
  EXPECT_EQ(at(199, 50), kxPx(0, 255, 0));
  kxOOP_release(stack);
}

}  // namespace
