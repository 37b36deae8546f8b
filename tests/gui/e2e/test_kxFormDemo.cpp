// A small form in a real program, driven with xdotool: a click on a button, a list row picked,
// text typed into the line editor and ended with Return, and a question answered in a message box
// at the place the program prints for its Yes button.
#include <gtest/gtest.h>

#include "kxE2E.h"

namespace {

TEST(FormDemo, AButtonARowTypedTextAndAnAnswerReachTheProgram) {
  kxE2EProgram demo;
  ASSERT_TRUE(demo.start(KX_FORM_DEMO_EXE));
  ASSERT_TRUE(demo.waitFor("ready"));
  ASSERT_TRUE(demo.findWindow("Kestrix form"));
  ASSERT_TRUE(demo.click({60, 25}));
  EXPECT_TRUE(demo.waitFor("clicked"));
  ASSERT_TRUE(demo.click({60, 90}));  // the second row of the list, 25 pixels each
  EXPECT_TRUE(demo.waitFor("selected Beta"));
  ASSERT_TRUE(demo.click({290, 64}));
  ASSERT_TRUE(demo.type("hello"));
  ASSERT_TRUE(demo.key("Return"));
  EXPECT_TRUE(demo.waitFor("typed hello"));
  ASSERT_TRUE(demo.click({250, 115}));  // Ask: the box opens and tells where Yes (left of No) is
  ASSERT_TRUE(demo.waitForText("asking "));
  EXPECT_TRUE(demo.screenshot());
  ASSERT_TRUE(demo.clickAt("asking"));
  EXPECT_TRUE(demo.waitFor("answer 8"));
  EXPECT_EQ(demo.waitForExit(), 0) << demo.output();
}

}  // namespace
