// The 3D view widget inside a toolkit frame: its blue area and the renderer's viewport on its
// rectangle, and the 2D painting that follows it in the same frame.
#include "kx3dRender.h"
#include "kx3dWidget.h"
#include "kxControls.h"
#include "kxControlsPaintTest.h"
#include "kxPalette.h"

namespace {

using ThreeDWidgetPaint = ControlsPaint;

TEST_F(ThreeDWidgetPaint, TheRendererDrawsInItsRectangleAndTheFrameGoesOnAfterIt) {
  kxWidget* root = control<kxWidget>({0, 0, 300, 200});
  kxWidget_setOpaque(root, true);
  auto* view = control<kx3dWidget>({10, 20, 200, 100});
  kxTree_addChild(root, view);
  auto* after = control<kx3dWidget>({230, 20, 50, 50});  // a second one, filled by 2D painting
  kxTree_addChild(root, after);
  paint(root, 300, 200, "");
  ASSERT_NE(kx3dWidget_renderer(), nullptr);
  EXPECT_EQ(kx3dWidget_renderer()->viewport, (kxRect{230, 130, 50, 50}));  // the last one drawn
  const kxByteColor* back = kxControls_color(root, kxPaletteRole_Background);
  kxGLPixel background = kxPx(back->r, back->g, back->b);
  EXPECT_EQ(at(15, 25), kxPx(0, 76, 180));
  EXPECT_EQ(at(205, 115), kxPx(0, 76, 180));
  EXPECT_EQ(at(5, 25), background);     // left of it
  EXPECT_EQ(at(15, 125), background);   // below it
  EXPECT_EQ(at(220, 40), background);   // between the two
  EXPECT_EQ(at(231, 21), kxPx(0, 76, 180));  // the second one's 2D fill lands on its own place
  EXPECT_EQ(at(278, 68), kxPx(0, 76, 180));
  EXPECT_EQ(at(282, 40), background);
  EXPECT_EQ(at(250, 72), background);
  kxOOP_release(root);
}

}  // namespace
