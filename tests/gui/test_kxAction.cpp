// Elements and actions: their starting values, colour blocks, copies, and the two action signals.
#include <string>
#include <vector>

#include "kxAction.h"
#include "kxGuiTestTree.h"
#include "kxMenu.h"
#include "kxString.h"

namespace {

// Log of every slot call, shared by both slots and by all tests, so SetUp empties it after
// connecting and each table step empties it again.
std::vector<std::string> heard;

// Records the toggled signal with its new checked state written as 1 or 0.
void onToggled(kxObject*, bool checked) { heard.push_back(checked ? "toggled:1" : "toggled:0"); }
void onActivated(kxObject*, kxAction*) { heard.push_back("activated"); }

class Action : public kxGuiTest {
 protected:
  // Both signals of the fixture's action go to one receiver through the two logging slots; the log
  // is emptied last so each test starts with nothing heard.
  void SetUp() override {
    action = kxAction_ctor(nullptr, true);
    receiver = kxObject_ctor(nullptr, true);
    kxSigSlot_connect(action, "toggled", receiver, "onToggled", &onToggled);
    kxSigSlot_connect(action, "activated", receiver, "onActivated", &onActivated);
    heard.clear();
  }
  // Releases whatever action the fixture holds now, so a test that releases its action must put a
  // new one in its place.
  void TearDown() override {
    kxOOP_release(action);
    kxOOP_release(receiver);
    kxGuiTest::TearDown();
  }
  static std::string text(kxString* s) { return kxString_get(s); }

  kxAction* action = nullptr;
  kxObject* receiver = nullptr;
};

TEST_F(Action, ANewActionIsAVisibleUncheckedEmptyEntry) {
  EXPECT_EQ(text(kxBaseElement_getText(action)), "");
  EXPECT_EQ(kxBaseElement_getImage(action), nullptr);
  EXPECT_EQ(kxBaseElement_getFont(action), nullptr);  // the toolkit has no default font here
  EXPECT_EQ(kxBaseElement_getData(action), nullptr);
  EXPECT_TRUE(kxBaseElement_getVisible(action));
  EXPECT_FALSE(kxBaseElement_getCheckable(action));
  EXPECT_FALSE(kxBaseElement_getChecked(action));
  EXPECT_EQ(kxBaseElement_getBgColor(action), nullptr);
  EXPECT_EQ(kxBaseElement_getFgColor(action), nullptr);
  EXPECT_EQ(kxAction_getMenu(action), nullptr);
  EXPECT_FALSE(kxAction_isSeparator(action));
  EXPECT_EQ(text(kxAction_getToolTip(action)), "");
  EXPECT_EQ(text(kxAction_getShortcut(action)), "");
  kxAction* lone = kxAction_ctor(nullptr, true);
  // lone has no connections, so triggering it adds nothing to the shared log.
  kxAction_doAction(lone);  // nobody listens: nothing happens
  kxOOP_release(lone);
  EXPECT_TRUE(heard.empty());
  kxAction_doAction(action);
  // doAction emits activated only; toggled stays silent because this action is not checkable.
  EXPECT_EQ(heard, std::vector<std::string>{"activated"});
}

TEST_F(Action, AColourBlockIsMadeOnceAndFreedByNull) {
  kxByteColor red{255, 0, 0, 255}, blue{0, 0, 255, 255};
  kxBaseElement_setBgColor(action, &red);
  kxByteColor* block = kxBaseElement_getBgColor(action);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(*block, red);
  kxBaseElement_setBgColor(action, &blue);
  // The second colour is written into the block made by the first call, so the pointer is
  // unchanged; the foreground has no block of its own yet.
  EXPECT_EQ(kxBaseElement_getBgColor(action), block);
  EXPECT_EQ(*block, blue);
  EXPECT_EQ(kxBaseElement_getFgColor(action), nullptr);
  kxBaseElement_setBgColor(action, nullptr);
  EXPECT_EQ(kxBaseElement_getBgColor(action), nullptr);
}

TEST_F(Action, CheckingEmitsToggledOnEveryCallOnlyWhenCheckable) {
  struct Step {
    bool checkable, checked;
    std::vector<std::string> heard;
  };
  // All steps run on one action, so checkable carries over; the first step shows an uncheckable
  // action still stores checked = true but emits nothing, and the repeated true step shows toggled
  // fires on every call, not only on a change.
  for (const Step& s : {Step{false, true, {}}, Step{true, true, {"toggled:1"}}, Step{true, true, {"toggled:1"}},
                        Step{true, false, {"toggled:0"}}}) {
    heard.clear();
    kxBaseElement_setCheckable(action, s.checkable);
    kxBaseElement_setChecked(action, s.checked);
    EXPECT_EQ(kxBaseElement_getChecked(action), s.checked);
    EXPECT_EQ(heard, s.heard) << s.checkable << s.checked;
  }
}

TEST_F(Action, NullTextsKeepThePreviousOnes) {
  kxBaseElement_setText(action, kxString_newString("Open"));
  kxAction_setToolTip(action, kxString_newString("Opens a file"));
  kxAction_setShortcut(action, kxString_newString("Ctrl+o"));
  kxBaseElement_setText(action, nullptr);
  kxAction_setToolTip(action, nullptr);
  kxAction_setShortcut(action, nullptr);
  EXPECT_EQ(text(kxBaseElement_getText(action)), "Open");
  EXPECT_EQ(text(kxAction_getToolTip(action)), "Opens a file");
  EXPECT_EQ(text(kxAction_getShortcut(action)), "Ctrl+o");
}

TEST_F(Action, ACopyOwnsItsTextsAndColoursAndOutlivesItsSource) {
  kxByteColor green{0, 200, 0, 255};
  kxBaseElement_setText(action, kxString_newString("Save"));
  kxAction_setToolTip(action, kxString_newString("Saves"));
  kxAction_setShortcut(action, kxString_newString("Ctrl+s"));
  kxBaseElement_setFgColor(action, &green);
  kxMenu* menu = kxMenu_ctor(nullptr, true);
  kxAction_setMenu(action, menu);
  // The clone fills a fresh object made by the action's class newop; its texts and colour block
  // get new storage, while the submenu is only pointed to.
  auto* copy = static_cast<kxAction*>(kxBaseClass_clone(action, action->classRecord->classFunctions->newop()));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(kxBaseElement_getText(copy), kxBaseElement_getText(action));
  EXPECT_NE(kxAction_getToolTip(copy), kxAction_getToolTip(action));
  EXPECT_NE(kxBaseElement_getFgColor(copy), kxBaseElement_getFgColor(action));
  EXPECT_EQ(kxAction_getMenu(copy), menu);
  kxOOP_release(action);
  // A new action takes the released source's place so TearDown has one to release.
  action = kxAction_ctor(nullptr, true);
  EXPECT_EQ(text(kxBaseElement_getText(copy)), "Save");
  EXPECT_EQ(text(kxAction_getToolTip(copy)), "Saves");
  EXPECT_EQ(text(kxAction_getShortcut(copy)), "Ctrl+s");
  EXPECT_EQ(*kxBaseElement_getFgColor(copy), green);
  kxOOP_release(menu);  // the submenu dies: the copy's watch reads null
  EXPECT_EQ(kxAction_getMenu(copy), nullptr);
  kxOOP_release(copy);
}

}  // namespace
