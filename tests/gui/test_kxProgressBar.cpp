// The progress bar's model: clamping, which calls emit, the percentage text, empty ranges.
#include <string>
#include <vector>

#include "kxGuiTestTree.h"
#include "kxProgressBar.h"
#include "kxString.h"

namespace {

// Every value the bar emits through valueChanged, in order. SetUp empties it, and the table test
// empties it again before each case.
std::vector<int> changesProgressBar;
void onValueProgressBar(kxObject*, kxInt32 value) { changesProgressBar.push_back(value); }

class ProgressBar : public kxGuiTest {
 protected:
  // Each test gets a fresh receiver and a 200 by 20 bar, with valueChanged already connected, so
  // emissions can be asserted.
  void SetUp() override {
    changesProgressBar.clear();
    receiver = kxObject_ctor(nullptr, true);
    bar = make<kxProgressBar>(nullptr, {0, 0, 200, 20});
    kxSigSlot_connect(bar, "valueChanged", receiver, "onValue", &onValueProgressBar);
  }
  // The bar is released before the receiver it signals. The base teardown runs last.
  void TearDown() override {
    kxOOP_release(bar);
    kxOOP_release(receiver);
    kxGuiTest::TearDown();
  }
  std::string text() { return kxString_get(kxProgressBar_getText(bar)); }
  kxObject* receiver = nullptr;
  kxProgressBar* bar = nullptr;
};

// One row of the table: the range passed to setRange, the value passed to setValue, what getValue
// must return afterwards and the expected percentage text.
struct ProgressBarCase {
  int minimum, maximum, set;
  int stored;
  const char* text;
};

TEST_F(ProgressBar, SetValueClampsEmitsEveryTimeAndTheTextIsThePercentage) {
  // Worked rows: 1 in 0..3 shows "33", truncated from 33.3. 0 in -10..10 shows "50", because it is
  // measured from the minimum. With the reversed range 60..50 the value lands on 50. The empty
  // ranges 0..0 and 5..5 show "0".
  const ProgressBarCase cases[] = {
      {0, 100, 150, 100, "100"}, {0, 100, -5, 0, "0"},  {0, 3, 1, 1, "33"},      {-10, 10, 0, 0, "50"},
      {60, 50, 10, 50, "0"},     {0, 0, 7, 0, "0"},     {5, 5, 5, 5, "0"},       {0, 100, 42, 42, "42"},
  };
  for (const ProgressBarCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.minimum) + ".." + std::to_string(c.maximum) + " set " + std::to_string(c.set));
    changesProgressBar.clear();
    kxProgressBar_setRange(bar, c.minimum, c.maximum);
    kxProgressBar_setValue(bar, c.set);
    // The same value is set twice, and both calls must emit, so the expected list holds the stored
    // value twice.
    kxProgressBar_setValue(bar, c.set);
    EXPECT_EQ(kxProgressBar_getValue(bar), c.stored);
    EXPECT_EQ(changesProgressBar, (std::vector<int>{c.stored, c.stored}));
    EXPECT_EQ(text(), c.text);
  }
}

TEST_F(ProgressBar, NarrowingTheRangeKeepsTheValueAndTheTextGoesPastAHundred) {
  // 80 in 0..50 reads as 160 percent, because setRange does not pull the stored value back inside.
  kxProgressBar_setValue(bar, 80);
  kxProgressBar_setRange(bar, 0, 50);
  EXPECT_EQ(kxProgressBar_getValue(bar), 80);
  EXPECT_EQ(text(), "160");
  kxProgressBar_setRange(bar, 0, 1);
  kxProgressBar_setMaximum(bar, 1);
  // Writing the field directly bypasses setValue's clamping, so the text is computed from a value
  // far outside the range.
  bar->value = 2147483647;  // far past any range: the percentage saturates instead of overflowing
  EXPECT_EQ(text(), "2147483647");
}

TEST_F(ProgressBar, SizesWithoutAFontAreTheLeastOnes) {
  EXPECT_EQ(kxWidget_getPreferredSize(bar), (kxSize{16, 16}));
  EXPECT_EQ(kxWidget_getPreferredMinimumSize(bar), (kxSize{30, 16}));
  EXPECT_FALSE(kxWidget_isFocusable(bar));
}

}  // namespace
