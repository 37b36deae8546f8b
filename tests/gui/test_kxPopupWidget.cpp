// The popup panel: kept inside the main window, closed by a press outside it or by its close
// button, emptied on closing, and its title taken when the content is set.
#include <string>

#include "kxBaseDecorator.h"
#include "kxGuiDefaults.h"
#include "kxGuiTestTree.h"
#include "kxLabel.h"
#include "kxMouseEvent.h"
#include "kxPopupWidget.h"
#include "kxString.h"
#include "kxToolButton.h"

namespace {

// Counts sigClosed emissions; being global, it is reset in SetUp for each test.
int closings = 0;
void onClosed(kxObject*) { ++closings; }

// A 500 x 450 main widget holding `other` at (300, 300, 100, 100), and a panel.
class PopupWidget : public kxGuiTest {
 protected:
  void SetUp() override {
    closings = 0;
    look = new kxGuiTestKestrixLook;  // the arrows' and buttons' images
    receiver = kxObject_ctor(nullptr, true);
    root = make(nullptr, {0, 0, 500, 450});
    other = make(root, {300, 300, 100, 100});
    loop = new kxGuiTestLoop(root);
    panel = kxPopupWidget_ctor(nullptr, true);
    kxBaseClass_ref(panel);  // its owner's hold
    kxSigSlot_connect(panel, "sigClosed", receiver, "onClosed", &onClosed);
  }
  void TearDown() override {
    // Deleting a null loop, as after the last test sets it, does nothing.
    delete loop;
    kxBaseClass_unRef(panel);
    kxOOP_release(root);
    kxOOP_release(receiver);
    delete look;
    kxGuiTest::TearDown();
  }
  void press(int x, int y) {
    loop->mouse(kxEventType_MouseMove, x, y);
    loop->mouse(kxEventType_MousePress, x, y);
    loop->mouse(kxEventType_MouseRelease, x, y, 0);
    loop->frame();
    loop->frame();  // the close event queued by the press
  }
  // A content widget of 60 x 40, fixed.
  kxWidget* content() {
    kxWidget* w = make(nullptr, {0, 0, 60, 40});
    kxSize size{60, 40};
    // Equal minimum and maximum fix the content at 60 x 40, so the panel's size can be checked
    // against it plus its margin.
    kxWidget_setMinimumSize(w, size);
    kxWidget_setMaximumSize(w, size);
    return w;
  }
  kxGuiTestKestrixLook* look = nullptr;
  kxObject* receiver = nullptr;
  kxWidget* root = nullptr;
  kxWidget* other = nullptr;
  kxGuiTestLoop* loop = nullptr;
  kxPopupWidget* panel = nullptr;
};

TEST_F(PopupWidget, APanelIsMovedBackInsideTheMainWindowOnlyOverItsRightAndBottomEdges) {
  struct Case {
    kxPoint at, lands;
  };
  // Traced with the 100 x 80 panel in the 500 x 450 root: x 450 gives 550 > 500, so x becomes 400;
  // y 400 gives 480 > 450, so y becomes 370; negative points are kept; points that fit are
  // unchanged.
  const Case cases[] = {{{450, 10}, {400, 10}}, {{10, 400}, {10, 370}}, {{450, 400}, {400, 370}},
                        {{-20, -30}, {-20, -30}}, {{20, 30}, {20, 30}}};
  kxRect size{0, 0, 100, 80};
  kxWidget_setRect(panel, &size);
  for (const Case& c : cases) {
    kxPopupWidget_popUp(panel, c.at);
    EXPECT_EQ(kxWidget_getPos(panel), c.lands);
    EXPECT_EQ(kxWidget_getSize(panel), (kxSize{100, 80}));
  }
  // The root holds `other` plus the panel: repeated popUp calls add the panel only once.
  EXPECT_EQ(kxTree_getChildCount(root), 2);  // added once
  EXPECT_TRUE(kxWidget_isVisible(panel));
  // popUp gives the panel input focus, released here so it does not carry into the next test.
  EXPECT_EQ(kxWidget_getInputFocusedWidget(), panel);
  kxWidget_releaseFocus(panel);
}

TEST_F(PopupWidget, APressInsideKeepsItOpenAndAPressElsewhereClosesAndEmptiesIt) {
  kxPopupWidget_setTitle(panel, kxString_newString("Choose color"));
  kxWidget* shown = content();
  kxPopupWidget_setWidget(panel, shown);
  // The title is taken when the content is set, so this later setTitle leaves the label as "Choose
  // color".
  kxPopupWidget_setTitle(panel, kxString_newString("Later"));
  EXPECT_STREQ(kxString_get(kxLabel_getText(panel->titleLabel)), "Choose color");
  kxPopupWidget_popUp(panel, kxPoint{20, 20});
  kxSize size = kxWidget_getSize(panel);
  // The panel is at least 12 larger than the content in each direction, its frame and margin.
  EXPECT_GE(size.w, 60 + 12);
  EXPECT_GE(size.h, 40 + 12);
  kxPoint c = kxWidget_getAbsolutePos(shown);
  // A press on the content and one on the margin both fall inside the panel and leave it open.
  press(c.x + 5, c.y + 5);
  press(25, 25);  // the panel's margin
  EXPECT_TRUE(kxWidget_isVisible(panel));
  EXPECT_EQ(closings, 0);
  // (350, 350) lies inside `other` and outside the panel: it closes the panel once, empties it,
  // and leaves it a child of the root.
  press(350, 350);
  EXPECT_FALSE(kxWidget_isVisible(panel));
  EXPECT_EQ(closings, 1);
  EXPECT_EQ(kxTree_getChildCount(panel), 0);
  EXPECT_EQ(kxWidget_parentWidget(panel), root);
  press(350, 350);  // closed already: nothing more
  EXPECT_EQ(closings, 1);
  // The press on `other` gave it focus, released here.
  kxWidget_releaseFocus(other);
}

TEST_F(PopupWidget, ItsCloseButtonClosesIt) {
  kxPopupWidget_setWidget(panel, content());
  kxPopupWidget_popUp(panel, kxPoint{20, 20});
  auto* header = kxOOP_cast<kxWidget>(kxTree_getChildAt(panel, 0));
  ASSERT_NE(header, nullptr);
  kxWidget_refit(panel);  // as painting the frame would
  kxWidget_refit(header);
  auto* button = kxOOP_cast<kxToolButton>(kxTree_getChildAt(header, 0));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(kxWidget_getMaximumSize(button), (kxSize{16, 16}));
  EXPECT_EQ(kxBaseButton_getImageSize(button), (kxSize{16, 16}));
  kxPoint b = kxWidget_getAbsolutePos(button);
  // Half of the 16-pixel button, so the press lands at its centre.
  press(b.x + 8, b.y + 8);
  EXPECT_FALSE(kxWidget_isVisible(panel));
  EXPECT_EQ(closings, 1);
  // Releases focus from whichever widget holds it, if any.
  if (kxWidget* focus = kxWidget_getInputFocusedWidget()) kxWidget_releaseFocus(focus);
}

TEST_F(PopupWidget, ANewPanelHoldsOnlyItsPlaceholderTitleAndAPanelWithoutMainWindowStaysShut) {
  ASSERT_EQ(kxTree_getChildCount(panel), 1);
  EXPECT_STREQ(kxString_get(kxLabel_getText(panel->titleLabel)), "No title");
  EXPECT_FALSE(kxWidget_isVisible(panel));
  delete loop;  // no GUI manager, no main window
  loop = nullptr;
  // With no main window popUp does nothing: the panel stays hidden and without a parent.
  kxPopupWidget_popUp(panel, kxPoint{10, 10});
  EXPECT_FALSE(kxWidget_isVisible(panel));
  EXPECT_EQ(kxWidget_parentWidget(panel), nullptr);
  // Setting no content also removes the placeholder title, leaving no children.
  kxPopupWidget_setWidget(panel, nullptr);
  EXPECT_EQ(kxTree_getChildCount(panel), 0);
}

}  // namespace
