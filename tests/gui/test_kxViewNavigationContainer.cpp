// The navigation page: its title and back button as pages of the stack load, the back button
// sliding back, and the rows and buttons the application shows, hides and adds.
#include "kxGuiTestTree.h"
#include "kxLabel.h"
#include "kxLayout.h"
#include "kxString.h"
#include "kxToolButton.h"
#include "kxViewContainerManager.h"
#include "kxViewNavigationContainer.h"
#include "kxWidgetElement.h"

namespace {

class Navigation : public kxGuiTest {
 protected:
  // Two navigation pages named Home and Settings. Their names become the titles when they load,
  // and start loads the root.
  void SetUp() override {
    stack = make<kxViewContainerManager>(nullptr, {0, 0, 400, 300});
    for (int i = 0; i < 2; ++i) {
      pages[i] = make<kxViewNavigationContainer>(nullptr, {0, 0, 0, 0});
      kxObject_setName(pages[i], kxString_newString(i == 0 ? "Home" : "Settings"));
    }
    kxViewContainerManager_addRootView(stack, pages[0]);
    kxViewContainerManager_addView(stack, pages[1]);
    kxViewContainerManager_start(stack);
  }
  void TearDown() override {
    kxOOP_release(stack);
    kxGuiTest::TearDown();
  }
  void finish() {
    // Pulses until the transition ends, capped at 100 frames; unlike a frame counter it reports
    // nothing.
    for (int frame = 0; frame < 100 && stack->animating; ++frame) kxWidget_pulse(stack);
  }
  // Copies the title label's text into a std::string, so EXPECT_EQ compares contents rather than
  // pointers.
  static std::string title(kxViewNavigationContainer* page) { return kxString_get(kxLabel_getText(page->titleLabel)); }
  kxViewContainerManager* stack = nullptr;
  kxViewNavigationContainer* pages[2] = {};
};

TEST_F(Navigation, TheRootPageHidesItsBackButtonAndAPushedPageNamesTheOneBefore) {
  EXPECT_EQ(title(pages[0]), "Home");
  EXPECT_FALSE(kxViewNavigationContainer_getLeftButtonVisible(pages[0]));
  // The page's own goToNextView drives the stack it belongs to.
  kxViewNavigationContainer_goToNextView(pages[0]);
  finish();
  EXPECT_EQ(kxViewContainerManager_getCurrentView(stack), pages[1]);
  EXPECT_EQ(title(pages[1]), "Settings");
  EXPECT_TRUE(kxViewNavigationContainer_getLeftButtonVisible(pages[1]));
  // The back button carries the previous page's name rather than a fixed text.
  EXPECT_STREQ(kxString_get(kxBaseButton_getText(pages[1]->leftButton)), "Home");
  kxSigSlot_emit(pages[1]->leftButton, "click");  // the back button
  finish();
  EXPECT_EQ(kxViewContainerManager_getCurrentView(stack), pages[0]);
}

TEST_F(Navigation, APageWithoutAStackShowsItsNameAndGoesNowhere) {
  auto* alone = make<kxViewNavigationContainer>(nullptr, {0, 0, 200, 200});
  kxObject_setName(alone, kxString_newString("Alone"));
  // Loading by hand, without a stack, still sets the title from the object name.
  kxViewContainer_viewLoad(alone);
  EXPECT_EQ(title(alone), "Alone");
  // With no manager both navigation calls return without effect.
  kxViewNavigationContainer_goToPreviewView(alone);
  kxViewNavigationContainer_goToNextView(alone);
  EXPECT_FALSE(kxViewNavigationContainer_getRightButtonVisible(alone));
  EXPECT_FALSE(kxViewNavigationContainer_getToolBarVisible(alone));
  kxViewNavigationContainer_setStatusBarVisible(alone, false);
  EXPECT_FALSE(kxViewNavigationContainer_getStatusBarVisible(alone));
  kxOOP_release(alone);
}

TEST_F(Navigation, BottomButtonsGoInFrontForPosition0AndAfterTheFirstForPosition2) {
  kxViewNavigationContainer* page = pages[0];
  kxWidget* a = make(nullptr, {0, 0, 10, 10});
  kxWidget* b = make(nullptr, {0, 0, 10, 10});
  kxWidget* c = make(nullptr, {0, 0, 10, 10});
  // a goes in at position 0, then b in front of it gives [b, a], and c at position 2 goes after
  // the first button, giving [b, c, a].
  kxViewNavigationContainer_addToolBarButton(page, a, 0);
  kxViewNavigationContainer_addToolBarButton(page, b, 0);
  kxViewNavigationContainer_addToolBarButton(page, c, 2);
  EXPECT_EQ(kxTree_getParent(a), page->toolBar);
  kxLayout* row = kxWidget_getLayout(page->toolBar);
  // Five items: a, b and c plus two more the toolbar row holds besides them.
  ASSERT_EQ(kxLayout_getCount(row), 5);
  kxWidget* order[3] = {b, c, a};
  for (int i = 0; i < 3; ++i) {
    auto* element = kxOOP_cast<kxWidgetElement>(kxLayout_getElementAt(row, i));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->widget, order[i]) << i;
  }
  kxWidget* content = make(nullptr, {0, 0, 10, 10});
  // Content widgets go into the page's container, not its toolbar.
  kxViewNavigationContainer_addContainerWidget(page, content);
  EXPECT_EQ(kxTree_getParent(content), page->container);
}

}  // namespace
