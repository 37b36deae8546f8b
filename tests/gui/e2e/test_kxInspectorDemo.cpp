// The inspector in a real program, driven with xdotool: a row picked in the list of objects shows
// the object's count in the inspector, and a number typed there and ended with Return reaches the
// object.
#include <gtest/gtest.h>

#include "kxE2E.h"

namespace {

TEST(InspectorDemo, ANumberTypedIntoTheCountCellReachesThePickedObject) {
  kxE2EProgram demo;
  ASSERT_TRUE(demo.start(KX_INSPECTOR_DEMO_EXE));
  ASSERT_TRUE(demo.waitFor("ready"));
  ASSERT_TRUE(demo.findWindow("kxInspectorDemo"));
  ASSERT_TRUE(demo.waitForText("row First "));
  ASSERT_TRUE(demo.clickAt("row First"));
  ASSERT_TRUE(demo.waitForText("editor "));
  ASSERT_TRUE(demo.clickAt("editor"));
  ASSERT_TRUE(demo.key("End BackSpace BackSpace BackSpace"));
  ASSERT_TRUE(demo.type("42"));
  // The field may commit before Return arrives, and the program then ends.
  demo.key("Return");
  EXPECT_TRUE(demo.waitFor("count First 42"));
  EXPECT_EQ(demo.waitForExit(), 0) << demo.output();
}

}  // namespace
