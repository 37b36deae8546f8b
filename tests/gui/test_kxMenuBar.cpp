// The menu bar: titles in rows across the parent, the parent's layout kept clear of it, menus
// opened by a left press and followed while open, and closed by a release elsewhere.
#include <string>
#include <vector>

#include "kxAction.h"
#include "kxGuiTestTree.h"
#include "kxLayout.h"
#include "kxMenu.h"
#include "kxMenuBar.h"
#include "kxMenuItemMap.h"
#include "kxMouseEvent.h"
#include "kxString.h"
#include "kxVBoxLayout.h"

namespace {

// Without a font every title is 16 x 12. The main widget root (0, 0, 300, 200) holds `window`
// (0, 0, 40, 150), which has a layout and gets the bar, and `other` at (100, 100, 50, 50).
class MenuBar : public kxGuiTest {
 protected:
  void SetUp() override {
    root = make(nullptr, {0, 0, 300, 200});
    window = make(root, {0, 0, 40, 150});
    kxWidget_setLayout(window, kxVBoxLayout_ctor(nullptr, true));
    other = make(root, {100, 100, 50, 50});
    loop = new kxGuiTestLoop(root);
    bar = kxMenuBar_ctor(nullptr, true);
    kxBaseClass_ref(bar);  // the test's own hold
    file = menu("File");
    edit = menu("Edit");
    kxMenuBar_addMenu(bar, file);
    plain = kxAction_ctor(nullptr, true);
    kxWidget_addAction(bar, plain);  // a title without a menu
    kxMenuBar_addMenu(bar, edit);
  }
  void TearDown() override {
    loop->mouse(kxEventType_MousePress, 120, 120);  // closes whatever is open
    loop->mouse(kxEventType_MouseRelease, 120, 120, 0);
    delete loop;
    kxOOP_release(root);
    kxBaseClass_unRef(bar);
    kxGuiTest::TearDown();
  }
  static kxMenu* menu(const char* name) {
    kxMenu* m = kxMenu_ctor(nullptr, true);
    kxMenu_setMenuName(m, kxString_newString(name));
    kxAction* item = kxAction_ctor(nullptr, true);
    kxBaseElement_setText(item, kxString_newString("Item"));
    kxMenu_addItem(m, item);
    return m;
  }
  kxInt32 topMargin() { return kxLayout_getContentMargins(kxWidget_getLayout(window)).top; }
  void at(kxInt32 type, int x, int y, kxUInt32 buttons = 0x20) {
    loop->mouse(type, x, y, buttons);
    loop->frame();
  }
  kxWidget* root = nullptr;
  kxWidget* window = nullptr;
  kxWidget* other = nullptr;
  kxGuiTestLoop* loop = nullptr;
  kxMenuBar* bar = nullptr;
  kxMenu* file = nullptr;
  kxMenu* edit = nullptr;
  kxAction* plain = nullptr;
};

TEST_F(MenuBar, TitlesWrapIntoRowsAndTheParentsLayoutStaysClearOfThem) {
  kxTree_addChild(window, bar);
  EXPECT_EQ(*kxMenuBar_titleRect(bar, kxMenu_getMenuAction(file)), (kxRect{0, 0, 16, 12}));
  EXPECT_EQ(*kxMenuBar_titleRect(bar, plain), (kxRect{16, 0, 16, 12}));
  EXPECT_EQ(*kxMenuBar_titleRect(bar, kxMenu_getMenuAction(edit)), (kxRect{0, 12, 16, 12}));
  EXPECT_EQ(bar->rect, (kxRect{0, 0, 40, 24}));
  EXPECT_EQ(topMargin(), 24);
  kxTree_setParent(bar, window);  // the same parent again: nothing more
  EXPECT_EQ(topMargin(), 24);
  kxRect wider{0, 0, 100, 150};
  kxWidget_setRect(window, &wider);  // one row now
  EXPECT_EQ(bar->rect, (kxRect{0, 0, 100, 12}));
  EXPECT_EQ(topMargin(), 12);
  kxTree_setParent(bar, nullptr);  // detached: the margin is given back, resizes are not heard
  EXPECT_EQ(topMargin(), 0);
  kxWidget_setRect(window, &wider);
  kxRect narrow{0, 0, 40, 150};
  kxWidget_setRect(window, &narrow);
  EXPECT_EQ(topMargin(), 0);
  EXPECT_EQ(bar->rect.w, 100);
}

TEST_F(MenuBar, ABarWithoutTitlesIsFlatAndOneWithoutAParentMeasuresItself) {
  kxMenuBar* empty = make<kxMenuBar>(nullptr, {0, 0, 70, 10});
  EXPECT_EQ(kxWidget_getPreferredSize(empty), (kxSize{70, 0}));
  kxOOP_release(empty);
  kxTree_addChild(window, bar);
}

TEST_F(MenuBar, ALeftPressOpensATitlesMenuAndMovingOnFollowsIt) {
  kxRect wide{0, 0, 100, 150};
  kxWidget_setRect(window, &wide);
  kxTree_addChild(window, bar);
  at(kxEventType_MouseMove, 120, 120);
  at(kxEventType_MouseMove, 5, 5);  // one move from another widget onto the title
  at(kxEventType_MousePress, 5, 5, 0x10);  // another button: nothing
  EXPECT_EQ(kxMenu_getCurrentMenu(), nullptr);
  at(kxEventType_MousePress, 5, 5);
  EXPECT_EQ(kxMenu_getCurrentMenu(), file);
  EXPECT_EQ(kxWidget_getAbsolutePos(file), (kxPoint{0, 12}));
  at(kxEventType_MouseMove, 20, 5);  // a title without a menu closes the open one
  at(kxEventType_MouseMove, 20, 5);
  EXPECT_EQ(kxMenu_getCurrentMenu(), nullptr);
  EXPECT_TRUE(bar->menuOpen);
  at(kxEventType_MouseMove, 37, 5);  // the next menu opens as the pointer reaches its title
  EXPECT_EQ(kxMenu_getCurrentMenu(), edit);
  EXPECT_EQ(kxWidget_getAbsolutePos(edit), (kxPoint{32, 12}));
  at(kxEventType_MouseRelease, 37, 5, 0);  // on the bar itself: stays open
  EXPECT_EQ(kxMenu_getCurrentMenu(), edit);
  at(kxEventType_MouseMove, 120, 120);
  at(kxEventType_MouseRelease, 120, 120, 0);  // on another widget: closed
  EXPECT_EQ(kxMenu_getCurrentMenu(), nullptr);
  EXPECT_FALSE(bar->menuOpen);
  EXPECT_EQ(bar->hoverAction, nullptr);
}

// The bar holds its menus as children: a menu closed by the release that chooses its item goes
// back to the bar, so the item runs and the title opens the same menu again.
TEST_F(MenuBar, AnItemChosenFromATitlesMenuRunsAndTheMenuStaysWithTheBar) {
  kxRect wide{0, 0, 100, 150};
  kxWidget_setRect(window, &wide);
  kxTree_addChild(window, bar);
  auto* item = static_cast<kxAction*>(file->actions->first->data);
  static int chosen = 0;
  chosen = 0;
  kxObject* listener = kxObject_ctor(nullptr, true);
  kxSigSlot_connect(item, "activated", listener, "chosen", +[](kxObject*, kxAction*) { ++chosen; });
  for (int round = 1; round <= 2; ++round) {
    at(kxEventType_MouseMove, 120, 120);
    at(kxEventType_MouseMove, 5, 5);
    at(kxEventType_MousePress, 5, 5);
    ASSERT_EQ(kxMenu_getCurrentMenu(), file) << round;
    const kxRect* r = kxMenuItemMap_getRect(file->itemMap, item);
    ASSERT_NE(r, nullptr);
    kxPoint at0 = kxWidget_getAbsolutePos(file);
    at(kxEventType_MouseMove, at0.x + r->x + 4, at0.y + r->y + r->h / 2);
    at(kxEventType_MousePress, at0.x + r->x + 4, at0.y + r->y + r->h / 2);
    at(kxEventType_MouseRelease, at0.x + r->x + 4, at0.y + r->y + r->h / 2, 0);
    EXPECT_EQ(chosen, round);
    EXPECT_EQ(kxMenu_getCurrentMenu(), nullptr);
    EXPECT_EQ(kxTree_getParent(file), static_cast<kxTree*>(bar));
    EXPECT_FALSE(kxWidget_isVisible(file));
  }
  kxOOP_release(listener);
}

}  // namespace
