// The controls in a real program: the demo runs in its own window on the test display and is
// driven with xdotool (pointer moves, clicks, keys), its printed lines are read back, and a
// screenshot of its window is saved.
#include <gtest/gtest.h>

#include "kxE2E.h"

namespace {

class ControlsDemo : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(demo.start(KX_CONTROLS_DEMO_EXE));
    ASSERT_TRUE(demo.waitFor("ready"));
    ASSERT_TRUE(demo.findWindow("Kestrix controls"));
  }
  kxE2EProgram demo;
};

TEST_F(ControlsDemo, ClicksAndKeysReachEachControl) {
  ASSERT_TRUE(demo.click({25, 30}));  // the check box
  EXPECT_TRUE(demo.waitFor("check 1"));
  ASSERT_TRUE(demo.click({155, 60}));  // the second radio button
  EXPECT_TRUE(demo.waitFor("radio B 1"));
  ASSERT_TRUE(demo.click({100, 98}));  // the slider, right of its handle: one page up
  EXPECT_TRUE(demo.waitFor("slider 10"));
  ASSERT_TRUE(demo.click({40, 132}));  // into the spin box's field, then its whole text replaced
  ASSERT_TRUE(demo.key("ctrl+a"));
  ASSERT_TRUE(demo.type("42"));
  ASSERT_TRUE(demo.key("Return"));
  EXPECT_TRUE(demo.waitFor("spin 42"));
  ASSERT_TRUE(demo.click({105, 180}));  // the second tab
  EXPECT_TRUE(demo.waitFor("tab 1"));
  EXPECT_TRUE(demo.screenshot());
  ASSERT_TRUE(demo.click({30, 415}));  // the tool bar's first button
  EXPECT_TRUE(demo.waitFor("open 1"));
}

}  // namespace
