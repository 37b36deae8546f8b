// The remaining controls in a real program, driven with xdotool through the window layer: the
// check box, the radio buttons, the slider, the spin boxes, the tab bar and the tool bar answer
// clicks, drags and typed text, and show their hover, pressed and current looks in the window's
// pixels; the tool bar follows the window's size. What each control holds is read from the lines
// the program prints.
#include <gtest/gtest.h>

#include "kxDemoTest.h"

namespace {

class Controls : public kxDemoTest {
 protected:
  void SetUp() override { open(KX_CONTROLS_DEMO_EXE, "Kestrix controls"); }
  kxE2ERect place(const std::string& prefix) const {
    kxE2ERect r;
    EXPECT_TRUE(demo.rectOf(prefix, &r));
    return r;
  }
};

TEST_F(Controls, ClicksAndKeysReachEachControl) {
  ASSERT_TRUE(demo.click(rect("check").at(5, 10)));
  EXPECT_TRUE(demo.waitFor("check 1"));
  ASSERT_TRUE(demo.click(rect("radioB").at(5, 10)));
  EXPECT_TRUE(demo.waitFor("radio B 1"));
  EXPECT_TRUE(demo.waitForLast("value radioA", "0"));
  const kxE2ERect slider = rect("slider");
  ASSERT_TRUE(demo.click(slider.at(slider.w - 30, slider.h / 2)));  // right of the handle: one page up
  EXPECT_TRUE(demo.waitFor("slider 10"));
  ASSERT_TRUE(demo.click(centre("spin.field")));  // the focus selects the whole text: typing replaces it
  ASSERT_TRUE(demo.waitForLast("focus", "spin.field"));
  ASSERT_TRUE(demo.type("42"));
  ASSERT_TRUE(demo.key("Return"));
  EXPECT_TRUE(demo.waitFor("spin 42"));
  ASSERT_TRUE(demo.click(place("tab 1").centre()));
  EXPECT_TRUE(demo.waitFor("tab 1"));
  EXPECT_TRUE(demo.screenshot());
  ASSERT_TRUE(demo.click(centre("toolOpen")));
  EXPECT_TRUE(demo.waitFor("open 1"));
  ASSERT_TRUE(demo.key("ctrl+q"));
  EXPECT_EQ(demo.waitForExit(), 0) << demo.output();
}

// The tool bar stays across the window's top whatever its size, and its buttons answer there.
TEST_F(Controls, TheToolBarSpansTheWindowAfterAResize) {
  ASSERT_TRUE(resize(400, 300));
  ASSERT_TRUE(demo.waitForText("widget toolbar 0 0 400 "));
  EXPECT_TRUE(demo.screenshot(".small"));
  ASSERT_TRUE(demo.click(centre("toolOpen")));
  EXPECT_TRUE(demo.waitFor("open 1"));
  ASSERT_TRUE(resize(900, 600));
  ASSERT_TRUE(demo.waitForText("widget toolbar 0 0 900 "));
  ASSERT_TRUE(demo.click(centre("toolQuit")));
  EXPECT_EQ(demo.waitForExit(), 0) << demo.output();
}

// The radio box is the button face colour lighter by 10, by 40 under the pointer and by 80 while
// pressed there.
TEST_F(Controls, ARadioButtonShowsThePointerAndThePress) {
  const kxE2ERect radio = rect("radioA");
  const kxE2EPoint inBox = radio.at(1, radio.h / 2 - 7);
  ASSERT_TRUE(hoverNothing());
  EXPECT_TRUE(shows(inBox, lighter(role(4), 10), ".idle"));
  ASSERT_TRUE(demo.moveTo(radio.at(60, radio.h / 2)));
  ASSERT_TRUE(demo.waitForLast("hover", "radioA"));
  EXPECT_TRUE(shows(inBox, lighter(role(4), 40), ".hovered"));
  ASSERT_TRUE(demo.mouseButton(true));
  ASSERT_TRUE(demo.waitForLast("pressed radioA", "1"));
  EXPECT_TRUE(shows(inBox, lighter(role(4), 80), ".pressed"));
  ASSERT_TRUE(demo.mouseButton(false));
  EXPECT_TRUE(demo.waitForLast("value radioA", "1"));
  ASSERT_TRUE(demo.click(rect("radioB").at(60, 10)));
  EXPECT_TRUE(demo.waitForLast("value radioB", "1"));
  EXPECT_TRUE(demo.waitForLast("value radioA", "0"));
}

// The handle is the button face lighter by 20 under the pointer; dragged, it is the selection
// colour lighter by 80 and follows the pointer.
TEST_F(Controls, TheSliderHandleShowsThePointerAndFollowsADrag) {
  kxE2ERect handle = place("handle");
  ASSERT_TRUE(demo.moveTo(handle.centre()));
  ASSERT_TRUE(demo.waitForLast("hover", "slider"));
  EXPECT_TRUE(shows(handle.at(1, 2), lighter(role(4), 20), ".hovered"));
  ASSERT_TRUE(demo.mouseButton(true));
  ASSERT_TRUE(demo.moveTo(handle.at(handle.w / 2 + 50, handle.h / 2)));
  ASSERT_TRUE(demo.waitUntil([&] { return std::stoi(demo.lastAfter("value slider")) > 0; }, "the dragged value"));
  handle = place("handle");
  EXPECT_TRUE(shows(handle.at(1, 2), lighter(role(6), 80), ".dragged"));
  ASSERT_TRUE(demo.mouseButton(false));
  EXPECT_TRUE(shows(handle.at(1, 2), lighter(role(4), 20), ".released"));
}

// The arrows are flat tool buttons: the background colour, lighter by 20 under the pointer.
TEST_F(Controls, SpinBoxesTakeTypedNumbersAndStepWithTheirArrows) {
  const kxE2ERect up = rect("spin.up");
  ASSERT_TRUE(hoverNothing());
  EXPECT_TRUE(shows(up.at(up.w / 2, 0), role(0), ".idle"));
  ASSERT_TRUE(demo.moveTo(up.centre()));
  ASSERT_TRUE(demo.waitForLast("hover", "spin.up"));
  EXPECT_TRUE(shows(up.at(up.w / 2, 0), lighter(role(0), 20), ".hovered"));
  ASSERT_TRUE(demo.click(centre("spin.field")));
  ASSERT_TRUE(demo.waitForLast("focus", "spin.field"));
  ASSERT_TRUE(demo.type("42"));
  ASSERT_TRUE(demo.key("Return"));
  EXPECT_TRUE(demo.waitForLast("value spin", "42"));
  ASSERT_TRUE(demo.click(centre("spin.up")));
  EXPECT_TRUE(demo.waitForLast("value spin", "43"));
  // Two quick clicks at one place make a double click, which does not press a button.
  const kxE2ERect down = rect("spin.down");
  ASSERT_TRUE(demo.click(down.at(down.w / 2, 3)));
  ASSERT_TRUE(demo.click(down.at(down.w / 2, down.h - 3)));
  EXPECT_TRUE(demo.waitForLast("value spin", "41"));
  ASSERT_TRUE(demo.click(centre("fspin.field")));
  ASSERT_TRUE(demo.waitForLast("focus", "fspin.field"));
  ASSERT_TRUE(demo.type("3.25"));
  ASSERT_TRUE(demo.key("Return"));
  EXPECT_TRUE(demo.waitForLast("value fspin", "3.25"));
  // The field is a line editor: it holds whatever is typed until Return reads a number from it.
  ASSERT_TRUE(demo.key("BackSpace BackSpace BackSpace BackSpace"));
  ASSERT_TRUE(demo.type("Hello, world! 1+1=2; (ok)"));
  EXPECT_TRUE(demo.waitForLast("value fspin.field", "Hello, world! 1+1=2; (ok)"));
  EXPECT_TRUE(demo.screenshot());
}

// A tab under the pointer is the background lighter by 40; the current tab is the selection
// colour.
TEST_F(Controls, TheTabBarShowsTheTabUnderThePointerAndMakesAClickedTabCurrent) {
  const kxE2ERect tab = place("tab 2");
  ASSERT_TRUE(hoverNothing());
  EXPECT_TRUE(shows(tab.at(3, 3), role(0), ".idle"));
  ASSERT_TRUE(demo.moveTo(tab.at(tab.w - 10, tab.h - 5)));
  ASSERT_TRUE(demo.waitForLast("hover", "tabs"));
  EXPECT_TRUE(shows(tab.at(3, 3), lighter(role(0), 40), ".hovered"));
  ASSERT_TRUE(demo.click(tab.at(tab.w - 10, tab.h - 5)));
  EXPECT_TRUE(demo.waitForLast("value tabs", "2"));
  EXPECT_TRUE(shows(tab.at(3, 3), role(6), ".current"));
}

}  // namespace
