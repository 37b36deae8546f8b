// The controls in a real program: the demo runs in its own window on the test display and is
// driven with xdotool (pointer moves, clicks, keys), its printed lines are read back, and a
// screenshot of the screen is saved.
#include <gtest/gtest.h>

#include <string>

#include "kxDesktopTest.h"

namespace {

class ControlsDemo : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(demo.start(KX_DEMO_EXE));
    ASSERT_TRUE(demo.waitFor("ready")) << "the demo did not start: " << demo.text();
    ASSERT_EQ(kxDesktop_run({"xdotool", "search", "--sync", "--name", "Kestrix controls"}), 0);
  }
  bool waitFor(const std::string& line) const { return demo.waitFor(line); }
  std::string text() const { return demo.text(); }
  static void click(int x, int y) {
    ASSERT_EQ(kxDesktop_run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"}), 0);
  }
  static int run(const std::vector<std::string>& args) { return kxDesktop_run(args); }
  // Saves the top-left w x h of the screen as a PNG.
  static bool saveScreen(const char* png, int w, int h) {
    kxDesktopShot shot;
    return kxDesktop_grab("-root", &shot) && kxDesktop_savePng(shot, png, w, h);
  }
  kxDemoProcess demo;
};

TEST_F(ControlsDemo, ClicksAndKeysReachEachControl) {
  click(25, 30);  // the check box
  EXPECT_TRUE(waitFor("check 1")) << text();
  click(155, 60);  // the second radio button
  EXPECT_TRUE(waitFor("radio B 1")) << text();
  click(100, 98);  // the slider, right of its handle: one page up
  EXPECT_TRUE(waitFor("slider 10")) << text();
  click(40, 132);  // into the spin box's field, then its whole text replaced
  ASSERT_EQ(run({"xdotool", "key", "ctrl+a"}), 0);
  ASSERT_EQ(run({"xdotool", "type", "42"}), 0);
  ASSERT_EQ(run({"xdotool", "key", "Return"}), 0);
  EXPECT_TRUE(waitFor("spin 42")) << text();
  click(105, 180);  // the second tab
  EXPECT_TRUE(waitFor("tab 1")) << text();
  EXPECT_TRUE(saveScreen("ControlsDemo.ClicksAndKeysReachEachControl.png", 640, 480));
  click(30, 415);  // the tool bar's first button
  EXPECT_TRUE(waitFor("open 1")) << text();
}

}  // namespace
