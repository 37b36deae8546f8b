// Spin boxes: what a committed text, a step and setValue store, show and report, for the integer
// box and the floating-point box with units; numbers are typed and arrows clicked through a real
// GUI manager's loop.
#include <string>
#include <vector>

#include "kxBaseDecorator.h"
#include "kxFloatSpinBox.h"
#include "kxGuiDefaults.h"
#include "kxGuiTestTree.h"
#include "kxIntSpinBox.h"
#include "kxKeys.h"
#include "kxLineEdit.h"
#include "kxMouseEvent.h"
#include "kxString.h"
#include "kxToolButton.h"
#include "kxcore.h"

namespace {

// Each value that sigValueChanged delivers lands here as a double, so the integer box and the
// floating-point box share one list; SetUp and commit empty it, so a test sees only the reports
// that follow.
std::vector<double> reported;
// Slot for the integer box. The kxInt32 is widened to double so it can be compared against the
// same vector the floating-point tests use.
void onInt(kxObject*, kxInt32 v) { reported.push_back(v); }
void onDouble(kxObject*, double v) { reported.push_back(v); }

// A spin box of class B at (0, 0, 120, 24) under a root, laid out.
template <class B>
class SpinBoxTest : public kxGuiTest {
 protected:
  // Runs once for the suite, before any SetUp. The unit types kxcoreMain registers are what lets
  // the floating-point cases resolve names such as "length:mm" and "5 cm".
  static void SetUpTestSuite() {
    kxGuiTest::SetUpTestSuite();
    kxcoreMain();  // the standard unit types, as the program's start-up registers them
  }
  // Builds a 200 x 50 root holding the 120 x 24 box at the origin and connects the value signal,
  // with the loop created last over the root. Each test therefore starts with an empty report list
  // and a fresh box.
  void SetUp() override {
    reported.clear();
    look = new kxGuiTestKestrixLook;  // the arrows' and buttons' images
    receiver = kxObject_ctor(nullptr, true);
    root = make(nullptr, {0, 0, 200, 50});
    box = make<B>(root, {0, 0, 120, 24});
    // Lays the box out, so the line edit and both arrow buttons have real rectangles before
    // clickArrow reads their absolute positions.
    kxWidget_refit(box);
    // Chosen at compile time, so each instantiation connects only the slot whose value type
    // matches its box's signal.
    if constexpr (std::is_same_v<B, kxIntSpinBox>) {
      kxSigSlot_connect(box, "sigValueChanged", receiver, "onValue", &onInt);
    } else {
      kxSigSlot_connect(box, "sigValueChanged", receiver, "onValue", &onDouble);
    }
    // The loop is built over the root, so typed keys and mouse events go through the whole tree
    // just as the manager would route them.
    loop = new kxGuiTestLoop(root);
  }
  // Teardown runs in reverse order of creation: the loop goes first, while the root it was built
  // over still exists, and the look goes after every widget drawn with it.
  void TearDown() override {
    delete loop;
    kxOOP_release(root);
    kxOOP_release(receiver);
    delete look;
    kxGuiTest::TearDown();
  }
  // Returns the whole field text, suffix included, so a stored 7 with suffix "px" reads back as "7
  // px".
  std::string shown() { return kxString_get(kxBaseSpinBox_getText(box)); }
  // Gives the field the focus, replaces its whole text by text and presses Return.
  void commit(const char* text) {
    kxWidget_requestFocus(box->lineEdit);
    kxBaseSpinBox_selectAll(box, false);
    loop->key(kxEventType_KeyPress, kxKey_Backspace);  // empties the selected text
    loop->type(text);
    loop->key(kxEventType_KeyPress, kxKey_Return);
    loop->frame();
    reported.clear();
  }
  // Moves, presses and releases at 2 pixels inside the arrow's top-left corner, in absolute
  // coordinates. The frame that follows lets the resulting step and report happen before the test
  // inspects them.
  void clickArrow(kxToolButton* arrow) {
    kxPoint p = kxWidget_getAbsolutePos(arrow);
    loop->mouse(kxEventType_MouseMove, p.x + 2, p.y + 2);
    loop->mouse(kxEventType_MousePress, p.x + 2, p.y + 2);
    loop->mouse(kxEventType_MouseRelease, p.x + 2, p.y + 2, 0);
    loop->frame();
  }
  // Owned by the fixture and deleted in TearDown after the widgets are released.
  kxGuiTestKestrixLook* look = nullptr;
  kxObject* receiver = nullptr;
  kxWidget* root = nullptr;
  // Typed as the box class under test, so the tests can call its own functions and reach its
  // lineEdit and arrow buttons.
  B* box = nullptr;
  kxGuiTestLoop* loop = nullptr;
};

using IntSpinBox = SpinBoxTest<kxIntSpinBox>;
using FloatSpinBox = SpinBoxTest<kxFloatSpinBox>;

// Traced cases: "-2147483648" is below the minimum and stores -2147483647. Twenty nines saturate
// to the maximum. Spaces are dropped, so "1 0" reads 10. "abc" reads 0, and an empty text falls to
// the minimum 5. With minimum 60 above maximum 50, "55" is first cut to 50, while "20" is not
// above 50 and is then raised to 60.
TEST_F(IntSpinBox, ACommittedTextIsReadSaturatedAndLimitedThenShownNormalised) {
  struct Case {
    int minimum, maximum;
    const char* suffix;
    const char* typed;
    int stored;
    const char* shown;
  };
  const Case cases[] = {
      {-2147483647, 2147483647, "", "-2147483648", -2147483647, "-2147483647"},
      {-2147483647, 2147483647, "", "2147483647", 2147483647, "2147483647"},
      {-2147483647, 2147483647, "", "99999999999999999999", 2147483647, "2147483647"},
      {-2147483647, 2147483647, "", "-99999999999999999999", -2147483647, "-2147483647"},
      {0, 100, "", "0042", 42, "42"},
      {0, 100, "", "1 0", 10, "10"},
      {0, 100, "", "abc", 0, "0"},
      {5, 100, "", "", 5, "5"},
      {0, 100, "", "-7", 0, "0"},
      {0, 100, "px", "7px", 7, "7 px"},
      {0, 100, "px", "7 px", 7, "7 px"},
      {0, 100, "", "12px", 12, "12"},
      {60, 50, "", "55", 50, "50"},  // minimum above maximum: above the maximum first
      {60, 50, "", "20", 60, "60"},
  };
  // All cases run on one box in sequence. Select-all inside commit is what keeps each previous
  // text from leaking into the next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    kxIntSpinBox_setRange(box, c.minimum, c.maximum);
    // An empty suffix shows no unit. With "px", both "7px" and "7 px" read 7 and show with a
    // single space. Without a suffix, "12px" still reads 12.
    kxBaseSpinBox_setSuffix(box, kxString_newString(c.suffix));
    commit(c.typed);
    EXPECT_EQ(kxIntSpinBox_getValue(box), c.stored);
    EXPECT_EQ(shown(), c.shown);
  }
  // Leaves the field after the last commit, which ends the edit that commit's own select-all left
  // open.
  kxWidget_releaseFocus(box->lineEdit);
}

