// Ribbon groups: buttons made from actions filling a two-row grid column by column, sizes from
// the fonts and the layouts' margins, the height shared among sibling groups, the title bar lit
// while the pointer is over its group, clicks running actions and ribbon pages switched by tabs.
#include <algorithm>
#include <memory>
#include <vector>

#include "kxAction.h"
#include "kxGridLayout.h"
#include "kxGuiTestTree.h"
#include "kxLayoutElement.h"
#include "kxMenu.h"
#include "kxMouseEvent.h"
#include "kxRibbonBar.h"
#include "kxRibbonWidget.h"
#include "kxRibbonWidgetContainer.h"
#include "kxRibbonWidgetTitleBar.h"
#include "kxString.h"
#include "kxTabBar.h"
#include "kxTabWidget.h"
#include "kxGuiTestFonts.h"
#include "kxToolButton.h"
#include "kxWidgetElement.h"

namespace {

// Records each activated action in order. It is a global because the slot is a plain function;
// SetUp clears it.
std::vector<kxAction*> ran;
void onActivatedRibbon(kxObject*, kxAction* action) { ran.push_back(action); }

class Ribbon : public kxGuiTest {
 protected:
  // Fonts are loaded once per suite; SetUp picks the sans 14 font again for each test.
  static void SetUpTestSuite() {
    kxGuiTest::SetUpTestSuite();
    kxTestFonts_load();
  }
  // Root is 400 x 300 and carries the font, so groups made under it measure text with that font,
  // as groupByHand assumes.
  void SetUp() override {
    ran.clear();
    font = kxTestFonts_sans14();
    ASSERT_NE(font, nullptr);
    receiver = kxObject_ctor(nullptr, true);
    root = make(nullptr, {0, 0, 400, 300});
    kxWidget_setFont(root, font);
  }
  // The loop was made over root, so it goes first. Root then takes its groups and buttons with it.
  // Each action then loses the hold taken in action(), and the receiver goes last.
  void TearDown() override {
    loop.reset();
    kxOOP_release(root);
    for (kxAction* a : actions) kxBaseClass_unRef(a);
    kxOOP_release(receiver);
    kxGuiTest::TearDown();
  }
  // A GUI manager over root, before the title bars that listen to it are made.
  void startLoop() { loop = std::make_unique<kxGuiTestLoop>(root); }
  // The extra ref keeps every action alive until TearDown even after a button or group lets go of
  // it. The activated signal reaches onActivatedRibbon, so each run shows in ran.
  kxAction* action(const char* text) {
    kxAction* a = kxAction_ctor(nullptr, true);
    kxBaseClass_ref(a);  // the test's own hold
    kxBaseElement_setText(a, kxString_newString(text));
    kxSigSlot_connect(a, "activated", receiver, "onActivated", &onActivatedRibbon);
    actions.push_back(a);
    return a;
  }
  // The 10 x 10 rect is only a start; the size checks come from the layout. Every button's action
  // reads "Cut", so the group matches groupByHand(buttons).
  kxRibbonWidget* group(kxWidget* parent, int buttons, const char* title = "Edit") {
    auto* g = make<kxRibbonWidget>(parent, {0, 0, 10, 10});
    kxRibbonWidget_setTitle(g, kxString_newString(title));
    for (int i = 0; i < buttons; ++i) kxWidget_addAction(g, action("Cut"));
    return g;
  }
  // Reads the group's container grid. It gives null for an empty cell or for an element that does
  // not hold a widget.
  static kxWidget* cell(kxRibbonWidget* g, int row, int column) {
    auto* e = kxOOP_cast<kxWidgetElement>(kxGridLayout_getCellElement(g->container->gridLayout, row, column));
    return e ? kxWidgetElement_getWidget(e) : nullptr;
  }
  // The layout's own measure of the group, as opposed to the widget's preferred size, which can
  // take a sibling's height.
  static kxSize layoutSize(kxWidget* w) { return kxLayoutElement_getPreferredSize(kxWidget_getLayout(w)); }
  int textWidth(const char* text) const { return kxFont_calcTextWidth(font, kxString_newString(text)); }
  int fontHeight() const { return kxFont_getHeight(font); }
  // A "Cut" button by hand (its action has no image): the text and 4 pixels each way.
  kxSize button() const { return {textWidth("Cut") + 4, fontHeight() + 4}; }
  // A group of n "Cut" buttons titled "Edit": grid margins 4 and spacing 4, title bar below it
  // 2 apart, the whole 1 from the edges.
  kxSize groupByHand(int n) const {
    // Buttons fill two rows column by column: 5 buttons take 3 columns and 2 rows, and 1 button
    // takes 1 of each.
    int columns = (n + 1) / 2, rows = std::min(n, 2);
    kxSize b = button();
    // Margins of 4 on each side make 8, then the columns with 4 between each pair. For example, 3
    // columns are 8 + 3 * b.w + 8.
    int gridW = 8 + columns * b.w + 4 * std::max(columns - 1, 0);
    int gridH = 8 + rows * b.h + 4 * std::max(rows - 1, 0);
    // With a font height of 20 the title bar is 24 high, the value checked in
    // SizesFollowTheFontAndTheLayoutsMargins.
    kxSize title{textWidth("Edit") + 24, fontHeight() + 4};
    // For 2 buttons with a font height of 20, b.h is 24 and gridH is 8 + 48 + 4 = 60, so the
    // height is 1 + 60 + 2 + 24 + 1 = 88.
    return {2 + std::max(gridW, title.w), 1 + gridH + 2 + title.h + 1};
  }
  // Aims at the widget's centre in absolute coordinates, so the widget must already be laid out.
  // The move comes first so the pointer is over the widget when it is pressed.
  void click(kxWidget* w) {
    kxPoint at = kxWidget_getAbsolutePos(w);
    int x = at.x + w->rect.w / 2, y = at.y + w->rect.h / 2;
    loop->mouse(kxEventType_MouseMove, x, y);
    loop->mouse(kxEventType_MousePress, x, y);
    loop->mouse(kxEventType_MouseRelease, x, y, 0);
    loop->frame();
  }
  // What a painted frame does first; the test loop has no painter.
  void layOut() { kxWidget_validate(root); }
  void moveTo(int x, int y) {
    loop->mouse(kxEventType_MouseMove, x, y);
    loop->frame();
  }
  kxFont* font = nullptr;
  kxObject* receiver = nullptr;
  kxWidget* root = nullptr;
  std::unique_ptr<kxGuiTestLoop> loop;
  std::vector<kxAction*> actions;
};

TEST_F(Ribbon, ActionsFillTheTwoRowGridColumnByColumn) {
  kxRibbonWidget* g = group(root, 5);
  struct Case {
    int row, column, action;
  };
  // Action n lands in row n % 2 and column n / 2; for example, action 3 is at row 1, column 1.
  for (Case c : std::vector<Case>{{0, 0, 0}, {1, 0, 1}, {0, 1, 2}, {1, 1, 3}, {0, 2, 4}}) {
    auto* b = kxOOP_cast<kxToolButton>(cell(g, c.row, c.column));
    ASSERT_NE(b, nullptr) << c.row << "," << c.column;
    EXPECT_EQ(kxToolButton_getDefaultAction(b), actions[c.action]);
    // Buttons are children of the group's container, not of the group itself.
    EXPECT_EQ(kxTree_getParent(b), g->container);
  }
  // Five buttons leave the second row of the third column free.
  EXPECT_EQ(cell(g, 1, 2), nullptr);
  EXPECT_EQ(kxWidget_getNumActions(g), 5);
  kxWidget* extra = make(nullptr, {0, 0, 5, 5});
  kxRibbonWidget_addWidget(g, extra);  // the free place after the fifth button
  EXPECT_EQ(cell(g, 1, 2), extra);
  // A null widget and a null action are both ignored: the action count stays 5 and no fourth
  // column appears.
  kxRibbonWidget_addWidget(g, nullptr);
  kxWidget_addAction(g, nullptr);
  EXPECT_EQ(kxWidget_getNumActions(g), 5);
  EXPECT_EQ(cell(g, 0, 3), nullptr);
}

TEST_F(Ribbon, AButtonShowsItsActionsImageTextTooltipAndMenu) {
  kxAction* a = action("Paste");
  kxMenu* menu = kxMenu_ctor(nullptr, true);  // the button's hold will be the only one
  kxAction_setMenu(a, menu);
  kxAction_setToolTip(a, kxString_newString("Paste the clipboard"));
  kxRibbonWidget* g = group(root, 0);
  kxWidget_addAction(g, a);
  auto* b = kxOOP_cast<kxToolButton>(cell(g, 0, 0));
  ASSERT_NE(b, nullptr);
  // Image and text together, fixed in both directions.
  EXPECT_EQ(kxToolButton_getType(b), kxToolButtonType_ImageText);
  EXPECT_EQ(kxWidget_getSizeFlagW(b), kxSizeFlag_Fixed);
  EXPECT_EQ(kxWidget_getSizeFlagH(b), kxSizeFlag_Fixed);
  EXPECT_STREQ(kxString_get(kxBaseButton_getText(b)), "Paste");
  EXPECT_STREQ(kxString_get(kxWidget_getToolTip(b)), "Paste the clipboard");
  // The button shows the same menu object the action holds.
  EXPECT_EQ(kxToolButton_getMenu(b), menu);
}

TEST_F(Ribbon, SizesFollowTheFontAndTheLayoutsMargins) {
  auto* bar = make<kxRibbonWidgetTitleBar>(root, {0, 0, 10, 10});
  kxRibbonWidgetTitleBar_setTitle(bar, kxString_newString("Clipboard"));
  EXPECT_EQ(fontHeight(), 20);  // DejaVu Sans 14, line height
  // The title bar's text plus 24 wide and the font height plus 4 high; its minimum equals its
  // preferred size.
  EXPECT_EQ(kxWidget_getPreferredSize(bar), (kxSize{textWidth("Clipboard") + 24, 24}));
  EXPECT_EQ(kxWidget_getPreferredMinimumSize(bar), kxWidget_getPreferredSize(bar));
  // Each group gets a fresh parent of its own, so it has no sibling to share a height with; both
  // sizes match the formula.
  for (int n : {1, 2, 3, 4, 5}) {
    kxWidget* parent = make(nullptr, {0, 0, 400, 300});
    kxWidget_setFont(parent, font);
    kxRibbonWidget* g = group(parent, n);
    EXPECT_EQ(kxWidget_getPreferredSize(g), groupByHand(n)) << n << " buttons";
    EXPECT_EQ(kxWidget_getPreferredMinimumSize(g), groupByHand(n)) << n << " buttons";
    kxOOP_release(parent);
  }
}

TEST_F(Ribbon, TheGroupsUnderOneParentShareTheTallestHeight) {
  kxRibbonWidget* small = group(root, 2);
  kxRibbonWidget* big = group(root, 6);
  // The minimum of 50 makes this widget taller than any button, so its row grows past a button's
  // height.
  kxWidget* tall = make(nullptr, {0, 0, 10, 50});
  kxWidget_setMinimumSize(tall, kxSize{10, 50});
  kxRibbonWidget_addWidget(big, tall);     // row 0 of column 3 grows to 50
  kxWidget_addAction(big, action("Cut"));  // the height is measured after the widget is in
  // Grid margins 4, row 0 of 50, spacing 4, row 1 of one button, margin 4, then the title. With a
  // font height of 20 this is 1 + 86 + 2 + 24 + 1 = 114.
  int bigH = 1 + (4 + 50 + 4 + button().h + 4) + 2 + (fontHeight() + 4) + 1;
  EXPECT_EQ(layoutSize(big).h, bigH);
  // The smaller group keeps its own width but reports the tallest sibling's height, while
  // layoutSize still gives the big group its own measure.
  EXPECT_EQ(kxWidget_getPreferredSize(small), (kxSize{groupByHand(2).w, bigH}));
  EXPECT_EQ(kxWidget_getPreferredSize(big).h, bigH);
}

TEST_F(Ribbon, AGroupMeasuredBeforeItHasAParentKeepsItsOwnHeightUntilItsNextAction) {
  kxRibbonWidget* alone = make<kxRibbonWidget>(nullptr, {0, 0, 10, 10});
  kxWidget_setFont(alone, font);
  kxRibbonWidget_setTitle(alone, kxString_newString("Edit"));
  kxWidget_addAction(alone, action("Cut"));
  // The group has no parent yet, so this is its own height with no sibling to share.
  int own = groupByHand(1).h;
  EXPECT_EQ(kxWidget_getPreferredSize(alone).h, own);
  kxRibbonWidget* taller = group(root, 2);
  kxTree_addChild(root, alone);
  EXPECT_EQ(kxWidget_getPreferredSize(alone).h, own);
  kxWidget_addAction(taller, action("Cut"));  // a sibling growing does not reach it
  EXPECT_EQ(kxWidget_getPreferredSize(alone).h, own);
  kxWidget_addAction(alone, action("Cut"));
  // Two or three buttons both make two rows, so groupByHand(2).h is also the taller sibling's
  // height. The check shows the group was measured again on its own action.
  EXPECT_EQ(kxWidget_getPreferredSize(alone).h, groupByHand(2).h);
}

TEST_F(Ribbon, TitlesAreCopiedAndNullChangesNothing) {
  kxRibbonWidget* g = group(root, 0, "Font");
  kxString* title = kxString_ctor(nullptr, true);
  kxBaseClass_assign(title, kxString_newString("Paragraph"));
  // The group copies the text: changing the caller's string afterwards leaves "Paragraph" in
  // place.
  kxRibbonWidget_setTitle(g, title);
  kxBaseClass_assign(title, kxString_newString("Styles"));
  EXPECT_STREQ(kxString_get(kxRibbonWidget_getTitle(g)), "Paragraph");
  // Null titles on the group or on its bar leave the title as it was. Group and bar report the
  // same string object.
  kxRibbonWidget_setTitle(g, nullptr);
  kxRibbonWidgetTitleBar_setTitle(g->titleBar, nullptr);
  EXPECT_STREQ(kxString_get(kxRibbonWidget_getTitle(g)), "Paragraph");
  EXPECT_EQ(kxRibbonWidget_getTitle(g), kxRibbonWidgetTitleBar_getTitle(g->titleBar));
  kxOOP_release(title);
}

TEST_F(Ribbon, ClickingAButtonRunsItsActionOnce) {
  startLoop();
  kxRibbonWidget* g = group(root, 3);
  kxRect r{10, 10, 300, 100};
  // The group needs a real rect and a layout pass so its buttons have places to click.
  kxWidget_setRect(g, &r);
  layOut();
  // Cell (0, 1) holds the third action and cell (1, 0) the second, in the column-major order.
  click(cell(g, 0, 1));
  EXPECT_EQ(ran, (std::vector<kxAction*>{actions[2]}));
  click(cell(g, 1, 0));
  EXPECT_EQ(ran, (std::vector<kxAction*>{actions[2], actions[1]}));
}

// The slot is a plain function, so it reaches the group through these globals.
kxWidget* doomedParent = nullptr;
kxRibbonWidget* doomed = nullptr;
void deleteGroup(kxObject*, kxAction*) { kxTree_deleteChild(doomedParent, doomed); }

TEST_F(Ribbon, AnActionMayDeleteItsOwnGroupWhileItsButtonIsClicked) {
  startLoop();
  doomedParent = root;
  doomed = group(root, 2);
  // The first action now also runs deleteGroup while it is still connected to onActivatedRibbon.
  // The click must record it and leave root with no children.
  kxSigSlot_connect(actions[0], "activated", receiver, "deleteGroup", &deleteGroup);
  kxRect r{10, 10, 200, 100};
  kxWidget_setRect(doomed, &r);
  layOut();
  click(cell(doomed, 0, 0));
  EXPECT_EQ(kxTree_getChildCount(root), 0);
  EXPECT_EQ(ran, (std::vector<kxAction*>{actions[0]}));
  moveTo(20, 20);  // the GUI manager's listeners went with the group
}

// The group covers x 20 to 169 and y 20 to 99, with its title bar along the bottom.
TEST_F(Ribbon, TheTitleIsLitWhileThePointerIsOverItsGroup) {
  startLoop();
  kxRibbonWidget* g = group(root, 2);
  // The group's tooltip passes to its title bar, as checked after the loop.
  kxWidget_setToolTip(g, "Cut and copy");
  kxRect r{20, 20, 150, 80};
  kxWidget_setRect(g, &r);
  make(root, {200, 20, 100, 80});  // another widget of the window
  layOut();
  EXPECT_FALSE(g->titleBar->highlighted);
  struct Step {
    int x, y;
    bool lit;
  };
  for (Step s : std::vector<Step>{{25, 25, true},    // over the group's own face
                                  {100, 95, true},   // over the title bar
                                  {250, 50, false},  // over the other widget
                                  {169, 99, true},   // the group's last pixel
                                  {170, 50, false},  // just right of it
                                  {5, 5, false}}) {  // the bare window
    moveTo(s.x, s.y);
    EXPECT_EQ(g->titleBar->highlighted, s.lit) << s.x << "," << s.y;
  }
  EXPECT_STREQ(kxString_get(kxWidget_getToolTip(g->titleBar)), "Cut and copy");
  moveTo(25, 25);
  // The group is hidden while its title is lit. Moving to the bare window afterwards must leave
  // the title lit.
  kxWidget_setVisible(g, false);  // a hidden group leaves the title as it was
  moveTo(5, 5);
  EXPECT_TRUE(g->titleBar->highlighted);
}

TEST_F(Ribbon, ATitleBarMadeWithoutAGuiManagerOrOutlivingItsGroupIsNeverLit) {
  // This title bar never gets a GUI manager to listen to, so it stays unlit even with the pointer
  // over its group.
  kxRibbonWidget* early = group(root, 1);  // before any GUI manager
  startLoop();
  kxRibbonWidget* g = group(root, 1);
  kxRect r{0, 0, 200, 200};
  kxWidget_setRect(early, &r);
  kxWidget_setRect(g, &r);
  kxRibbonWidgetTitleBar* bar = g->titleBar;
  // Keeps g's own title bar alive after its group is deleted.
  kxBaseClass_ref(bar);
  kxRibbonWidgetTitleBar* stray = make<kxRibbonWidgetTitleBar>(root, {300, 0, 50, 20});
  // A bar outside the group, pointed at g, lights while the pointer is over g, even though the bar
  // sits elsewhere.
  kxRibbonWidgetTitleBar_setRibbonWidget(stray, g);
  layOut();
  moveTo(50, 50);
  EXPECT_FALSE(early->titleBar->highlighted);
  EXPECT_TRUE(stray->highlighted);
  kxTree_deleteChild(root, g);  // the group goes while its title bar and a stray bar still listen
  moveTo(60, 60);
  moveTo(250, 250);
  EXPECT_TRUE(stray->highlighted);  // nothing to compare with: left as it was
  kxBaseClass_unRef(bar);
}

TEST_F(Ribbon, TabsSwitchRibbonPagesAndTheShownPagesButtonsRunTheirActions) {
  startLoop();
  auto* tabs = make<kxTabWidget>(root, {0, 0, 400, 200});
  std::vector<kxRibbonWidget*> groups;
  // Each page holds two groups with one action each, named after the page: Home's actions are 0
  // and 1, Insert's are 2 and 3.
  for (const char* page : {"Home", "Insert"}) {
    auto* bar = make<kxRibbonBar>(nullptr, {0, 0, 10, 10});
    for (int i = 0; i < 2; ++i) {
      auto* g = make<kxRibbonWidget>(nullptr, {0, 0, 10, 10});
      kxLayout_addWidget(kxWidget_getLayout(bar), g);
      kxWidget_addAction(g, action(page));
      groups.push_back(g);
    }
    kxTabWidget_addTab(tabs, bar, kxString_newString(page), nullptr, nullptr);
  }
  layOut();
  kxWidget* homeButton = cell(groups[1], 0, 0);
  kxWidget* insertButton = cell(groups[3], 0, 0);
  EXPECT_TRUE(kxWidget_isVisible(kxTabWidget_getWidget(tabs, 0)));
  // Groups in a ribbon bar sit side by side, 2 pixels apart.
  EXPECT_EQ(groups[1]->rect.x, groups[0]->rect.x + groups[0]->rect.w + 2);  // side by side
  click(homeButton);
  // The tab rect is in the tab bar's coordinates, so it is moved by the bar's absolute position
  // and clicked 5 pixels inside.
  kxRect second = kxTabBar_tabRect(tabs->tabBar, 1);
  kxPoint bar = kxWidget_getAbsolutePos(tabs->tabBar);
  loop->mouse(kxEventType_MouseMove, bar.x + second.x + 5, bar.y + second.y + 5);
  loop->mouse(kxEventType_MousePress, bar.x + second.x + 5, bar.y + second.y + 5);
  loop->mouse(kxEventType_MouseRelease, bar.x + second.x + 5, bar.y + second.y + 5, 0);
  loop->frame();
  EXPECT_EQ(kxTabWidget_getCurrentWidget(tabs), kxTabWidget_getWidget(tabs, 1));
  EXPECT_FALSE(kxWidget_isVisible(kxTabWidget_getWidget(tabs, 0)));
  // Lays out again so the page just shown has real places for its buttons before the click.
  layOut();
  click(insertButton);
  // The second page's second group ran action 3. Only the buttons of the page on show respond.
  EXPECT_EQ(ran, (std::vector<kxAction*>{actions[1], actions[3]}));
}

}  // namespace
