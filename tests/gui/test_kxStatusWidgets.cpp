// Status bar and status indicator: the message, where added widgets go, the caption shown only
// with a text, and the indicators limited to the font height.
#include "kxAction.h"
#include "kxGuiTestTree.h"
#include "kxLabel.h"
#include "kxStatusIndicator.h"
#include "kxStatusIndicatorItem.h"
#include "kxStatusWidget.h"
#include "kxString.h"

namespace {

using StatusWidgets = kxGuiTest;

// A null message leaves "Copying" in place. Only clearMessage empties the label.
TEST_F(StatusWidgets, TheMessageStaysUntilReplacedOrCleared) {
  auto* bar = make<kxStatusWidget>(nullptr, {0, 0, 400, 20});
  EXPECT_STREQ(kxString_get(kxLabel_getText(bar->messageLabel)), "");
  kxStatusWidget_showMessage(bar, kxString_newString("Copying"));
  kxStatusWidget_showMessage(bar, nullptr);
  EXPECT_STREQ(kxString_get(kxLabel_getText(bar->messageLabel)), "Copying");
  kxStatusWidget_clearMessage(bar);
  EXPECT_STREQ(kxString_get(kxLabel_getText(bar->messageLabel)), "");
  EXPECT_EQ(kxWidget_getSizeFlagH(bar), 1);
  kxOOP_release(bar);
}

// a, b and the permanent widget p are added with size flags 1, 1, and the null widget changes
// nothing. After refit the order is message label, a, b, then p ending at 396 or more of the 400.
TEST_F(StatusWidgets, AddedWidgetsSitInTheMiddleAndPermanentOnesAtTheRightEnd) {
  auto* bar = make<kxStatusWidget>(nullptr, {0, 0, 400, 20});
  kxWidget* a = make(nullptr, {0, 0, 10, 10});
  kxWidget* b = make(nullptr, {0, 0, 10, 10});
  kxWidget* p = make(nullptr, {0, 0, 10, 10});
  for (kxWidget* w : {a, b, p}) kxWidget_setSizeFlags(w, 1, 1);
  kxStatusWidget_addWidget(bar, a);
  kxStatusWidget_addWidget(bar, b);
  kxStatusWidget_addPermanentWidget(bar, p);
  kxStatusWidget_addWidget(bar, nullptr);
  kxWidget_refit(bar);
  EXPECT_EQ(kxWidget_parentWidget(a), bar);
  EXPECT_LT(bar->messageLabel->rect.x, a->rect.x);
  EXPECT_LT(a->rect.x, b->rect.x);
  EXPECT_LT(b->rect.x + b->rect.w, p->rect.x);
  EXPECT_GT(a->rect.x, 100);  // free space on both sides of the middle widgets
  EXPECT_GE(p->rect.x + p->rect.w, 396);
  kxOOP_release(bar);
}

// The caption label is hidden until a non-empty label is set, and setting "" hides it again.
TEST_F(StatusWidgets, TheCaptionShowsOnlyWithATextAndIndicatorsKeepToTheFontHeight) {
  auto* indicator = make<kxStatusIndicator>(nullptr, {0, 0, 200, 20});
  EXPECT_FALSE(kxWidget_isVisible(indicator->captionLabel));
  kxStatusIndicator_setLabel(indicator, kxString_newString("Mode"));
  EXPECT_TRUE(kxWidget_isVisible(indicator->captionLabel));
  EXPECT_STREQ(kxString_get(kxStatusIndicator_getLabel(indicator)), "Mode");
  kxStatusIndicator_setLabel(indicator, kxString_newString(""));
  EXPECT_FALSE(kxWidget_isVisible(indicator->captionLabel));
  EXPECT_EQ(kxWidget_getSizeFlagW(indicator), 1);
  EXPECT_EQ(kxWidget_getSizeFlagH(indicator), 1);

  // side is the height every indicator is held to.
  kxInt32 side = kxStatusIndicatorItem_side(indicator);  // no font here: 0 + 2
  kxWidget* loose = make(nullptr, {0, 0, 10, 10});
  kxInt32 wide = kxWidget_getMaximumWidth(loose);
  // false limits only the height, so loose keeps its maximum width. fixed, added with true, is
  // held to side in both directions.
  kxStatusIndicator_addIndicatorWidget(indicator, loose, false);
  EXPECT_EQ(kxWidget_getMaximumHeight(loose), side);
  EXPECT_EQ(kxWidget_getMaximumWidth(loose), wide);
  kxWidget* fixed = make(nullptr, {0, 0, 10, 10});
  kxStatusIndicator_addIndicatorWidget(indicator, fixed, true);
  EXPECT_EQ(kxWidget_getMaximumWidth(fixed), side);

  // The action becomes a tool-button item showing image and text, with a side x side image. The
  // null action adds nothing, so the children are the caption, loose, fixed and the item at index
  // 3.
  kxAction* action = kxAction_ctor(nullptr, true);
  kxStatusIndicator_addIndicatorAction(indicator, action, false);
  kxStatusIndicator_addIndicatorAction(indicator, nullptr, false);
  ASSERT_EQ(kxTree_getChildCount(indicator), 4);
  auto* item = kxOOP_cast<kxStatusIndicatorItem>(kxTree_getChildAt(indicator, 3));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(kxToolButton_getDefaultAction(item), action);
  EXPECT_EQ(kxToolButton_getType(item), kxToolButtonType_ImageText);
  EXPECT_EQ(kxBaseButton_getImageSize(item), (kxSize{side, side}));
  EXPECT_EQ(kxWidget_getMaximumHeight(item), side);
  kxOOP_release(indicator);  // the item held the action's only reference
}

}  // namespace
