// Buttons: which input sequences click, which toggle, how auto-exclusive siblings uncheck, and
// the push button's preferred sizes and its checkable property.
#include <string>
#include <vector>

#include "kxGuiTestTree.h"
#include "kxKeyEvent.h"
#include "kxKeys.h"
#include "kxPushButton.h"
#include "kxString.h"

namespace {

// What the watched buttons emitted, in order: "click@a", "toggled(1)@b".
std::vector<std::string> emitted;
// Pairs each button made by button() with its short name so nameOf can label emissions; SetUp
// clears it, so a pointer left from an earlier test can never match.
std::vector<std::pair<kxBaseButton*, std::string>> buttonNames;

// The argument is the slot's receiver, not the button: the emitting button is asked of
// kxSigSlot_getSender during the call and compared by pointer, and a sender made outside button()
// is labelled "?".
std::string nameOf(kxObject* receiver) {
  auto* sender = reinterpret_cast<kxBaseButton*>(kxSigSlot_getSender(receiver));
  for (auto& [b, n] : buttonNames)
    if (b == sender) return n;
  return "?";
}
void onClick(kxObject* receiver) { emitted.push_back("click@" + nameOf(receiver)); }
// Takes an int where "toggled" carries a bool; it is used only to see that connecting it is
// refused, and it records no name.
void onToggledAsInt(kxObject*, kxInt32) { emitted.push_back("toggled as int"); }
// A slot of the receiver alone: it runs on "toggled" and ignores the checked value.
void onToggledAlone(kxObject* receiver) { emitted.push_back("toggled alone@" + nameOf(receiver)); }
// std::to_string of a bool gives "1" or "0", so a check on a is recorded as "toggled(1)@a".
void onButtonToggled(kxObject* receiver, bool checked) {
  emitted.push_back("toggled(" + std::to_string(checked) + ")@" + nameOf(receiver));
}
// The checkable flag arrives as kxInt32 and is recorded as 1 or 0, for example
// "checkableChanging(1)@a".
void onCheckableChanging(kxObject* receiver, kxInt32 checkable) {
  emitted.push_back("checkableChanging(" + std::to_string(checkable) + ")@" + nameOf(receiver));
}
void onCheckableChanged(kxObject* receiver, kxInt32 checkable) {
  emitted.push_back("checkableChanged(" + std::to_string(checkable) + ")@" + nameOf(receiver));
}

// A 300 x 100 root with two 80 x 30 push buttons side by side, a at x 0 and b at x 100, each with
// the same four signals wired to one receiver.
class Buttons : public kxGuiTest {
 protected:
  // The recording globals outlive each test, so they are emptied before any button can emit.
  void SetUp() override {
    emitted.clear();
    buttonNames.clear();
    // The receiver must exist before button() runs, because every connection made there targets
    // it.
    receiver = kxObject_ctor(nullptr, true);
    root = make(nullptr, {0, 0, 300, 100});
    a = button("a", {0, 0, 80, 30});
    b = button("b", {100, 0, 80, 30});
  }
  void TearDown() override {
    // TearDown runs even after a failed expectation; these leave events clear any hover or press a
    // case left behind.
    deliver(a, mouse(a, kxEventType_MouseLeave, 0, 0));  // no hover or press left behind
    deliver(b, mouse(b, kxEventType_MouseLeave, 0, 0));
    // A press hands the button the input focus, as
    // APressShowsPressedUntilTheReleaseAndTakesTheFocus checks, so both drop it before the tree is
    // released.
    kxWidget_releaseFocus(a);
    kxWidget_releaseFocus(b);
    kxOOP_release(root);
    kxOOP_release(receiver);
    kxGuiTest::TearDown();
  }
  // Makes a push button under root, registers its name, then connects "click", "toggled" and the
  // two change signals of the "checkable" property.
  kxPushButton* button(const char* name, kxRect rect) {
    auto* w = make<kxPushButton>(root, rect);
    buttonNames.emplace_back(w, name);
    kxSigSlot_connect(w, "click", receiver, "onClick", &onClick);
    kxSigSlot_connect(w, "toggled", receiver, "onToggled", &onButtonToggled);
    kxSigSlot_connect(w, "sigcheckableChanging", receiver, "onCheckableChanging", &onCheckableChanging);
    kxSigSlot_connect(w, "sigcheckableChanged", receiver, "onCheckableChanged", &onCheckableChanged);
    return w;
  }
  // Dispatches straight to the widget rather than through a manager queue, then releases the
  // event, so each built event is used once.
  static void deliver(kxWidget* to, kxEvent* event) {
    kxWidget_dispatchEvent(to, event);
    kxOOP_release(event);
  }
  // A space key event with no modifiers and the character ' ', its source set to the target
  // widget.
  static kxEvent* space(kxWidget* source, kxInt32 type) {
    kxKeyEvent* e = kxKeyEvent_ctor(nullptr, true);
    kxKeyEvent_keyEvent(e, type, 0, kxKey_Space, ' ');
    kxEvent_setSource(e, source);
    return e;
  }
  // Runs steps on button a: "press", "release", "out" (release outside), "enter", "leave",
  // "double", "space+", "space-".
  void run(const std::vector<std::string>& steps) {
    // Independent ifs: a step name matching none does nothing. "out" releases at x 85, 5 px past
    // a's right edge at 80, in the gap before b at 100.
    for (const std::string& s : steps) {
      if (s == "press") deliver(a, mouse(a, kxEventType_MousePress, 5, 5));
      if (s == "release") deliver(a, mouse(a, kxEventType_MouseRelease, 5, 5));
      if (s == "out") deliver(a, mouse(a, kxEventType_MouseRelease, 85, 5));
      if (s == "enter") deliver(a, mouse(a, kxEventType_MouseEnter, 5, 5));
      if (s == "leave") deliver(a, mouse(a, kxEventType_MouseLeave, 5, 5));
      if (s == "double") deliver(a, mouse(a, kxEventType_MouseDoublePress, 5, 5));
      if (s == "space+") deliver(a, space(a, kxEventType_KeyPress));
      if (s == "space-") deliver(a, space(a, kxEventType_KeyRelease));
    }
  }

