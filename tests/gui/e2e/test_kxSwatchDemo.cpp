// The swatch of docs/writing-a-control.md in a real program, driven with xdotool: a click raises
// its level, says so and shows the new grey.
#include <gtest/gtest.h>

#include "kxDemoTest.h"

namespace {

// [doc e2e]
class SwatchDemo : public kxDemoTest {
 protected:
  void SetUp() override { open(KX_SWATCH_DEMO_EXE, "Kestrix swatch"); }
};

TEST_F(SwatchDemo, AClickRaisesTheLevelAndShowsTheNewGrey) {
  ASSERT_TRUE(demo.waitForLast("value swatch", "0"));
  EXPECT_TRUE(shows(rect("swatch").at(5, 5), {0, 0, 0}, "-black"));
  ASSERT_TRUE(demo.click(centre("swatch")));
  EXPECT_TRUE(demo.waitFor("swatchChanged"));
  EXPECT_TRUE(demo.waitForLast("value swatch", "64"));
  EXPECT_TRUE(shows(rect("swatch").at(5, 5), {64, 64, 64}, "-grey"));
  ASSERT_TRUE(demo.closeWindow());
  EXPECT_EQ(demo.waitForExit(), 0) << demo.output();
}
// [doc end]

}  // namespace
