// The inspector in a real program, driven with xdotool: a row picked in the list of objects shows
// the object's properties in the inspector's cells, and a number or a text typed into a cell and
// ended with Return reaches the object exactly, as do lines typed into a text area once it loses
// the focus.
#include <gtest/gtest.h>

#include "kxDemoTest.h"

namespace {

class Inspector : public kxDemoTest {
 protected:
  void SetUp() override { open(KX_INSPECTOR_DEMO_EXE, "Kestrix inspector"); }
  // Picks the object's row and gives the named field of the inspector the focus.
  void pick(const std::string& object, const std::string& field) {
    ASSERT_TRUE(demo.waitForText("row " + object + " "));
    ASSERT_TRUE(demo.clickAt("row " + object));
    ASSERT_TRUE(demo.waitUntil([&] { return showing(field); }, "the field " + field));
    ASSERT_TRUE(demo.click(rect(field).at(10, rect(field).h / 2)));
    ASSERT_TRUE(demo.waitForLast("focus", field));
  }
};

TEST_F(Inspector, ANumberTypedIntoTheCountCellReachesThePickedObject) {
  pick("First", "count.field");
  ASSERT_TRUE(demo.key("End BackSpace BackSpace BackSpace"));
  ASSERT_TRUE(demo.type("42"));
  ASSERT_TRUE(demo.key("Return"));
  EXPECT_TRUE(demo.waitFor("count First 42"));
  EXPECT_FALSE(demo.said("count Second 42"));
  ASSERT_TRUE(demo.closeWindow());
  EXPECT_EQ(demo.waitForExit(), 0) << demo.output();
}

TEST_F(Inspector, TextTypedIntoTheLabelCellReachesThePickedObjectExactly) {
  pick("Second", "label.field");
  ASSERT_TRUE(demo.type("Hello, world! 1+1=2; (ok)"));
  EXPECT_TRUE(demo.waitForLast("value label.field", "Hello, world! 1+1=2; (ok)"));
  ASSERT_TRUE(demo.key("Return"));
  EXPECT_TRUE(demo.waitFor("label Second Hello, world! 1+1=2; (ok)"));
  EXPECT_TRUE(demo.screenshot());
}

TEST_F(Inspector, LinesTypedIntoTheNotesAreaReachThePickedObjectWhenTheAreaLosesTheFocus) {
  pick("First", "notes.field");
  ASSERT_TRUE(demo.type("one"));
  ASSERT_TRUE(demo.key("Return"));
  ASSERT_TRUE(demo.type("two 2"));
  EXPECT_TRUE(demo.waitForLast("value notes.field", "one\\ntwo 2"));
  EXPECT_TRUE(demo.screenshot());
  EXPECT_FALSE(demo.said("notes First"));
  ASSERT_TRUE(demo.click(rect("label.field").at(10, rect("label.field").h / 2)));
  EXPECT_TRUE(demo.waitFor("notes First one\\ntwo 2"));
  EXPECT_FALSE(demo.said("notes Second"));
}

}  // namespace