// Typing "12" only edits the field. Backspace leaves "1", and the first Return commits and reports
// it. The second Return reports nothing, so the list holds the single value 1.
TEST_F(IntSpinBox, TypingAloneCommitsNothingAndReturnCommitsOnce) {
  kxWidget_requestFocus(box->lineEdit);
  kxBaseSpinBox_selectAll(box, false);
  loop->type("12");
  EXPECT_EQ(shown(), "12");
  EXPECT_TRUE(reported.empty());
  loop->key(kxEventType_KeyPress, kxKey_Backspace);
  loop->key(kxEventType_KeyPress, kxKey_Return);
  loop->key(kxEventType_KeyPress, kxKey_Return);  // nothing edited since
  loop->frame();
  EXPECT_EQ(reported, (std::vector<double>{1}));
  // Because the commit selected the text, typing replaces it rather than appending. Losing the
  // focus then commits 5 without any Return.
  loop->type("5");  // the commit selected the text: typing replaces it
  kxWidget_releaseFocus(box->lineEdit);  // leaving the field ends the edit
  EXPECT_EQ(kxIntSpinBox_getValue(box), 5);
}

// setValue stores 500 unlimited, so both arrows from there land on the maximum 100. From 95 a step
// of 10 gives 105, which is cut to 100. Adding the maximum to itself must stay at 2147483647
// rather than wrap. Every click reports exactly one value, even when the value stays put.
TEST_F(IntSpinBox, ArrowsStepWithinTheRangeAndStillReportAtTheEnds) {
  struct Case {
    int minimum, maximum, start, step;
    bool up;
    int stored;
  };
  const Case cases[] = {
      {0, 100, 50, 1, true, 51},      {0, 100, 100, 1, true, 100},  {0, 100, 0, 1, false, 0},
      {0, 100, 500, 1, true, 100},    {0, 100, 500, 1, false, 100},  {0, 100, 95, 10, true, 100},
      {-2147483647, 2147483647, 2147483647, 2147483647, true, 2147483647},  // no overflow
      {-2147483647, 2147483647, -2147483647, 2147483647, false, -2147483647},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + (c.up ? " up" : " down"));
    kxIntSpinBox_setRange(box, c.minimum, c.maximum);
    kxIntSpinBox_setStep(box, c.step);
    // setValue reports as well, so the list is cleared just after it, leaving only the click's
    // report to check.
    kxIntSpinBox_setValue(box, c.start);
    reported.clear();
    clickArrow(c.up ? box->upButton : box->downButton);
    EXPECT_EQ(kxIntSpinBox_getValue(box), c.stored);
    EXPECT_EQ(reported, (std::vector<double>{double(c.stored)}));
    EXPECT_EQ(kxWidget_getInputFocusedWidget(), box->lineEdit);  // an arrow sends the focus to the field
  }
  kxWidget_releaseFocus(box->lineEdit);
}

