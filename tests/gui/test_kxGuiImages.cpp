// The built-in images: registered once under their names and sizes, loaded without any file.
#include "kxGuiImages.h"
#include "kxGuiTestTree.h"
#include "kxImage.h"
#include "kxgui.h"

namespace {

using GuiImages = kxGuiTest;

TEST_F(GuiImages, AllSixtyThreeAreRegisteredUnderTheirNamesAndSizes) {
  // Guards the table size that the loop below walks.
  ASSERT_EQ(kxGuiImages_count, 63);
  const struct {
    int index;
    const char* name;
    int w, h;
  } samples[] = {{0, "@/images/kxgui_bm_mini_16x16.png", 16, 16},
                 {3, "@/images/cursors/kxmousecursorshape_arrow.png", 32, 32},
                 {17, "@/images/cursors/kxmousecursorshape_wait_00.png", 20, 20},
                 {24, "@/images/cursors/kxmousecursorshape_wait_07.png", 20, 20},
                 {27, "@/images/kxdecorator/kx_check.png", 16, 16},
                 {36, "@/images/kxdecorator/kx_maxrest.png", 8, 8},
                 {45, "@/images/kxdecorator/kx_keyboard.png", 22, 15},
                 {53, "@/images/kxdecorator/kx_spindown.png", 8, 10},
                 {62, "@/images/kxdecorator/kx_cloud.png", 24, 24}};
  for (const auto& s : samples) {
    // The table entry at each index carries the expected name, and the image loads from that name
    // alone, with no file behind it.
    EXPECT_STREQ(kxGuiImages_table[s.index].name, s.name);
    kxImage* image = kxImage_loadImage(s.name);
    ASSERT_NE(image, nullptr) << s.name;
    EXPECT_EQ(kxImage_getWidth(image), s.w);
    EXPECT_EQ(kxImage_getHeight(image), s.h);
    // A depth of 4 agrees with the bytesPerRow of 4 × width checked below for every entry.
    EXPECT_EQ(kxImage_getDepth(image), 4u);
    kxOOP_release(image);
  }
  for (int i = 0; i < kxGuiImages_count; ++i) {
    // For every name the resource manager answers the table entry itself, not another record.
    EXPECT_EQ(kxResourceManager_getResourceImage(kxGuiImages_table[i].name), &kxGuiImages_table[i]);
    EXPECT_EQ(kxGuiImages_table[i].bytesPerRow, 4 * kxGuiImages_table[i].width);
  }
}

TEST_F(GuiImages, TheHookRegistersOnceAndUnknownNamesLoadNothing) {
  kxr_kxguiInitResourceData();
  // A second call must not register the images again: the first entry is still found as the same
  // table element.
  kxr_kxguiInitResourceData();
  EXPECT_EQ(kxResourceManager_getResourceImage(kxGuiImages_table[0].name), &kxGuiImages_table[0]);
  EXPECT_EQ(kxImage_loadImage("@/images/kxdecorator/kx_nothing.png"), nullptr);
  // A folder alone names no image.
  EXPECT_EQ(kxImage_loadImage("@/images/"), nullptr);
}

// The arrow cursor's tip sits on its hot spot (3, 2): that pixel is drawn, the ones left of and
// above it are not.
TEST_F(GuiImages, TheArrowCursorHasItsTipOnTheHotSpot) {
  kxImage* arrow = kxImage_loadImage("@/images/cursors/kxmousecursorshape_arrow.png");
  ASSERT_NE(arrow, nullptr);
  // Reads only the alpha of one pixel; r, g and b are discarded.
  auto alpha = [&](int x, int y) {
    kxUInt8 r, g, b, a;
    kxImage_getPixel(arrow, x, y, &r, &g, &b, &a);
    return a;
  };
  EXPECT_GT(alpha(3, 2), 100);
  EXPECT_EQ(alpha(1, 0), 0);
  EXPECT_EQ(alpha(0, 2), 0);
  kxOOP_release(arrow);
}

}  // namespace