  kxObject* receiver = nullptr;
  kxWidget* root = nullptr;
  kxPushButton* a = nullptr;
  kxPushButton* b = nullptr;
};

// One row of the table: whether a is checkable and enabled, the steps run on it and the emissions
// expected in order.
struct ClickCase {
  const char* name;
  bool checkable;
  bool enabled;
  std::vector<std::string> steps;
  std::vector<std::string> expected;
};

// Release alone toggles a checkable button but never clicks it; a click needs a press and a
// release inside with no leave between. A double press does not start a press, so the release
// after it does nothing.
TEST_F(Buttons, PressAndReleaseInsideClicksAndCheckableButtonsToggleOnEveryRelease) {
  const ClickCase cases[] = {
      {"click", false, true, {"press", "release"}, {"click@a"}},
      {"release outside", false, true, {"press", "out"}, {}},
      {"leave ends the press", false, true, {"press", "leave", "enter", "release"}, {}},
      {"release without press", false, true, {"release"}, {}},
      {"double click clicks once", false, true, {"press", "release", "double", "release"}, {"click@a"}},
      {"disabled", false, false, {"press", "release", "space+", "space-"}, {}},
      {"space", false, true, {"space+", "space-"}, {"click@a"}},
      {"space release alone", false, true, {"space-"}, {}},
      {"checkable click", true, true, {"press", "release"}, {"click@a", "toggled(1)@a"}},
      {"checkable twice",
       true,
       true,
       {"press", "release", "press", "release"},
       {"click@a", "toggled(1)@a", "click@a", "toggled(0)@a"}},
      {"checkable release from elsewhere", true, true, {"release"}, {"toggled(1)@a"}},
      {"checkable space release alone", true, true, {"space-"}, {"toggled(1)@a"}},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    // emitted is cleared only after both setters, because setCheckable itself emits the property's
    // change signals.
    kxBaseButton_setCheckable(a, c.checkable);
    kxWidget_setEnabled(a, c.enabled);
    emitted.clear();
    run(c.steps);
    EXPECT_EQ(emitted, c.expected);
    // Every case, whatever its steps, must end with no press on a and no global pressed button.
    EXPECT_FALSE(kxBaseButton_isPressed(a));
    EXPECT_EQ(kxBaseButton_pressedButton(), nullptr);
    // Unchecks a before the next case; while a is still checkable this works, and on a
    // non-checkable a it changes nothing.
    kxBaseButton_setChecked(a, false);
  }
}

TEST_F(Buttons, APressShowsPressedUntilTheReleaseAndTakesTheFocus) {
  // A press makes a the pressed button, both for itself and for the global query, and gives it the
  // focus.
  run({"press"});
  EXPECT_TRUE(kxBaseButton_isPressed(a));
  EXPECT_EQ(kxBaseButton_pressedButton(), a);
  EXPECT_EQ(kxWidget_getInputFocusedWidget(), a);
  // A leave ends the press, which is why a release after leave and enter does not click.
  run({"leave"});
  EXPECT_FALSE(kxBaseButton_isPressed(a));
}

TEST_F(Buttons, CheckingAnAutoExclusiveButtonUnchecksItsSiblingButtonsOnly) {
  // c is never made checkable and b is not auto-exclusive; only a's own check unchecks its
  // siblings, b's uncheck being heard before a's own toggle.
  kxPushButton* c = button("c", {200, 0, 80, 30});
  kxBaseButton_setCheckable(a, true);
  kxBaseButton_setAutoExclusive(a, true);
  kxBaseButton_setCheckable(b, true);
  kxBaseButton_setChecked(b, true);
  emitted.clear();
  kxBaseButton_setChecked(a, true);
  EXPECT_EQ(emitted, (std::vector<std::string>{"toggled(0)@b", "toggled(1)@a"}));  // c is not checkable
  EXPECT_TRUE(kxBaseButton_isChecked(a));
  EXPECT_FALSE(kxBaseButton_isChecked(b));
  EXPECT_FALSE(kxBaseButton_isChecked(c));
  emitted.clear();
  // With a already checked and auto-exclusive, a click leaves it checked rather than toggling it
  // off.
  run({"press", "release"});  // clicking the checked one keeps it checked
  EXPECT_EQ(emitted, (std::vector<std::string>{"click@a", "toggled(0)@b", "toggled(1)@a"}));
  EXPECT_TRUE(kxBaseButton_isChecked(a));
}

TEST_F(Buttons, SetCheckedOnANonCheckableButtonChangesNothing) {
  // On a non-checkable button the check is refused outright: no signal and no state.
  kxBaseButton_setChecked(a, true);
  EXPECT_TRUE(emitted.empty());
  EXPECT_FALSE(kxBaseButton_isChecked(a));
  kxBaseButton_setCheckable(a, true);
  kxBaseButton_setChecked(a, true);
  kxBaseButton_setCheckable(a, false);  // the stored flag comes back with checkability
  EXPECT_FALSE(kxBaseButton_isChecked(a));
  kxBaseButton_setCheckable(a, true);
  EXPECT_TRUE(kxBaseButton_isChecked(a));
}

// "toggled" carries a bool: a slot of an int would never run, so it is refused with a word; a slot
// of the receiver alone runs; a misspelt name connects but is logged.
TEST_F(Buttons, ToggledRefusesASlotThatCouldNeverRunAndLogsAMisspeltName) {
  kxBaseButton_setCheckable(a, true);
  emitted.clear();  // the "checkable" property's own change signals
  // The connection messages are logged to stdout, so it is captured around the three connects and
  // searched afterwards.
  testing::internal::CaptureStdout();
  EXPECT_FALSE(kxSigSlot_connect(a, "toggled", receiver, "onToggledAsInt", &onToggledAsInt));
  EXPECT_TRUE(kxSigSlot_connect(a, "toggled", receiver, "onToggledAlone", &onToggledAlone));
  // No signal "toggeld" exists: the connection still succeeds but is logged, and it never fires,
  // so "toggled alone@a" is heard once only.
  EXPECT_TRUE(kxSigSlot_connect(a, "toggeld", receiver, "onToggledAlone", &onToggledAlone));
  std::string log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("\"onToggledAsInt\" cannot be connected to the signal \"toggled\""), std::string::npos) << log;
  EXPECT_NE(log.find("\"toggeld\""), std::string::npos) << log;
  kxBaseButton_setChecked(a, true);
  // The slots run in connection order: the fixture's onButtonToggled first, then onToggledAlone.
  EXPECT_EQ(emitted, (std::vector<std::string>{"toggled(1)@a", "toggled alone@a"}));
}

