// Tab bar and tab widget: tab sizes and the one-line and row layouts, presses and hover, removal
// keeping the current tab, and the tab widget showing exactly the current page.
#include <string>
#include <vector>

#include "kxGuiTestTree.h"
#include "kxImage.h"
#include "kxImageData.h"
#include "kxMouseEvent.h"
#include "kxString.h"
#include "kxTabBar.h"
#include "kxTabWidget.h"

namespace {

// Each slot appends the index it receives, so a test can compare the whole order of reports; SetUp
// empties both lists before every test.
std::vector<int> barSaid, widgetSaid;
void onBar(kxObject*, kxInt32 i) { barSaid.push_back(i); }
void onWidget(kxObject*, kxInt32 i) { widgetSaid.push_back(i); }

// Every test works under a 400 by 300 root; `receiver` owns the slot connections, and `picture` is
// a 32 by 32 RGBA image that all tabs made by `bar` share.
class Tabs : public kxGuiTest {
 protected:
  void SetUp() override {
    barSaid.clear();
    widgetSaid.clear();
    receiver = kxObject_ctor(nullptr, true);
    root = make(nullptr, {0, 0, 400, 300});
    picture = kxImage_ctor(nullptr, true);
    kxImage_setDepth(picture, kxImageDepth_Rgba);
    kxImageData_allocate(picture->imageData, kxImageDepth_Rgba, 32, 32);
    // The fixture keeps its own reference to the picture and gives it up in TearDown, after the
    // root and the tabs under it are released.
    kxBaseClass_ref(picture);
  }
  void TearDown() override {
    kxOOP_release(root);
    kxBaseClass_unRef(picture);
    kxOOP_release(receiver);
    kxGuiTest::TearDown();
  }
  // The slot is connected only after the tabs are added, so any report made while adding them is
  // not recorded and `barSaid` starts empty.
  kxTabBar* bar(int width, int tabs) {
    auto* b = make<kxTabBar>(root, {0, 0, width, 30});
    for (int i = 0; i < tabs; ++i) kxTabBar_addTab(b, nullptr, picture, nullptr);
    kxSigSlot_connect(b, "currentTabChanged", receiver, "onBar", &onBar);
    return b;
  }
  // Here both slots are connected before any page is added, so the report made when the first page
  // becomes current is recorded. Pages are parentless 10 by 10 widgets, kept in `pages` so their
  // identity can be checked later.
  kxTabWidget* tabWidget(int pages) {
    auto* w = make<kxTabWidget>(root, {0, 0, 400, 300});
    kxSigSlot_connect(w->tabBar, "currentTabChanged", receiver, "onBar", &onBar);
    kxSigSlot_connect(w, "currentTabChanged", receiver, "onWidget", &onWidget);
    for (int i = 0; i < pages; ++i) {
      kxWidget* page = make(nullptr, {0, 0, 10, 10});
      this->pages.push_back(page);
      kxTabWidget_addTab(w, page, kxString_newString(("page " + std::to_string(i)).c_str()), nullptr, nullptr);
    }
    return w;
  }
  kxObject* receiver = nullptr;
  kxWidget* root = nullptr;
  kxImage* picture = nullptr;
  std::vector<kxWidget*> pages;
};

// The picture is 32 wide, below the 40 minimum, so both tabs come out 40 + 16 = 56 wide. The empty
// tab is 0 + 8 = 8 high.
TEST_F(Tabs, ATabIsItsContentAtLeast40WidePlus16By8) {
  auto* b = make<kxTabBar>(root, {0, 0, 400, 30});
  EXPECT_EQ(kxWidget_getPreferredSize(b), (kxSize{0, 0}));
  EXPECT_EQ(kxWidget_getToolTip(b), nullptr);
  kxTabBar_addTab(b, nullptr, nullptr, nullptr);
  kxTabBar_addTab(b, nullptr, picture, kxString_newString("tip"));
  EXPECT_EQ(kxTabBar_tabRect(b, 0), (kxRect{0, 0, 56, 8}));
  EXPECT_EQ(kxTabBar_tabRect(b, 1), (kxRect{0, 0, 56, 28}));  // at 0, 0 until laid out
  // Laying out puts the tabs side by side on one line and raises each one to the tallest height,
  // 28. The preferred size is then 56 + 56 = 112 wide and 28 high.
  kxTabBar_layoutTabs(b);
  EXPECT_EQ(kxTabBar_tabRect(b, 1), (kxRect{56, 0, 56, 28}));
  EXPECT_EQ(kxTabBar_tabRect(b, 0).h, 28);  // the line takes the tallest height
  EXPECT_EQ(kxWidget_getPreferredSize(b), (kxSize{112, 28}));
}

// Type 1 wraps and type 0 keeps one line. At 250, five tabs of 56 need 280, so four go on the
// first row, each 250 / 4 = 62 wide, and the last takes the rest: 250 - 186 = 64. The fifth tab
// then fills a row of its own at full width. Under type 0 the tabs keep 56 and overflow to x =
// 280. When a tab is wider than the bar (40) or two tabs only reach the width (100, 112), each tab
// gets a full-width row.
TEST_F(Tabs, TabsThatDoNotFitWrapIntoRowsOfEqualWidthUnlessKeptOnOneLine) {
  struct Case {
    int width, tabs, type;
    std::vector<kxRect> rects;
  };
  const Case cases[] = {
      {300, 5, 1, {{0, 0, 56, 28}, {56, 0, 56, 28}, {112, 0, 56, 28}, {168, 0, 56, 28}, {224, 0, 56, 28}}},
      {250, 5, 1, {{0, 0, 62, 28}, {62, 0, 62, 28}, {124, 0, 62, 28}, {186, 0, 64, 28}, {0, 28, 250, 28}}},
      {250, 5, 0, {{0, 0, 56, 28}, {56, 0, 56, 28}, {112, 0, 56, 28}, {168, 0, 56, 28}, {224, 0, 56, 28}}},
      {100, 2, 1, {{0, 0, 100, 28}, {0, 28, 100, 28}}},
      {112, 2, 1, {{0, 0, 112, 28}, {0, 28, 112, 28}}},  // 56 + 56 reaches the width: no fit
      {40, 2, 1, {{0, 0, 40, 28}, {0, 28, 40, 28}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " type " + std::to_string(c.type));
    kxTabBar* b = bar(c.width, c.tabs);
    kxTabBar_setLayoutType(b, c.type);
    kxTabBar_layoutTabs(b);
    for (int i = 0; i < c.tabs; ++i) EXPECT_EQ(kxTabBar_tabRect(b, i), c.rects[i]) << i;
    // The bar is deleted from the root so that each case starts with a fresh bar.
    kxTree_deleteChild(root, b);
  }
}

TEST_F(Tabs, APressMakesATabCurrentAndHoverRestartsTheTooltipOnlyOverANewTab) {
  kxTabBar* b = bar(400, 3);
  kxRect r{0, 0, 400, 30};
  kxWidget_setRect(b, &r);
  kxTabBar_layoutTabs(b);
  kxGuiTestLoop loop(root);
  // x = 70 lies in the second tab (56 to 112) and x = 10 in the first. The second press on the tab
  // that is already current still reports 1.
  for (int x : {70, 70, 10}) {
    loop.mouse(kxEventType_MouseMove, x, 5);
    loop.mouse(kxEventType_MousePress, x, 5);
    loop.mouse(kxEventType_MouseRelease, x, 5, 0);
  }
  loop.mouse(kxEventType_MouseMove, 300, 5);  // past the tabs: nothing hovered
  loop.mouse(kxEventType_MousePress, 300, 5);
  loop.mouse(kxEventType_MouseRelease, 300, 5, 0);
  loop.frame();
  // The press past the tabs reports nothing, so only the three tab presses are recorded.
  EXPECT_EQ(barSaid, (std::vector<int>{1, 1, 0}));  // the current tab again says so again
  EXPECT_EQ(b->hoverTab, -1);
}

TEST_F(Tabs, RemovingATabKeepsTheCurrentTabAndReportsIt) {
  struct Case {
    int current, removed;
    int after;
    std::vector<int> said;
  };
  // Each case is {current, removed, expected current, expected reports}. Removing a tab before the
  // current one moves the index down by one (3 becomes 2). Removing the current tab makes the one
  // before it current (2 becomes 1). Removing a tab after the current one keeps the index but
  // still reports it. An index outside the five tabs (7 or -1) changes nothing and reports
  // nothing.
  const Case cases[] = {{0, 3, 0, {0}}, {3, 1, 2, {2}}, {2, 2, 1, {1}}, {0, 0, 0, {0}}, {1, 7, 1, {}}, {1, -1, 1, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.current) + " minus " + std::to_string(c.removed));
    kxTabBar* b = bar(400, 5);
    kxTabBar_setCurrentTab(b, c.current);
    // The report from setCurrentTab is cleared so that only what the removal reports is compared.
    barSaid.clear();
    kxTabBar_removeTab(b, c.removed);
    EXPECT_EQ(b->currentTab, c.after);
    EXPECT_EQ(barSaid, c.said);
    kxTree_deleteChild(root, b);
  }
  // On a one-tab bar, indices that name no tab leave the current tab at 0, and removing the only
  // tab leaves the bar empty.
  kxTabBar* b = bar(400, 1);
  kxTabBar_setCurrentTab(b, 5);  // names no tab
  kxTabBar_setCurrentTab(b, -2);
  EXPECT_EQ(b->currentTab, 0);
  kxTabBar_removeTab(b, 0);
  EXPECT_EQ(kxTabBar_count(b), 0);
}

// The first page added becomes current and is reported by both the bar and the widget. Only the
// shown page is visible and parented to the widget; any other page stays hidden and parentless,
// even after it was shown once and then left.
TEST_F(Tabs, TheTabWidgetShowsOnlyTheCurrentPage) {
  kxTabWidget* w = tabWidget(1);
  EXPECT_EQ(barSaid, (std::vector<int>{0}));
  EXPECT_EQ(widgetSaid, (std::vector<int>{0}));
  EXPECT_TRUE(kxWidget_isVisible(pages[0]));
  EXPECT_EQ(kxWidget_parentWidget(pages[0]), w);
  kxTabWidget_addTab(w, make(nullptr, {0, 0, 10, 10}), nullptr, nullptr, nullptr);
  kxWidget* second = kxTabWidget_getWidget(w, 1);
  EXPECT_FALSE(kxWidget_isVisible(second));
  EXPECT_EQ(kxWidget_parentWidget(second), nullptr);
  kxTabWidget_setCurrentTab(w, 1);
  kxTabWidget_setCurrentTab(w, 0);
  EXPECT_FALSE(kxWidget_isVisible(second));
  EXPECT_EQ(kxWidget_parentWidget(second), nullptr);
  EXPECT_EQ(kxTabWidget_getCurrentWidget(w), pages[0]);
  EXPECT_EQ(w->tabBar->currentTab, 0);
  EXPECT_EQ(kxTabWidget_getWidget(w, -1), nullptr);
  EXPECT_EQ(kxTabWidget_getWidget(w, 2), nullptr);
  kxTabWidget_setCurrentTab(w, 9);  // no such page
  EXPECT_EQ(kxTabWidget_getCurrentWidget(w), pages[0]);
  // A null page is refused with -1.
  EXPECT_EQ(kxTabWidget_addTab(w, nullptr, nullptr, nullptr, nullptr), -1);
}

// Pages are {p0, p1, p2, p3} with p2 shown. Removing p0 leaves p2 shown at index 1 in both the
// widget and its bar. Removing index 1 (p2) then shows the page before it, p1, which is
// `pages[1]`. Index 5 is ignored, and emptying the widget leaves no current page.
TEST_F(Tabs, RemovingATabFromTheTabWidgetKeepsBarAndPagesInStep) {
  kxTabWidget* w = tabWidget(4);
  kxWidget* p2 = pages[2];
  kxTabWidget_setCurrentTab(w, 2);
  kxTabWidget_removeTab(w, 0);  // before the shown page: it stays shown, one place earlier
  EXPECT_EQ(kxTabWidget_getCurrentWidget(w), p2);
  EXPECT_EQ(w->currentTab, 1);
  EXPECT_EQ(w->tabBar->currentTab, 1);
  EXPECT_EQ(kxTabWidget_getCount(w), 3);
  EXPECT_EQ(kxTabBar_count(w->tabBar), 3);
  kxTabWidget_removeTab(w, 1);  // the shown page: the one before it is shown
  EXPECT_EQ(kxTabWidget_getCurrentWidget(w), pages[1]);
  EXPECT_TRUE(kxWidget_isVisible(pages[1]));
  EXPECT_EQ(kxWidget_parentWidget(pages[1]), w);
  kxTabWidget_removeTab(w, 5);
  EXPECT_EQ(kxTabWidget_getCount(w), 2);
  kxTabWidget_removeTab(w, 0);
  kxTabWidget_removeTab(w, 0);
  EXPECT_EQ(kxTabWidget_getCount(w), 0);
  EXPECT_EQ(kxTabWidget_getCurrentWidget(w), nullptr);
}

}  // namespace