// A null suffix changes nothing: the "px" set just before it is still there when setValue(5) shows
// "5 px". Range and suffix changes alone leave "500" on screen, because only setValue reshows the
// text.
TEST_F(IntSpinBox, SetValueIsStoredUnlimitedAndNeitherRangeNorSuffixReshowsIt) {
  kxIntSpinBox_setRange(box, 0, 100);
  kxIntSpinBox_setValue(box, 500);
  EXPECT_EQ(shown(), "500");
  EXPECT_EQ(reported, (std::vector<double>{500}));
  kxIntSpinBox_setRange(box, 0, 10);
  kxBaseSpinBox_setSuffix(box, kxString_newString("px"));
  kxBaseSpinBox_setSuffix(box, nullptr);
  EXPECT_EQ(shown(), "500");
  kxIntSpinBox_setValue(box, 5);
  EXPECT_EQ(shown(), "5 px");
  // The pointer is put inside the 120 x 24 box before the wheel event, so the wheel is aimed at
  // the box.
  loop->mouse(kxEventType_MouseMove, 10, 10);
  loop->mouse(kxEventType_MouseWheel, 10, 10, 0x200);  // the wheel does not step
  loop->frame();
  EXPECT_EQ(kxIntSpinBox_getValue(box), 5);
}

// Decimals plus one significant digits: with 3 decimals, 1234.56 shows "1235" and 12345.6 shows
// "1.235e+04". With 0 decimals, 12 shows "1e+01" and -5 behaves the same. Trailing zeros never
// show, so 0.5 stays "0.5" even with a million decimals.
TEST_F(FloatSpinBox, NumbersShowWithDecimalsPlusOneSignificantDigits) {
  struct Case {
    int decimals;
    double value;
    const char* shown;
  };
  const Case cases[] = {
      {3, 0, "0"},           {3, 0.1, "0.1"},       {3, 1234.56, "1235"},
      {3, 12345.6, "1.235e+04"}, {3, 0.000123456, "0.0001235"}, {0, 0.5, "0.5"},
      {0, 12, "1e+01"},      {-5, 12, "1e+01"},     {1000000, 0.5, "0.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    kxFloatSpinBox_setNumDecimals(box, c.decimals);
    kxFloatSpinBox_setValue(box, c.value);
    EXPECT_EQ(shown(), c.shown);
  }
}

TEST_F(FloatSpinBox, ACommitReadsTheTypedUnitAndLimitsInTheBaseUnit) {
  struct Case {
    const char* unit;
    double minimum, maximum;
    const char* typed;
    double stored;
    const char* shown;
  };
  const double big = 3.4028234663852886e38;
  const Case cases[] = {
      {"", -big, big, "1e39", big, "3.403e+38"},
      {"", -big, big, "-1e999", -big, "-3.403e+38"},
      {"", -big, big, "1,5", 1, "1"},
      {"", -big, big, "abc", 0, "0"},
      {"", -big, big, "inf", 0, "0"},
      {"", -big, big, "0x10", 0, "0"},
      {"", -big, big, ".5", 0.5, "0.5"},
      {"", -big, big, "2e", 2, "2"},
      {"length:mm", -big, big, "50 cm", 0.5, "500 mm"},
      {"length:mm", -big, big, "20", 0.02, "20 mm"},
      {"length:mm", -big, big, "5 km", 5000, "5e+06 mm"},
      {"length:mm", -big, big, "5 xyz", 0.005, "5 mm"},
      {"length:mm", 0, 1, "600", 0.6, "600 mm"},
      {"length", -big, big, "5 mm", 0.005, "0.005 m"},
  };
  // Unit type and range are set before each commit, because the cases run in sequence on one box
  // and would otherwise inherit the previous case's unit.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.unit) + " " + c.typed);
    kxWidget_setUnitType(box, c.unit);
    kxFloatSpinBox_setRange(box, c.minimum, c.maximum);
    commit(c.typed);
    EXPECT_DOUBLE_EQ(kxFloatSpinBox_getValue(box), c.stored);
    EXPECT_EQ(shown(), c.shown);
  }
  kxWidget_releaseFocus(box->lineEdit);
}

