// The tool bar: a button per added action, made once from the action's look, running the action
// when clicked, and rows that wrap when the bar is narrow.
#include <vector>

#include "kxAction.h"
#include "kxGuiTestTree.h"
#include "kxImage.h"
#include "kxImageData.h"
#include "kxMouseEvent.h"
#include "kxSeparator.h"
#include "kxString.h"
#include "kxToolBar.h"
#include "kxToolButton.h"

namespace {

// This counts "activated" signals from every action a test makes. SetUp resets it.
int activations = 0;
void onActivatedToolBar(kxObject*, kxAction*) { ++activations; }

class ToolBar : public kxGuiTest {
 protected:
  void SetUp() override {
    activations = 0;
    receiver = kxObject_ctor(nullptr, true);
    root = make(nullptr, {0, 0, 300, 200});
    bar = make<kxToolBar>(root, {0, 0, 300, 40});
  }
  // The root is released first, which takes the bar and its buttons with it. Only then does each
  // action lose the hold that action() took.
  void TearDown() override {
    kxOOP_release(root);
    for (kxAction* a : actions) kxBaseClass_unRef(a);
    kxOOP_release(receiver);
    kxGuiTest::TearDown();
  }
  // Each action has the text "Open" and the given visibility. It can also carry a 32 x 32 RGBA
  // image. The action is referenced for the test and kept in actions so TearDown can let go of it.
  kxAction* action(bool withImage, bool visible = true) {
    kxAction* a = kxAction_ctor(nullptr, true);
    kxBaseClass_ref(a);  // the test's own hold
    kxBaseElement_setText(a, kxString_newString("Open"));
    kxBaseElement_setVisible(a, visible);
    if (withImage) {
      kxImage* image = kxImage_ctor(nullptr, true);
      kxImage_setDepth(image, kxImageDepth_Rgba);
      kxImageData_allocate(image->imageData, kxImageDepth_Rgba, 32, 32);
      kxBaseClass_ref(image);
      kxBaseElement_setImage(a, image);
      kxBaseClass_unRef(image);
    }
    kxSigSlot_connect(a, "activated", receiver, "onActivated", &onActivatedToolBar);
    actions.push_back(a);
    return a;
  }
  // This returns the bar's child i as a tool button. The separator test checks its child with
  // kxSeparator instead.
  kxToolButton* buttonAt(int i) { return kxOOP_cast<kxToolButton>(kxTree_getChildAt(bar, i)); }
  kxObject* receiver = nullptr;
  kxWidget* root = nullptr;
  kxToolBar* bar = nullptr;
  std::vector<kxAction*> actions;
};

TEST_F(ToolBar, EachActionBecomesAButtonShowingItsImageOrElseItsText) {
  kxAction* plain = action(false);
  kxAction* pictured = action(true);
  kxWidget_addAction(bar, plain);
  kxWidget_addAction(bar, pictured);
  kxWidget_addAction(bar, plain);  // a second button, one entry in the list
  // An invisible action still gets a button (child 3), but that button is hidden.
  kxWidget_addAction(bar, action(false, false));
  kxWidget_addAction(bar, nullptr);
  // The count of 3 covers plain, pictured and the hidden action. The repeated plain and the null
  // are not listed again. There are still four children, because plain got two buttons.
  EXPECT_EQ(kxWidget_getNumActions(bar), 3);
  ASSERT_EQ(kxTree_getChildCount(bar), 4);
  EXPECT_EQ(kxToolButton_getType(buttonAt(0)), kxToolButtonType_Text);
  EXPECT_EQ(kxToolButton_getType(buttonAt(1)), kxToolButtonType_Image);
  // The image is 32 x 32, yet the button prefers 20 x 20.
  EXPECT_EQ(kxWidget_getPreferredSize(buttonAt(1)), (kxSize{20, 20}));
  EXPECT_STREQ(kxString_get(kxBaseButton_getText(buttonAt(0))), "Open");
  EXPECT_TRUE(kxWidget_isVisible(buttonAt(0)));
  EXPECT_FALSE(kxWidget_isVisible(buttonAt(3)));
  kxBaseElement_setText(plain, kxString_newString("Close"));  // copied once
  EXPECT_STREQ(kxString_get(kxBaseButton_getText(buttonAt(0))), "Open");
}

TEST_F(ToolBar, AClickOnAButtonRunsItsAction) {
  kxWidget_addAction(bar, action(true));
  // The refit gives the button its rect before the click position is read from it.
  kxWidget_refit(bar);
  kxGuiTestLoop loop(root);
  kxRect r = buttonAt(0)->rect;
  loop.mouse(kxEventType_MouseMove, r.x + 5, r.y + 5);
  loop.mouse(kxEventType_MousePress, r.x + 5, r.y + 5);
  loop.mouse(kxEventType_MouseRelease, r.x + 5, r.y + 5, 0);
  loop.frame();
  EXPECT_EQ(activations, 1);
}

TEST_F(ToolBar, ANarrowBarWrapsItsButtonsOntoFurtherRows) {
  // Six buttons 20 wide, starting at the 4-pixel margin with 2 pixels between them, would need 4 +
  // 20 + 2 + 20 + 2 + 20 = 68 pixels for three in a row. The bar is only 60 wide, so the third
  // button (index 2) drops to a lower row.
  for (int i = 0; i < 6; ++i) kxWidget_addAction(bar, action(true));
  kxToolBar_addSeparator(bar);
  kxRect narrow{0, 0, 60, 200};
  kxWidget_setRect(bar, &narrow);
  kxWidget_refit(bar);
  EXPECT_EQ(buttonAt(0)->rect.x, 4);  // the margin
  EXPECT_EQ(buttonAt(0)->rect.y, 4);
  EXPECT_EQ(buttonAt(1)->rect.x, 26);  // 20 wide, 2 apart
  EXPECT_GT(buttonAt(2)->rect.y, buttonAt(0)->rect.y);
  // The separator is child 6, after the six buttons.
  EXPECT_NE(kxOOP_cast<kxSeparator>(kxTree_getChildAt(bar, 6)), nullptr);
}

}  // namespace