TEST_F(Buttons, TextIsCopiedAndANullTextChangesNothing) {
  kxString* text = kxString_ctor(nullptr, true);
  kxString_set(text, "Next");
  kxBaseButton_setText(a, text);
  // Changing the source string after setText leaves the button's text as it was, since the button
  // holds its own copy.
  kxString_set(text, "changed");
  EXPECT_STREQ(kxString_get(kxBaseButton_getText(a)), "Next");
  // A null text is ignored, not a way to clear.
  kxBaseButton_setText(a, nullptr);
  EXPECT_STREQ(kxString_get(kxBaseButton_getText(a)), "Next");
  kxOOP_release(text);
  // With no font anywhere, the text measures nothing and the preferred size is 0 x 0.
  EXPECT_EQ(kxWidget_getPreferredSize(a), (kxSize{0, 0}));  // no font anywhere
}

// The push button's checkable flag is its property "checkable": set and read by name, every change,
// by name or by setCheckable, heard before and after; the flag it has already changes nothing.
TEST_F(Buttons, TheCheckableFlagIsAPropertyWhoseChangesAreHeard) {
  bool flag = true;
  // The property is set by name with its type name "kxBool" and a pointer to a bool, and read back
  // the same way.
  EXPECT_TRUE(kxObject_setProperty(a, "checkable", "kxBool", &flag));
  bool read = false;
  ASSERT_TRUE(kxObject_getProperty(a, "checkable", "kxBool", &read));
  EXPECT_TRUE(read);
  EXPECT_TRUE(kxBaseButton_isCheckable(a));
  // The changed signal comes twice, from the setter's call and from the sequence.
  EXPECT_EQ(emitted,
            (std::vector<std::string>{"checkableChanging(1)@a", "checkableChanged(1)@a", "checkableChanged(1)@a"}));

  emitted.clear();
  kxBaseButton_setCheckable(a, false);
  EXPECT_EQ(emitted,
            (std::vector<std::string>{"checkableChanging(0)@a", "checkableChanged(0)@a", "checkableChanged(0)@a"}));
  EXPECT_FALSE(kxBaseButton_isCheckable(a));
  emitted.clear();
  // Setting the flag it already holds, by setter or by name, emits nothing at all.
  kxBaseButton_setCheckable(a, false);
  flag = false;
  EXPECT_TRUE(kxObject_setProperty(a, "checkable", "kxBool", &flag));
  EXPECT_TRUE(emitted.empty());
  // b keeps its own flag: the changes on a never reach it.
  EXPECT_FALSE(kxBaseButton_isCheckable(b));
}

}  // namespace
