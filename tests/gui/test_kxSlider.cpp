// The slider: handle geometry from the value, page steps beside the handle, dragging it and the
// wheel, all through a real GUI manager's loop; the separator's sizes.
#include <string>
#include <vector>

#include "kxGuiTestTree.h"
#include "kxMouseEvent.h"
#include "kxSeparator.h"
#include "kxSlider.h"

namespace {

// Collects each valueChanged value in order; SetUp clears it.
std::vector<int> sliderChanges;
void onSliderValue(kxObject*, kxInt32 value) { sliderChanges.push_back(value); }

// A slider at (10, 10) under a 200 x 200 root.
class Slider : public kxGuiTest {
 protected:
  void SetUp() override {
    sliderChanges.clear();
    receiver = kxObject_ctor(nullptr, true);
    root = make(nullptr, {0, 0, 200, 200});
    // The handle is 10 long, so a 110-pixel slider has 100 pixels of travel over its range.
    slider = make<kxSlider>(root, {10, 10, 110, 16});
    kxSigSlot_connect(slider, "valueChanged", receiver, "onValue", &onSliderValue);
    // Held by raw pointer and deleted in TearDown before root, which it was made over.
    loop = new kxGuiTestLoop(root);
  }
  void TearDown() override {
    delete loop;
    kxOOP_release(root);
    kxOOP_release(receiver);
    kxGuiTest::TearDown();
  }
  void makeVertical() {
    // Orientation 1 stands the slider upright at 16 x 116, again leaving 100 pixels of travel.
    kxWidget_setOrientation(slider, 1);
    kxRect r{10, 10, 16, 116};
    kxWidget_setRect(slider, &r);
  }
  // A press and release at (x, y) in the slider's coordinates.
  void press(int x, int y) {
    loop->mouse(kxEventType_MouseMove, 10 + x, 10 + y);
    loop->mouse(kxEventType_MousePress, 10 + x, 10 + y);
    loop->mouse(kxEventType_MouseRelease, 10 + x, 10 + y, 0);
    loop->frame();
  }
  kxObject* receiver = nullptr;
  kxWidget* root = nullptr;
  kxSlider* slider = nullptr;
  kxGuiTestLoop* loop = nullptr;
};

TEST_F(Slider, TheHandleFollowsTheValueAcrossAndUpwards) {
  struct Case {
    bool vertical;
    int minimum, maximum, value;
    kxRect handle;
  };
  const Case cases[] = {
      {false, 0, 100, 0, {0, 0, 10, 16}},   {false, 0, 100, 50, {50, 0, 10, 16}},
      {false, 0, 100, 100, {100, 0, 10, 16}}, {false, -50, 150, 50, {50, 0, 10, 16}},
      {false, 7, 7, 7, {0, 0, 10, 16}},  // an empty range: the handle rests at the start
      {true, 0, 100, 0, {0, 100, 16, 10}},  {true, 0, 100, 100, {0, 0, 16, 10}},
      {true, 0, 100, 50, {0, 50, 16, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.vertical) + " " + std::to_string(c.value));
    // makeVertical runs again for each vertical case, which is harmless because it sets the same
    // values.
    if (c.vertical) makeVertical();
    kxBaseSlider_setRange(slider, c.minimum, c.maximum);
    kxBaseSlider_setValue(slider, c.value);
    EXPECT_EQ(kxSlider_getHandleRect(slider), c.handle);
  }
}

TEST_F(Slider, APressBesideTheHandleStepsAPageTowardsItAndTakesTheFocus) {
  struct Case {
    bool vertical;
    int start, x, y;
    std::vector<int> emitted;
  };
  const Case cases[] = {
      {false, 95, 5, 8, {85}},     // left of the handle
      {false, 95, 100, 8, {}},     // on the handle: a drag starts, nothing sliderChanges
      {false, 50, 80, 8, {60}},    // right of it
      {false, 95, 30, 8, {85}},    // left again
      {false, 95, 109, 8, {100}},  // right of a handle at 95..104: 105 asked, 100 given
      {true, 50, 8, 110, {40}},    // below a vertical handle: down
      {true, 50, 8, 2, {60}},      // above it: up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    if (c.vertical) makeVertical();
    kxBaseSlider_setValue(slider, c.start);
    sliderChanges.clear();
    press(c.x, c.y);
    EXPECT_EQ(sliderChanges, c.emitted);
    // Every press, whether it steps or starts a drag, gives the slider the input focus.
    EXPECT_EQ(kxWidget_getInputFocusedWidget(), slider);
  }
}

TEST_F(Slider, DraggingTheHandleKeepsItUnderThePointerPastTheSlidersEdges) {
  // At value 20 the handle covers 20 to 29, so the press at 23 grabs it 3 pixels in.
  kxBaseSlider_setValue(slider, 20);
  loop->mouse(kxEventType_MouseMove, 10 + 23, 18);
  loop->mouse(kxEventType_MousePress, 10 + 23, 18);  // grabbed 3 pixels into the handle
  loop->frame();
  EXPECT_TRUE(slider->dragging);
  std::vector<int> seen;
  for (int x : {43, 73, 150, 400, -40}) {
    loop->mouse(kxEventType_MouseMove, 10 + x, 18);
    loop->frame();
    seen.push_back(kxBaseSlider_getValue(slider));
  }
  // The 3-pixel grab offset is kept: a pointer at 43 puts the handle at 40. Positions past either
  // edge clamp to 100 and 0.
  EXPECT_EQ(seen, (std::vector<int>{40, 70, 100, 100, 0}));
  // A release far outside the slider still ends the drag.
  loop->mouse(kxEventType_MouseRelease, -30, 18, 0);
  loop->frame();
  EXPECT_FALSE(slider->dragging);
}

TEST_F(Slider, AnEmptyRangeOrAHandleWiderThanTheSliderNeverDividesByZero) {
  // An empty range and a slider no wider than its handle leave no travel, so pressing and dragging
  // keep the value at 5.
  kxBaseSlider_setRange(slider, 5, 5);
  kxBaseSlider_setValue(slider, 5);
  kxRect tiny{10, 10, 10, 16};
  kxWidget_setRect(slider, &tiny);
  loop->mouse(kxEventType_MouseMove, 12, 18);
  loop->mouse(kxEventType_MousePress, 12, 18);
  loop->mouse(kxEventType_MouseMove, 60, 18);
  loop->mouse(kxEventType_MouseRelease, 60, 18, 0);
  loop->frame();
  EXPECT_EQ(kxBaseSlider_getValue(slider), 5);
}

TEST_F(Slider, AWheelNotchDownRaisesAVerticalHandle) {
  makeVertical();
  kxBaseSlider_setValue(slider, 50);
  kxInt32 before = kxSlider_getHandleRect(slider).y;
  loop->mouse(kxEventType_MouseMove, 18, 60);
  loop->mouse(kxEventType_MouseWheel, 18, 60, 0x200);
  loop->frame();
  EXPECT_EQ(kxBaseSlider_getValue(slider), 51);
  // Going up by one raises a vertical handle, because its maximum is at the top.
  EXPECT_LT(kxSlider_getHandleRect(slider).y, before);
}

TEST_F(Slider, PreferredSizesGrowWithTheMaximum) {
  // The preferred length is the maximum plus the handle's 10: 100 gives 110 and 300 gives 310; the
  // minimum stays 80.
  EXPECT_EQ(kxWidget_getPreferredSize(slider), (kxSize{110, 16}));
  kxBaseSlider_setMaximum(slider, 300);
  EXPECT_EQ(kxWidget_getPreferredSize(slider), (kxSize{310, 16}));
  EXPECT_EQ(kxWidget_getPreferredMinimumSize(slider), (kxSize{80, 16}));
  kxWidget_setOrientation(slider, 1);
  EXPECT_EQ(kxWidget_getPreferredSize(slider), (kxSize{16, 310}));
  EXPECT_EQ(kxWidget_getPreferredMinimumSize(slider), (kxSize{16, 80}));
  kxBaseSlider_setMaximum(slider, INT32_MAX);  // no overflow
  // The maximum of INT32_MAX gives a length of INT32_MAX instead of wrapping past it.
  EXPECT_EQ(kxWidget_getPreferredSize(slider), (kxSize{16, INT32_MAX}));
}

TEST_F(Slider, ASeparatorIsFiveThickAndAsLongAsItsParent) {
  auto* free = make<kxSeparator>(nullptr, {0, 0, 5, 5});
  // Without a parent the separator keeps 5 x 5 either way; under the 200 x 200 root it runs the
  // root's length, upright by default and across after orientation 0.
  EXPECT_EQ(kxWidget_getPreferredSize(free), (kxSize{5, 5}));
  kxWidget_setOrientation(free, 0);
  EXPECT_EQ(kxWidget_getPreferredMinimumSize(free), (kxSize{5, 5}));
  kxOOP_release(free);
  auto* inRoot = make<kxSeparator>(root, {0, 0, 5, 5});
  EXPECT_EQ(kxWidget_getPreferredSize(inRoot), (kxSize{5, 200}));
  kxWidget_setOrientation(inRoot, 0);
  EXPECT_EQ(kxWidget_getPreferredSize(inRoot), (kxSize{200, 5}));
}

}  // namespace
