// The scroll bar: slider geometry from the range, presses on arrows and track, dragging.
#include <string>
#include <vector>

#include "kxGuiTestTree.h"
#include "kxScrollBar.h"

namespace {

// Collects each valueChanged value in order; SetUp clears it.
std::vector<int> barChanges;
void onBarValue(kxObject*, kxInt32 value) { barChanges.push_back(value); }

// A vertical bar 18 x 200, 0..100, page 10: the track runs from 17 for 168 pixels.
class ScrollBar : public kxGuiTest {
 protected:
  void SetUp() override {
    barChanges.clear();
    receiver = kxObject_ctor(nullptr, true);
    bar = make<kxScrollBar>(nullptr, {0, 0, 18, 200});
    kxSigSlot_connect(bar, "valueChanged", receiver, "onValue", &onBarValue);
  }
  void TearDown() override {
    kxOOP_release(bar);
    kxOOP_release(receiver);
    kxGuiTest::TearDown();
  }
  // Sends a mouse event in the bar's own coordinates straight to the bar, with no GUI manager in
  // between, then releases it.
  void send(kxInt32 type, int x, int y) {
    kxEvent* e = mouse(bar, type, x, y);
    kxWidget_dispatchEvent(bar, e);
    kxOOP_release(e);
  }
  kxObject* receiver = nullptr;
  kxScrollBar* bar = nullptr;
};

struct GeometryCase {
  int minimum, maximum, page, value;
  kxRect slider;
};

TEST_F(ScrollBar, TheSliderShowsThePagesShareAndAnEmptyRangeShowsNone) {
  const GeometryCase cases[] = {
      {0, 100, 10, 0, {1, 17, 16, 15}},  {0, 100, 10, 100, {1, 169, 16, 15}}, {0, 0, 10, 0, {1, 17, 16, 0}},
      {0, 0, 0, 0, {1, 17, 16, 0}},      {0, 100, 0, 50, {1, 17, 16, 0}},    {5, 5, -5, 5, {1, 17, 16, 0}},
  };
  for (const GeometryCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.maximum) + " page " + std::to_string(c.page));
    kxBaseSlider_setRange(bar, c.minimum, c.maximum);
    kxBaseSlider_setPageStep(bar, c.page);
    // Writing the field skips kxBaseSlider_setValue, so only the geometry is checked here.
    bar->value = c.value;
    EXPECT_EQ(kxScrollBar_getSliderRect(bar), c.slider);
  }
  // Orientation 0 lays the bar across. With the rect swapped to 200 x 18, the slider swaps its
  // axes too.
  kxWidget_setOrientation(bar, 0);
  kxRect wide{0, 0, 200, 18};
  kxWidget_setRect(bar, &wide);
  kxBaseSlider_setRange(bar, 0, 100);
  kxBaseSlider_setPageStep(bar, 10);
  bar->value = 0;
  EXPECT_EQ(kxScrollBar_getSliderRect(bar), (kxRect{17, 1, 15, 16}));
  // Along its length the bar asks for 65535; across it asks for 18.
  EXPECT_EQ(kxWidget_getPreferredSize(bar), (kxSize{65535, 18}));
}

struct PressCase {
  const char* name;
  int y;
  int start;
  std::vector<int> emitted;
};

TEST_F(ScrollBar, ArrowsStepByALineAndTheTrackByAPage) {
  const PressCase cases[] = {
      {"back arrow at 0", 5, 0, {0}},         {"forward arrow", 195, 50, {51}}, {"back arrow", 5, 50, {49}},
      {"track below the slider", 150, 0, {10}}, {"track above the slider", 30, 50, {40}},
      {"border pixel", 0, 50, {40}},
  };
  for (const PressCase& c : cases) {
    SCOPED_TRACE(c.name);
    bar->value = c.start;
    barChanges.clear();
    // The border-pixel case is pressed at x 0 as well. It counts as the track above the slider: a
    // page back.
    send(kxEventType_MousePress, c.y == 0 ? 0 : 9, c.y);
    send(kxEventType_MouseRelease, 9, c.y);
    EXPECT_EQ(barChanges, c.emitted);
    // Each release clears every pressed and dragging state.
    EXPECT_FALSE(bar->backPressed || bar->forwardPressed || bar->dragging);
  }
  send(kxEventType_MouseLeave, 0, 0);
}

TEST_F(ScrollBar, DraggingTheSliderFollowsThePointerAndKeepsTheHoverOnLeave) {
  // At value 0 the slider covers y 17 to 31, so y 20 is on it.
  send(kxEventType_MousePress, 9, 20);  // on the slider at value 0
  EXPECT_TRUE(bar->dragging);
  send(kxEventType_MouseDrag, 9, 20 + 50);
  EXPECT_EQ(kxBaseSlider_getValue(bar), 27);  // round(100 * 50 / (200 - 15))
  send(kxEventType_MouseMove, 9, 60);  // over the moved slider (58..72)
  send(kxEventType_MouseLeave, 0, 0);
  // A leave during a drag keeps the hover; the release outside then clears both dragging and
  // hover.
  EXPECT_TRUE(bar->hovered);
  send(kxEventType_MouseRelease, 40, 75);  // released outside
  EXPECT_FALSE(bar->dragging);
  EXPECT_FALSE(bar->hovered);
  send(kxEventType_MouseLeave, 0, 0);
}

TEST_F(ScrollBar, DraggingASliderThatFillsTheBarChangesNothing) {
  kxRect tall{0, 0, 18, 200};
  kxWidget_setRect(bar, &tall);
  // The drag state is set by hand. With page 0 and an empty range the slider fills the track, so
  // there is no room to move and the value stays 0.
  bar->dragging = 1;
  kxBaseSlider_setPageStep(bar, 0);
  kxBaseSlider_setRange(bar, 0, 0);
  send(kxEventType_MouseDrag, 9, 90);
  EXPECT_EQ(kxBaseSlider_getValue(bar), 0);
  send(kxEventType_MouseRelease, 9, 90);
  send(kxEventType_MouseLeave, 0, 0);
}

}  // namespace
