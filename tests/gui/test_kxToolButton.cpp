// The tool button: what a click does with and without a default action, the checked state kept
// in step with the action's, and the image measures.
#include <algorithm>
#include <string>
#include <vector>

#include "kxAction.h"
#include "kxBaseDecorator.h"
#include "kxGuiDefaults.h"
#include "kxGuiTestTree.h"
#include "kxImage.h"
#include "kxImageData.h"
#include "kxMenu.h"
#include "kxMouseEvent.h"
#include "kxString.h"
#include "kxToolButton.h"

namespace {

// Signals from the button and from every action are logged here in order. The "toggled" prefix
// comes from the button and the "action" prefix from an action, so the two sources can be told
// apart.
std::vector<std::string> heardToolButton;
void onClickToolButton(kxObject*) { heardToolButton.push_back("click"); }
void onToolToggled(kxObject*, bool on) { heardToolButton.push_back(std::string("toggled ") + (on ? "1" : "0")); }
void onToolActivated(kxObject*, kxAction*) { heardToolButton.push_back("activated"); }
void onActionToggled(kxObject*, bool on) { heardToolButton.push_back(std::string("action ") + (on ? "1" : "0")); }

// A tool button at (10, 10, 30, 30) under a root, clicked through a real GUI manager's loop.
class ToolButton : public kxGuiTest {
 protected:
  void SetUp() override {
    heardToolButton.clear();
    look = new kxGuiTestKestrixLook;  // the arrows' and buttons' images
    receiver = kxObject_ctor(nullptr, true);
    root = make(nullptr, {0, 0, 100, 100});
    button = make<kxToolButton>(root, {10, 10, 30, 30});
    kxSigSlot_connect(button, "click", receiver, "onClick", &onClickToolButton);
    kxSigSlot_connect(button, "toggled", receiver, "onToggled", &onToolToggled);
    loop = new kxGuiTestLoop(root);
  }
  // The loop goes first. The root is released next, so the button drops its actions before the
  // test's holds on them are released. The look goes last, after the widgets that used its images.
  void TearDown() override {
    delete loop;
    kxOOP_release(root);
    for (kxAction* a : actions) kxOOP_release(a);
    kxOOP_release(receiver);
    delete look;
    kxGuiTest::TearDown();
  }
  // Every action reports "activated" and its own "toggled" into the same log.
  kxAction* action(bool checkable) {
    kxAction* a = kxAction_ctor(nullptr, true);
    kxBaseClass_ref(a);  // the test's own hold, let go at the end
    kxBaseElement_setCheckable(a, checkable);
    kxSigSlot_connect(a, "activated", receiver, "onActivated", &onToolActivated);
    kxSigSlot_connect(a, "toggled", receiver, "onActionToggled", &onActionToggled);
    actions.push_back(a);
    return a;
  }
  // The pointer moves to the spot before the button event. A press passes 1 as the last argument
  // and a release passes 0. A frame follows every event.
  void mouse(kxInt32 type, int x, int y) {
    loop->mouse(kxEventType_MouseMove, x, y);
    loop->mouse(type, x, y, type == kxEventType_MouseRelease ? 0 : 1);
    loop->frame();
  }
  // The click lands at (20, 20), which is (10, 10) inside the button at (10, 10, 30, 30).
  void click() {
    mouse(kxEventType_MousePress, 20, 20);
    mouse(kxEventType_MouseRelease, 20, 20);
  }
  kxGuiTestKestrixLook* look = nullptr;
  kxObject* receiver = nullptr;
  kxWidget* root = nullptr;
  kxToolButton* button = nullptr;
  kxGuiTestLoop* loop = nullptr;
  std::vector<kxAction*> actions;
};

TEST_F(ToolButton, WithoutAnActionAClickIsAPlainClick) {
  click();
  EXPECT_EQ(heardToolButton, (std::vector<std::string>{"click"}));
  // With no image set, the button's type is already Image.
  EXPECT_EQ(kxToolButton_getType(button), kxToolButtonType_Image);
}

TEST_F(ToolButton, WithADefaultActionAClickTriggersTheActionInsteadOfClicking) {
  kxToolButton_setDefaultAction(button, action(false));
  click();
  EXPECT_EQ(heardToolButton, (std::vector<std::string>{"activated"}));
  // The action's activation replaces the "click" signal, and the button is not left pressed.
  EXPECT_FALSE(kxBaseButton_isPressed(button));
}

// A release alone, or one that ends a press elsewhere, triggers nothing.
TEST_F(ToolButton, OnlyAReleaseEndingAPressOnTheButtonTriggersTheAction) {
  // The press at (80, 80) lies outside the button. This covers three cases: a bare release, a
  // press outside then a release on the button, and a press on the button then a release outside.
  // Not one of them adds anything to the log.
  kxToolButton_setDefaultAction(button, action(false));
  mouse(kxEventType_MouseRelease, 20, 20);
  mouse(kxEventType_MousePress, 80, 80);
  mouse(kxEventType_MouseRelease, 20, 20);
  mouse(kxEventType_MousePress, 20, 20);
  mouse(kxEventType_MouseRelease, 80, 80);
  EXPECT_EQ(heardToolButton, (std::vector<std::string>{}));
}

TEST_F(ToolButton, ACheckableActionAndItsButtonFlipTogether) {
  kxAction* a = action(true);
  kxToolButton_setDefaultAction(button, a);
  // The button takes on the action's checkable state.
  EXPECT_TRUE(kxBaseButton_isCheckable(button));
  // This drops anything logged while the action was being set.
  heardToolButton.clear();
  click();
  // The action's own "toggled" reaches the button again, which says "toggled" a second time.
  ASSERT_EQ(heardToolButton.size(), 4u);
  EXPECT_EQ(heardToolButton[0], "activated");
  EXPECT_EQ(heardToolButton[1], "toggled 1");
  // The two entries after "toggled 1" are counted rather than read by position, so their order is
  // left open.
  EXPECT_EQ(std::count(heardToolButton.begin(), heardToolButton.end(), "toggled 1"), 2);
  EXPECT_EQ(std::count(heardToolButton.begin(), heardToolButton.end(), "action 1"), 1);
  EXPECT_TRUE(kxBaseElement_getChecked(a));
  heardToolButton.clear();
  kxBaseElement_setChecked(a, false);  // set from elsewhere: the button follows
  EXPECT_FALSE(kxBaseButton_isChecked(button));
}

TEST_F(ToolButton, AReplacedActionNoLongerReachesTheButton) {
  kxAction* old = action(true);
  kxToolButton_setDefaultAction(button, old);
  kxAction* now = action(true);
  kxBaseElement_setChecked(now, true);
  kxToolButton_setDefaultAction(button, now);
  // The button takes the new action's checked state when the action is set. After that, changes to
  // the old action no longer reach the button.
  EXPECT_TRUE(kxBaseButton_isChecked(button));
  kxBaseElement_setChecked(old, false);
  EXPECT_TRUE(kxBaseButton_isChecked(button));
  kxToolButton_setDefaultAction(button, nullptr);
  EXPECT_EQ(kxToolButton_getDefaultAction(button), nullptr);
  // Setting a null action leaves the checkable state from the last action in place.
  EXPECT_TRUE(kxBaseButton_isCheckable(button));  // the state stays as it was
}

TEST_F(ToolButton, TheImageIsMeasuredAtTheImageSizeOrItsOwnWhenThatIsInvalid) {
  kxImage* image = kxImage_ctor(nullptr, true);
  kxImage_setDepth(image, kxImageDepth_Rgba);
  kxImageData_allocate(image->imageData, kxImageDepth_Rgba, 32, 32);
  kxBaseClass_ref(image);
  kxBaseButton_setImage(button, image);
  kxBaseClass_unRef(image);  // the button keeps the last hold
  // The 32 x 32 image is measured at the button's image size, which gives 20 x 20.
  EXPECT_EQ(kxWidget_getPreferredSize(button), (kxSize{20, 20}));
  // An invalid size of (-1, -1) makes the image's own 32 x 32 size count.
  kxBaseButton_setImageSize(button, kxSize{-1, -1});
  EXPECT_EQ(kxWidget_getPreferredMinimumSize(button), (kxSize{32, 32}));
  kxToolButton_setType(button, kxToolButtonType_Text);
  EXPECT_EQ(kxWidget_getPreferredSize(button), (kxSize{0, 0}));  // no font: nothing measured
}

// This builds a menu with two text actions and takes no references itself. The item count matters,
// because a menu with no items never opens.
kxMenu* twoItemMenu() {
  kxMenu* menu = kxMenu_ctor(nullptr, true);
  for (const char* text : {"Save", "Save as"}) {
    kxAction* item = kxAction_ctor(nullptr, true);
    kxBaseElement_setText(item, kxString_newString(text));
    kxMenu_addItem(menu, item);
  }
  return menu;
}

TEST_F(ToolButton, WithAMenuAndNoActionAnyPressOpensTheMenuBelowTheButton) {
  kxMenu* menu = twoItemMenu();
  kxToolButton_setMenu(button, menu);  // the button's hold is the menu's only one
  // The press at (15, 35) is inside the button, which spans y 10 to 40.
  mouse(kxEventType_MousePress, 15, 35);
  EXPECT_EQ(kxMenu_getCurrentMenu(), menu);
  // The menu opens at the button's left edge (10) and bottom edge (10 + 30 = 40).
  EXPECT_EQ(kxWidget_getAbsolutePos(menu), (kxPoint{10, 40}));
  EXPECT_FALSE(kxBaseButton_isPressed(button));
  mouse(kxEventType_MouseRelease, 15, 35);
  EXPECT_TRUE(heardToolButton.empty());  // no click
  mouse(kxEventType_MousePress, 95, 5);  // outside: the menu closes
  EXPECT_EQ(kxMenu_getCurrentMenu(), nullptr);
  mouse(kxEventType_MouseRelease, 95, 5);
}

TEST_F(ToolButton, WithAMenuAndAnActionOnlyTheArrowStripOpensTheMenu) {
  kxToolButton_setMenu(button, twoItemMenu());
  kxToolButton_setDefaultAction(button, action(false));
  // The arrow image comes from the look installed in SetUp.
  ASSERT_NE(kxToolButton::arrd, nullptr);
  click();  // at (10, 10) of the button, left of the strip
  EXPECT_EQ(heardToolButton, (std::vector<std::string>{"activated"}));
  EXPECT_EQ(kxMenu_getCurrentMenu(), nullptr);
  // The button spans x 10 to 40, so the 12-pixel strip covers x 28 to 40. A press at x = 38 falls
  // inside it, while the click at x = 20 does not.
  mouse(kxEventType_MousePress, 38, 20);  // in the strip, 12 wide at the right edge
  EXPECT_NE(kxMenu_getCurrentMenu(), nullptr);
  mouse(kxEventType_MouseRelease, 38, 20);
  mouse(kxEventType_MousePress, 95, 5);
  mouse(kxEventType_MouseRelease, 95, 5);
  // Opening and closing the menu adds nothing to the log, so it still holds the one activation.
  EXPECT_EQ(heardToolButton, (std::vector<std::string>{"activated"}));
}

TEST_F(ToolButton, AMenuWithoutItemsNeverOpens) {
  kxToolButton_setMenu(button, kxMenu_ctor(nullptr, true));
  click();
  EXPECT_EQ(kxMenu_getCurrentMenu(), nullptr);
  // With nothing to show, the press falls back to a plain click.
  EXPECT_EQ(heardToolButton, (std::vector<std::string>{"click"}));
}

}  // namespace