// Arrows work on the shown number: 500 mm steps to 500.1 mm and stores 0.5001. With range 0..1 the
// next shown 500.2 is limited to 1, which converts back to 0.001 m. From 0, a step down is held at
// 0, and 0 is still reported.
TEST_F(FloatSpinBox, ArrowsStepTheShownNumberAndLimitItBeforeConvertingBack) {
  kxWidget_setUnitType(box, "length:mm");
  kxFloatSpinBox_setValue(box, 0.5);
  EXPECT_EQ(shown(), "500 mm");
  reported.clear();
  clickArrow(box->upButton);
  EXPECT_DOUBLE_EQ(kxFloatSpinBox_getValue(box), 0.5001);
  EXPECT_EQ(shown(), "500.1 mm");
  kxFloatSpinBox_setRange(box, 0, 1);
  clickArrow(box->upButton);  // 500.2 shown is above 1: the shown number becomes 1
  EXPECT_DOUBLE_EQ(kxFloatSpinBox_getValue(box), 0.001);
  kxFloatSpinBox_setValue(box, 0);
  clickArrow(box->downButton);
  EXPECT_DOUBLE_EQ(kxFloatSpinBox_getValue(box), 0);
  EXPECT_DOUBLE_EQ(reported.back(), 0);
  kxWidget_releaseFocus(box->lineEdit);
}

// Changing the unit type and then the decimals reports the unchanged 0.5 once each. With 1
// decimal, 500 mm gets two significant digits and shows "5e+02 mm". A named but unknown unit is
// shown as the suffix on the unconverted value, as in "0.5 zz".
TEST_F(FloatSpinBox, UnitTypeAndDecimalsReshowTheUnchangedValue) {
  kxFloatSpinBox_setValue(box, 0.5);
  reported.clear();
  kxWidget_setUnitType(box, "length:mm");
  EXPECT_EQ(shown(), "500 mm");
  kxFloatSpinBox_setNumDecimals(box, 1);
  EXPECT_EQ(reported, (std::vector<double>{0.5, 0.5}));
  EXPECT_EQ(shown(), "5e+02 mm");
  kxWidget_setUnitType(box, "nosuchtype");
  EXPECT_EQ(shown(), "0.5");  // unknown: no suffix, the base value as it is
  kxWidget_setUnitType(box, "nosuchtype:zz");
  EXPECT_EQ(shown(), "0.5 zz");
}

TEST(FloatSpinBoxClamp, CutsDownToTheDecimalPlaces) {
  EXPECT_DOUBLE_EQ(kxFloatSpinBox_clamp(2.789, 2), 2.78);
  EXPECT_DOUBLE_EQ(kxFloatSpinBox_clamp(-2.781, 2), -2.79);
}

}  // namespace
