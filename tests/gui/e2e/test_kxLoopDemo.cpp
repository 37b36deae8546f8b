// The frame loop in a real program: an idle window sleeps until something wakes it. The loop
// demo runs in its own window on the test display, driven with xdotool; each piece of news it
// is given (a thread's end, a timer, a slide of its page stack) shows up in a frame only when the
// window is woken for it, and a quit from inside two nested question boxes ends the program.
#include <gtest/gtest.h>

#include <string>

#include "kxE2E.h"

namespace {

class LoopDemo : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(demo.start(KX_LOOP_DEMO_EXE));
    ASSERT_TRUE(demo.waitFor("ready"));
    ASSERT_TRUE(demo.findWindow("Kestrix loop"));
  }
  kxE2EProgram demo;
};

// Each line comes in a frame that only a wake-up brings: without it the idle window sleeps on.
TEST_F(LoopDemo, AThreadsEndATimerAndASlideEachWakeTheIdleWindow) {
  const struct {
    int x;
    const char* line;
  } cases[] = {{170, "work done"}, {280, "timer fired"}, {390, "slid"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_TRUE(demo.click({c.x, 25}));
    EXPECT_TRUE(demo.waitFor(c.line));
  }
}

// Ask opens a box; Ask, still clickable beside it, opens a second one inside the first's modal
// loop; Return answers the second, whose caller quits through the window layer. Both loops end
// and the program exits with status 0 instead of spinning in the outer box's loop.
TEST_F(LoopDemo, AQuitFromInsideTwoNestedBoxesEndsTheProgramWithStatusZero) {
  ASSERT_TRUE(demo.click({40, 25}));
  ASSERT_TRUE(demo.waitFor("box 1 open"));
  ASSERT_TRUE(demo.click({45, 28}));
  ASSERT_TRUE(demo.waitFor("box 2 open"));
  ASSERT_TRUE(demo.key("Return"));
  EXPECT_TRUE(demo.waitFor("answer 1"));
  EXPECT_EQ(demo.waitForExit(), 0) << demo.output();
  EXPECT_TRUE(demo.said("exit 0")) << demo.output();
}

}  // namespace
