// The slider model: clamping, which calls emit, and wheel stepping.
#include <string>
#include <vector>

#include "kxBaseSlider.h"
#include "kxGuiTestTree.h"
#include "kxMouseEvent.h"

namespace {

// Values emitted by valueChanged, emptied before each request so only that request's emissions are
// compared.
std::vector<int> changes;
void onValue(kxObject*, kxInt32 value) { changes.push_back(value); }

class BaseSlider : public kxGuiTest {
 protected:
  void SetUp() override {
    changes.clear();
    receiver = kxObject_ctor(nullptr, true);
    slider = make<kxBaseSlider>(nullptr, {0, 0, 100, 16});
    kxSigSlot_connect(slider, "valueChanged", receiver, "onValue", &onValue);
  }
  void TearDown() override {
    kxOOP_release(slider);
    kxOOP_release(receiver);
    kxGuiTest::TearDown();
  }
  // Sends one wheel event at (5, 5), with buttons as its button field, straight to the slider and
  // reports whether it was consumed.
  bool wheel(kxUInt32 buttons) {
    kxMouseEvent* e = kxMouseEvent_ctor(nullptr, true);
    kxMouseEvent_mouseEvent(e, slider, kxEventType_MouseWheel, 0, buttons, 5, 5);
    kxWidget_dispatchEvent(slider, e);
    bool consumed = kxEvent_isConsumed(e);
    kxOOP_release(e);
    return consumed;
  }
  kxObject* receiver = nullptr;
  kxBaseSlider* slider = nullptr;
};

struct Case {
  int minimum, maximum, start, set;
  int stored;
  std::vector<int> emitted;
};

TEST_F(BaseSlider, SetValueClampsAndEmitsOnlyForANewRequest) {
  // A request equal to the stored value emits nothing, while any other request emits the clamped
  // result even when the value does not change: 100 -> 120 emits 100. In the inverted range
  // 60..50, 10 is raised to 60 and then lowered to 50, so the maximum wins.
  const Case cases[] = {
      {0, 100, 0, 0, 0, {}},          {0, 100, 0, 5, 5, {5}},       {0, 100, 100, 120, 100, {100}},
      {0, 100, 100, 100, 100, {}},    {60, 50, 0, 10, 50, {50}},    {0, 100, 50, -7, 0, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " -> " + std::to_string(c.set));
    // The start is written to the field directly, so no signal is sent, and setRange, which leaves
    // the value alone, does not clamp it.
    slider->value = c.start;
    kxBaseSlider_setRange(slider, c.minimum, c.maximum);
    changes.clear();
    kxBaseSlider_setValue(slider, c.set);
    EXPECT_EQ(kxBaseSlider_getValue(slider), c.stored);
    EXPECT_EQ(changes, c.emitted);
  }
}

TEST_F(BaseSlider, NarrowingTheRangeKeepsTheValueUntilTheNextSet) {
  kxBaseSlider_setValue(slider, 50);
  kxBaseSlider_setRange(slider, 0, 10);
  EXPECT_EQ(kxBaseSlider_getValue(slider), 50);
  kxBaseSlider_setValue(slider, 49);
  // 49 differs from the stored 50, so the request goes through and is clamped to the new maximum
  // 10.
  EXPECT_EQ(kxBaseSlider_getValue(slider), 10);
}

TEST_F(BaseSlider, TheWheelStepsByTheLineStepAndIsAlwaysConsumed) {
  kxBaseSlider_setValue(slider, 50);
  kxBaseSlider_setLineStep(slider, 3);
  changes.clear();
  EXPECT_TRUE(wheel(0x200));
  EXPECT_TRUE(wheel(0x100));
  EXPECT_TRUE(wheel(0x100));
  EXPECT_TRUE(wheel(0x300));  // both bits: no step
  // 0x200 steps up by 3 and 0x100 steps down; with both bits set nothing changes, yet the event is
  // still consumed.
  EXPECT_EQ(changes, (std::vector<int>{53, 50, 47}));
  kxBaseSlider_setLineStep(slider, 0);
  EXPECT_TRUE(wheel(0x200));
  kxBaseSlider_setLineStep(slider, INT32_MAX);  // no overflow past the ends
  EXPECT_TRUE(wheel(0x200));
  EXPECT_EQ(kxBaseSlider_getValue(slider), 100);
  kxBaseSlider_setLineStep(slider, INT32_MIN);
  EXPECT_TRUE(wheel(0x200));
  EXPECT_EQ(kxBaseSlider_getValue(slider), 0);
}

}  // namespace
