// The tree widget: which rows show and where, what clicks, keys and header clicks do to the
// rows, and how the scroll bars follow the content. Without a font a row is 8 pixels high, the
// header 1 pixel, and a top row's content starts at x = 28.
#include "kxHeader.h"
#include "kxImage.h"
#include "kxKeys.h"
#include "kxPtrList.h"
#include "kxScrollBar.h"
#include "kxString.h"
#include "kxTreeElementArray.h"
#include "kxViewsTestKit.h"

namespace {

class TreeWidget : public kxViewsTest {
 protected:
  void SetUp() override {
    kxViewsTest::SetUp();
    tree = kxTreeWidget_ctor(nullptr, true);
    kxTreeWidget_setColumnWidth(tree, 200, 0);
    p = kxViewsRow("P");
    p1 = kxViewsRow("P1");
    kxTreeWidgetElement_addChild(p, p1);
    kxTreeWidgetElement_addChild(p, kxViewsRow("P2"));
    // P is closed after its children are added, so the visible rows start as P, Q, R and P1's row
    // index only counts once P is opened.
    kxTreeWidgetElement_setExpanded(p, false);
    q = kxViewsRow("Q");
    r = kxViewsRow("R");
    for (kxTreeWidgetElement* row : {p, q, r}) kxTreeWidget_addTopElement(tree, row);
    show(tree, {0, 0, 250, 200});
  }
  // The main-widget y of the middle of visible row i.
  static int rowY(int i) { return 1 + 8 * i + 4; }
  // x = 60 lies past the 28-pixel content start, so the press lands on the row's content rather
  // than its expander; for row 2 the y is 1 + 16 + 4 = 21.
  void clickRow(int i, kxUInt32 modifiers = 0) { click(60, rowY(i), modifiers); }

