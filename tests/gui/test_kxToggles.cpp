// Check boxes and radio buttons: what a click does to them and to the buttons beside them, and
// their sizes without a font.
#include <string>
#include <vector>

#include "kxCheckBox.h"
#include "kxGuiTestTree.h"
#include "kxMouseEvent.h"
#include "kxRadioButton.h"

namespace {

// Each "toggled" signal is logged here as "name=1" or "name=0", in the order it is heard. SetUp
// empties the log so that every test starts from nothing.
std::vector<std::string> toggles;
// onToggleSeen is a free function and cannot reach the fixture, so SetUp points this at the
// fixture's recorder for it to name senders.
kxGuiTestRecorder* namer = nullptr;

// This slot is connected to every widget made by add. It finds the emitting widget with
// kxSigSlot_getSender and names it through the recorder. std::to_string turns the bool into "1" or
// "0".
void onToggleSeen(kxObject* receiver, bool checked) {
  toggles.push_back(namer->nameOf(kxSigSlot_getSender(receiver)) + "=" + std::to_string(checked));
}

// A row of widgets 40 apart under one root, clicked through a real GUI manager's loop.
class Toggles : public kxGuiTest {
 protected:
  void SetUp() override {
    toggles.clear();
    namer = &rec;
    receiver = kxObject_ctor(nullptr, true);
    root = make(nullptr, {0, 0, 200, 40});
    loop = new kxGuiTestLoop(root);
  }
  // The loop is deleted before the root is released because the loop was built over that root.
  void TearDown() override {
    delete loop;
    kxOOP_release(root);
    kxOOP_release(receiver);
    kxGuiTest::TearDown();
  }
  template <class W>
  W* add(const char* name) {
    // The widgets sit side by side, each 40 wide and 20 high. The third one added, for example,
    // gets x = 80. The 200-wide root therefore has room for five.
    W* w = make<W>(root, {40 * count++, 0, 40, 20});
    rec.watch(w, name);
    kxSigSlot_connect(w, "toggled", receiver, "onToggled", &onToggleSeen);
    return w;
  }
  // The pointer moves first, then presses and releases at (x + 5, 5), which is inside the widget's
  // 40 x 20 rect. A frame runs at the end.
  void click(kxWidget* w) {
    loop->mouse(kxEventType_MouseMove, w->rect.x + 5, 5);
    loop->mouse(kxEventType_MousePress, w->rect.x + 5, 5);
    loop->mouse(kxEventType_MouseRelease, w->rect.x + 5, 5, 0);
    loop->frame();
  }
  kxGuiTestRecorder rec;
  kxObject* receiver = nullptr;
  kxWidget* root = nullptr;
  kxGuiTestLoop* loop = nullptr;
  int count = 0;
};

TEST_F(Toggles, ACheckBoxFlipsOnEveryClick) {
  auto* box = add<kxCheckBox>("box");
  EXPECT_TRUE(kxBaseButton_isCheckable(box));
  // A check box is not auto-exclusive, so clicking it does not touch its neighbours.
  EXPECT_FALSE(kxBaseButton_isAutoExclusive(box));
  click(box);
  click(box);
  EXPECT_EQ(toggles, (std::vector<std::string>{"box=1", "box=0"}));
}

TEST_F(Toggles, CheckingARadioButtonUnchecksEveryCheckableSibling) {
  auto* r1 = add<kxRadioButton>("r1");
  auto* r2 = add<kxRadioButton>("r2");
  auto* r3 = add<kxRadioButton>("r3");
  auto* box = add<kxCheckBox>("box");
  kxBaseButton_setChecked(r1, true);
  kxBaseButton_setChecked(box, true);
  // This drops the signals sent by the two setChecked calls, so only the click's signals are
  // checked.
  toggles.clear();
  click(r2);
  EXPECT_FALSE(kxBaseButton_isChecked(r1));
  EXPECT_TRUE(kxBaseButton_isChecked(r2));
  EXPECT_FALSE(kxBaseButton_isChecked(r3));
  // The check box is unchecked as well, so radio exclusivity covers every checkable sibling and
  // not just radio buttons.
  EXPECT_FALSE(kxBaseButton_isChecked(box));
  toggles.clear();
  click(r2);  // a checked radio button stays checked and says so again
  EXPECT_TRUE(kxBaseButton_isChecked(r2));
  // Only the last entry is checked, so how many signals the second click sends is left open.
  EXPECT_EQ(toggles.back(), "r2=1");
}

TEST_F(Toggles, WithoutAFontBothPreferNothingAndKeepTheirHeight) {
  kxWidget* both[] = {add<kxCheckBox>("box"), add<kxRadioButton>("radio")};
  for (kxWidget* w : both) {
    EXPECT_EQ(kxWidget_getPreferredSize(w), (kxSize{0, 0}));
    EXPECT_EQ(kxWidget_getPreferredMinimumSize(w), (kxSize{0, 0}));
    EXPECT_EQ(kxWidget_getSizeFlagH(w), 1);
  }
}

}  // namespace