  kxTreeWidget* tree = nullptr;
  kxTreeWidgetElement *p = nullptr, *p1 = nullptr, *q = nullptr, *r = nullptr;
};

using Rows = std::vector<std::string>;

// Row rects are in content coordinates without the header: Q is the second row, so its y is 1 × 8
// = 8, and after P opens it is the fourth row at 3 × 8 = 24. Top rows are level 1, so P1 is level
// 2. Opening through the expander selects nothing.
TEST_F(TreeWidget, VisibleRowsWalkOpenRowsOnlyAndStackDownward) {
  EXPECT_EQ(kxViewsVisible(tree), (Rows{"P", "Q", "R"}));
  EXPECT_EQ(q->rect, (kxRect{0, 8, 200, 8}));
  // x = 10 is left of the content start at 28, inside P's expander.
  click(10, rowY(0));  // P's expander
  EXPECT_EQ(kxViewsVisible(tree), (Rows{"P", ".P1", ".P2", "Q", "R"}));
  EXPECT_EQ(q->rect, (kxRect{0, 24, 200, 8}));
  EXPECT_EQ(p1->level, 2);
  EXPECT_TRUE(kxViewsSelectedRows(tree).empty());
}

// The image makes P 24 pixels high, and Q below it takes the same height even though Q has no
// image; the scroll line step follows the tallest row.
TEST_F(TreeWidget, ARowIsNeverLowerThanARowAboveIt) {
  kxImage* image = kxImage_ctor(nullptr, true);
  kxTreeWidgetElement_setImage(p, image, 0);
  // The row rects and line step are read only after the content update and an immediate layout.
  kxBaseScrollable_updateContent(tree);
  kxTreeWidget_layoutNow(tree);
  EXPECT_EQ(p->rect.h, 24);
  EXPECT_EQ(q->rect, (kxRect{0, 24, 200, 24}));
  EXPECT_EQ(tree->lineStep, 24);
}

// Each step sets the mode before its click, tracing from an empty selection: a plain click keeps
// only Q, Ctrl adds R, Ctrl on Q removes it, and Shift on P replaces everything with P alone. In
// Single mode Ctrl is ignored and only Q stays. All five clicks change the selection, hence five
// signals.
TEST_F(TreeWidget, ClicksSelectAloneOrWithControlByMode) {
  kxViewsTestCounter* changes = kxViewsCount(tree, "selectionChanged");
  struct Step {
    int row;
    kxUInt32 modifiers;
    kxInt32 mode;
    Rows selected;
  };
  const Step steps[] = {
      {1, 0, kxSelectionMode_Multiple, {"Q"}},
      {2, kxKeyModifier_Ctrl, kxSelectionMode_Multiple, {"Q", "R"}},
      {1, kxKeyModifier_Ctrl, kxSelectionMode_Multiple, {"R"}},
      {0, kxKeyModifier_Shift, kxSelectionMode_Multiple, {"P"}},
      {1, kxKeyModifier_Ctrl, kxSelectionMode_Single, {"Q"}},
  };
  for (const Step& s : steps) {
    kxTreeWidget_setSelectionMode(tree, s.mode);
    clickRow(s.row, s.modifiers);
    EXPECT_EQ(kxViewsSelectedRows(tree), s.selected) << "row " << s.row;
  }
  EXPECT_EQ(changes->count, 5);
  kxOOP_release(changes);
}

// The view size signal stands in for "P opened", since opening P adds two rows to the content
// height.
TEST_F(TreeWidget, DoublePressOpensRowsWithChildrenAndReportsEveryRow) {
  kxViewsTestCounter* opened = kxViewsCount(tree, "viewPortSizeChanged");
  struct Heard {
    static void row(kxViewsTestCounter* self, kxTreeWidgetElement*) { ++self->count; }
  };
  kxViewsTestCounter* doubled = kxViewsTestCounter_ctor(nullptr, true);
  doubled->count = 0;
  kxSigSlot_connect(tree, "elementDoubleClicked", doubled, "row", &Heard::row);
  // x = 40 is on P's content, past the expander, so the double press itself opens P.
  mouse(kxEventType_MouseDoublePress, 40, rowY(0));
  frame();
  EXPECT_EQ(kxViewsVisible(tree), (Rows{"P", ".P1", ".P2", "Q", "R"}));
  // After P opens, visible row 3 is Q, which has no children: the double press is still reported
  // but the row count stays 5.
  mouse(kxEventType_MouseDoublePress, 40, rowY(3));
  frame();
  EXPECT_EQ(kxViewsVisible(tree).size(), 5u);
  EXPECT_EQ(doubled->count, 2);
  EXPECT_GE(opened->count, 1);
  EXPECT_TRUE(kxViewsSelectedRows(tree).empty());
  kxOOP_release(opened);
  kxOOP_release(doubled);
}

// Closing P hides P1's selection without dropping it, and clearSelection while P is closed leaves
// the hidden row selected, so it shows again once P reopens.
TEST_F(TreeWidget, ClosedRowsHideTheirSelectionAndKeepIt) {
  kxTreeWidgetElement_setExpanded(p, true);
  clickRow(1);  // P1
  EXPECT_EQ(kxViewsSelectedRows(tree), (Rows{".P1"}));
  kxTreeWidgetElement_setExpanded(p, false);
  EXPECT_TRUE(kxViewsSelectedRows(tree).empty());
  kxTreeWidget_clearSelection(tree);
  kxTreeWidgetElement_setExpanded(p, true);
  EXPECT_EQ(kxViewsSelectedRows(tree), (Rows{".P1"}));
}

// An empty list changes nothing and sends no signal. The later list holds only R, yet Q stays
// selected, so setting the list adds to the selection; the one change counted covers both calls.
TEST_F(TreeWidget, SettingSelectedRowsAddsAndAnEmptyListSaysNothing) {
  kxViewsTestCounter* changes = kxViewsCount(tree, "selectionChanged");
  kxPtrList* list = kxPtrList_ctor(nullptr, true);
  kxTreeWidget_setSelectedElements(tree, list);
  EXPECT_EQ(changes->count, 0);
  kxTreeWidgetElement_setSelected(q, true);
  kxList_pushBack(list, r);
  kxTreeWidget_setSelectedElements(tree, list);
  EXPECT_EQ(kxViewsSelectedRows(tree), (Rows{"Q", "R"}));
  EXPECT_EQ(changes->count, 1);
  kxOOP_release(list);
  kxOOP_release(changes);
}

// With P open the rows are P, P1, P2, Q, R; P, its child P1 and R (row 4) are selected. Delete
// removes P's subtree, with P1 taken only once, and R, leaving Q; Backspace then removes the
// selected Q as well.
TEST_F(TreeWidget, DeleteRemovesEachSelectedSubtreeOnce) {
  kxTreeWidgetElement_setExpanded(p, true);
  clickRow(0);
  clickRow(1, kxKeyModifier_Ctrl);
  clickRow(4, kxKeyModifier_Ctrl);
  key(kxKey_Delete);
  EXPECT_EQ(kxViewsVisible(tree), (Rows{"Q"}));
  clickRow(0);
  key(kxKey_Backspace);
  EXPECT_TRUE(kxViewsVisible(tree).empty());
}

// Digit runs compare by value, so file9 sorts before file10. The children of the closed row "top"
// are sorted in the same pass, and the descending click reverses both levels.
TEST_F(TreeWidget, HeaderClicksSortEveryLevelInNaturalOrderAscendingFirst) {
  kxTreeWidget_clear(tree);
  kxTreeWidgetElement* top = kxViewsRow("top");
  for (const char* name : {"file10", "file9", "File1"}) {
    kxTreeWidget_addTopElement(tree, kxViewsRow(name));
    kxTreeWidgetElement_addChild(top, kxViewsRow(name));
  }
  kxTreeWidget_addTopElement(tree, top);
  kxTreeWidgetElement_setExpanded(top, false);
  // y = 0 is inside the 1-pixel header, so this is a header click on column 0.
  click(5, 0);
  EXPECT_EQ(kxViewsVisible(tree), (Rows{"File1", "file9", "file10", "top"}));
  kxTreeWidgetElement_setExpanded(top, true);
  EXPECT_EQ(kxViewsVisible(tree), (Rows{"File1", "file9", "file10", "top", ".File1", ".file9", ".file10"}));
  EXPECT_EQ(kxHeader_getSortOrder(tree->header), 1);
  click(5, 0);
  EXPECT_EQ(kxViewsVisible(tree), (Rows{"top", ".file10", ".file9", ".File1", "file10", "file9", "File1"}));
  EXPECT_EQ(kxHeader_getSortOrder(tree->header), 0);
}

// In a 250 × 400 view the 300-wide column overflows horizontally (maximum 300 − 250 = 50), while 3
// rows × 8 + 1 = 25 pixels fit vertically. Scrolling moves the header with the rows. Narrowing the
// column to 280 lowers the maximum to 30, and the scroll position is pulled back to it.
TEST_F(TreeWidget, BarsShowOnlyWhenTheContentIsLargerAndTheViewStaysInside) {
  kxRect rect{0, 0, 250, 400};
  kxWidget_setRect(tree, &rect);
  kxTreeWidget_setColumnWidth(tree, 300, 0);
  frame();
  EXPECT_TRUE(kxWidget_isVisible(tree->hBar));
  EXPECT_FALSE(kxWidget_isVisible(tree->vBar));
  EXPECT_EQ(kxBaseSlider_getMaximum(tree->hBar), 50);
  EXPECT_EQ(kxBaseSlider_getPageStep(tree->hBar), 300);
  EXPECT_EQ(kxBaseSlider_getMaximum(tree->vBar), 0);
  kxBaseScrollable_scrollTo(tree, 50, 0);
  EXPECT_EQ(tree->scrollX, 50);
  EXPECT_EQ(kxHeader_getScrollX(tree->header), 50);
  kxTreeWidget_setColumnWidth(tree, 280, 0);
  frame();
  EXPECT_EQ(tree->scrollX, 30);
}

// 43 rows × 8 + 1 = 345 pixels overflow the 200-pixel view, so the vertical bar shows. One
// wheel-down step scrolls by the 8-pixel row height.
TEST_F(TreeWidget, WheelScrollsByTheTallestRow) {
  for (int i = 0; i < 40; ++i) kxTreeWidget_addTopElement(tree, kxViewsRow("more"));
  frame();
  ASSERT_TRUE(kxWidget_isVisible(tree->vBar));
  // The pointer is moved over the tree before the wheel event is sent.
  mouse(kxEventType_MouseMove, 40, 50);
  mouse(kxEventType_MouseWheel, 40, 50, 0, kxMouseButton_WheelDown);
  frame();
  EXPECT_EQ(tree->scrollY, 8);
  // Rows move up with the scroll: the press lands on the second row.
  clickRow(0);
  EXPECT_EQ(kxViewsSelectedRows(tree), (Rows{"Q"}));
}

// Clearing resets both scroll offsets and leaves a content height equal to the header's.
TEST_F(TreeWidget, ClearScrollsHomeAndLeavesOnlyTheHeader) {
  kxTreeWidget_scrollView(tree, 5, 7);
  kxTreeWidget_clear(tree);
  EXPECT_TRUE(kxViewsVisible(tree).empty());
  EXPECT_EQ(tree->scrollX, 0);
  EXPECT_EQ(tree->scrollY, 0);
  EXPECT_EQ(kxTreeWidget_recomputeViewSize(tree).h, kxWidget_getHeight(tree->header));
}

// A column count of 0 still leaves one column. Out-of-range indices read back as width 0 or a null
// text.
TEST_F(TreeWidget, ColumnsAreTheHeaderSections) {
  kxTreeWidget_setColumnCount(tree, 0);
  EXPECT_EQ(kxTreeWidget_getColumnCount(tree), 1);
  kxTreeWidget_setColumnCount(tree, 3);
  EXPECT_EQ(kxTreeWidget_getColumnCount(tree), 3);
  kxTreeWidget_setColumnText(tree, kxString_newString("Size"), 1);
  EXPECT_STREQ(kxString_get(kxTreeWidget_getColumnText(tree, 1)), "Size");
  EXPECT_EQ(kxTreeWidget_getColumnWidth(tree, 7), 0);
  EXPECT_EQ(kxTreeWidget_getColumnText(tree, -1), nullptr);
  kxTreeWidget_setColumnWidth(tree, 30, 1);
  kxTreeWidget_setColumnWidth(tree, 40, 2);
  kxTreeWidget_setColumnVisible(tree, false, 2);
  EXPECT_EQ(kxTreeWidgetElement_getPreferredSize(q).w, 270);
}

// ---- rows ---------------------------------------------------------------------------------

using TreeWidgetRow = kxViewsTest;

// Setting text in column 3 grows the cell list to four cells; the gap cells hold empty text and
// are visible. Negative columns are ignored on write and read as null. A row outside any tree
// reports width 0 and the default height 8.
TEST_F(TreeWidgetRow, CellsGrowOnDemandAndNegativeColumnsAddressNothing) {
  kxTreeWidgetElement* row = kxViewsRow("a");
  kxTreeWidgetElement_setText(row, kxString_newString("t"), 3);
  EXPECT_EQ(kxContainer_getSize(row->cells), 4);
  EXPECT_STREQ(kxString_get(kxTreeWidgetElement_getText(row, 2)), "");
  EXPECT_TRUE(kxTreeWidgetElement_getVisible(row, 1));
  EXPECT_EQ(kxTreeWidgetElement_getElement(row, -1), nullptr);
  kxTreeWidgetElement_setText(row, kxString_newString("x"), -2);
  EXPECT_EQ(kxTreeWidgetElement_getText(row, -2), nullptr);
  EXPECT_EQ(kxTreeWidgetElement_getPreferredSize(row), (kxSize{0, 8}));
  kxOOP_release(row);
}

// An index past the end or a negative index appends c after the existing children.
TEST_F(TreeWidgetRow, InsertChildPlacesByIndex) {
  const std::pair<kxInt32, Rows> cases[] = {
      {0, {"c", "a", "b"}}, {1, {"a", "c", "b"}}, {5, {"a", "b", "c"}}, {-1, {"a", "b", "c"}}};
  for (const auto& [index, expected] : cases) {
    kxTreeWidgetElement* row = kxViewsRow("row");
    kxTreeWidgetElement_addChild(row, kxViewsRow("a"));
    kxTreeWidgetElement_addChild(row, kxViewsRow("b"));
    kxTreeWidgetElement_insertChild(row, index, kxViewsRow("c"));
    Rows got;
    kxTreeWidgetElement_forChildren(row, [&](kxTreeWidgetElement* c) { got.push_back(kxString_get(kxTreeWidgetElement_getText(c, 0))); });
    EXPECT_EQ(got, expected) << index;
    kxOOP_release(row);
  }
}

// The slot adds 1 for a true flag and 100 for a false one, so a count of 1 means exactly one
// signal saying "expanded".
TEST_F(TreeWidgetRow, ExpandingAlwaysSaysSoAndTheGeometryFollowsTheLevel) {
  kxTreeWidget* tree = kxTreeWidget_ctor(nullptr, true);
  kxTreeWidgetElement* top = kxViewsRow("top");
  kxTreeWidgetElement* mid = kxViewsRow("mid");
  kxTreeWidgetElement_addChild(mid, kxViewsRow("leaf"));
  kxTreeWidgetElement_addChild(top, mid);
  kxTreeWidget_addTopElement(tree, top);
  struct Heard {
    static void expanded(kxViewsTestCounter* self, kxTreeWidgetElement*, kxUInt8 flag) { self->count += flag ? 1 : 100; }
  };
  kxViewsTestCounter* said = kxViewsTestCounter_ctor(nullptr, true);
  said->count = 0;
  kxSigSlot_connect(mid, "sigExpandedChanged", said, "expanded", &Heard::expanded);
  kxTreeWidgetElement_setExpanded(mid, true);
  EXPECT_EQ(said->count, 1);
  kxOOP_release(said);
  // The row height is set by hand so the sub-rects are computed against 22 pixels: the 9-pixel
  // expander sits at y 7 in that height, and each level moves it right, with content at 46 for
  // level 2 against 28 for a top row.
  mid->rect.h = 22;
  kxRect part;
  ASSERT_TRUE(kxTreeWidgetElement_getSubRect(mid, kxTreeElementPart_Expander, &part));
  EXPECT_EQ(part, (kxRect{24, 7, 9, 9}));
  ASSERT_TRUE(kxTreeWidgetElement_getSubRect(mid, kxTreeElementPart_Content, &part));
  EXPECT_EQ(part.x, 46);
  kxTreeWidgetElement* leaf = static_cast<kxTreeWidgetElement*>(kxList_getFront(mid->children));
  // The leaf has no children and therefore no expander part: the lookup fails and the rect comes
  // back zeroed.
  EXPECT_FALSE(kxTreeWidgetElement_getSubRect(leaf, kxTreeElementPart_Expander, &part));
  EXPECT_EQ(part, (kxRect{0, 0, 0, 0}));
  kxOOP_release(tree);
}

// The subtree is built off the tree and attached last; joining passes the tree pointer and levels
// 2, 3, 4 down through every descendant. These rows were never set open or closed, and all of them
// show.
TEST_F(TreeWidgetRow, ASubtreeInsertedUnderARowTakesTheTreeAndDeeperLevels) {
  kxTreeWidget* tree = kxTreeWidget_ctor(nullptr, true);
  kxTreeWidgetElement* top = kxViewsRow("top");
  kxTreeWidget_addTopElement(tree, top);
  kxTreeWidgetElement* a = kxViewsRow("a");
  kxTreeWidgetElement* b = kxViewsRow("b");
  kxTreeWidgetElement* c = kxViewsRow("c");
  kxTreeWidgetElement_addChild(b, c);
  kxTreeWidgetElement_addChild(a, b);
  kxTreeWidgetElement_addChild(top, a);
  for (auto [row, level] : {std::pair{a, 2}, {b, 3}, {c, 4}}) {
    EXPECT_EQ(row->tree, tree);
    EXPECT_EQ(row->level, level);
  }
  EXPECT_EQ(kxViewsVisible(tree), (Rows{"top", ".a", "..b", "...c"}));
  kxOOP_release(tree);
}

// A leaf keeps no child list; a copy of a row with children gets its cells but none of the
// children, which stay the source's (both go without a double release).
TEST_F(TreeWidgetRow, LeavesHoldNoChildListAndACopyTakesNoChildren) {
  kxTreeWidgetElement* a = kxViewsRow("a");
  kxTreeWidgetElement* b = kxViewsRow("b");
  EXPECT_EQ(a->children, nullptr);
  EXPECT_FALSE(kxTreeWidgetElement_hasChildren(a));
  // On a leaf whose child list is null, deleteChild and clear do nothing.
  kxTreeWidgetElement_deleteChild(a, b);
  kxTreeWidgetElement_clear(a);
  kxTreeWidgetElement_addChild(a, b);
  EXPECT_TRUE(kxTreeWidgetElement_hasChildren(a));
  auto* copy = static_cast<kxTreeWidgetElement*>(kxBaseClass_clone(a, a->classRecord->classFunctions->newop()));
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(kxTreeWidgetElement_hasChildren(copy));
  EXPECT_STREQ(kxString_get(kxTreeWidgetElement_getText(copy, 0)), "a");
  EXPECT_NE(copy->cells, a->cells);
  EXPECT_EQ(kxList_getFront(a->children), b);
  kxOOP_release(copy);
  EXPECT_EQ(b->parent, a);
  kxOOP_release(a);
}

// A copy of a laid-out tree lists its own visible rows: the source's list is neither shown by the
// copy nor freed with it.
TEST_F(TreeWidget, ACopyListsItsOwnVisibleRows) {
  // The layout builds the source's row list first, so there is a list the copy could share.
  kxTreeWidget_layoutNow(tree);
  kxInt32 count = 0;
  ASSERT_NE(kxTreeWidget_visibleRows(tree, &count), nullptr);
  auto* copy = static_cast<kxTreeWidget*>(kxBaseClass_clone(tree, tree->classRecord->classFunctions->newop()));
  ASSERT_NE(copy, nullptr);
  kxInt32 copied = -1;
  kxTreeWidgetElement** rows = kxTreeWidget_visibleRows(copy, &copied);
  EXPECT_EQ(copied, 0);
  EXPECT_NE(rows, tree->rows);
  kxOOP_release(copy);
  EXPECT_EQ(kxViewsVisible(tree), (Rows{"P", "Q", "R"}));
}

// Column 1 is the last visible cell and has no image, so the height is 8; once it is hidden,
// column 0 with its image decides and the height becomes 24.
TEST_F(TreeWidgetRow, TheLastVisibleCellDecidesTheHeight) {
  kxTreeWidget* tree = kxTreeWidget_ctor(nullptr, true);
  kxTreeWidget_setColumnCount(tree, 2);
  kxTreeWidgetElement* row = kxViewsRow("a");
  kxTreeWidget_addTopElement(tree, row);
  kxImage* image = kxImage_ctor(nullptr, true);
  kxTreeWidgetElement_setImage(row, image, 0);
  EXPECT_EQ(kxTreeWidgetElement_getPreferredSize(row).h, 8);
  kxTreeWidgetElement_setVisible(row, false, 1);
  EXPECT_EQ(kxTreeWidgetElement_getPreferredSize(row).h, 24);
  kxOOP_release(tree);
}

}  // namespace
