// The table widget: its rows and columns and the headers that follow them, cell content, the
// rectangular selection, the geometry of cells, headers and embedded widgets, the scroll bars,
// mouse input through the GUI manager's loop and the fitting of rows and columns. Without a font
// every header section measures 20 pixels, the row header is 1 pixel wide and the column header
// 1 pixel high.
#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "kxControls.h"
#include "kxGuiTestFonts.h"
#include "kxHeader.h"
#include "kxHeaderData.h"
#include "kxPushButton.h"
#include "kxScrollBar.h"
#include "kxString.h"
#include "kxStringArray.h"
#include "kxTableWidget.h"
#include "kxTableWidgetCell.h"
#include "kxTableWidgetElement.h"
#include "kxTypedArrays.h"
#include "kxViewsTestKit.h"

namespace {

// Returns a new element holding text. The tests give it to setCellElement without releasing it,
// except for refused ones, which are released by hand.
kxTableWidgetElement* elementTableWidget(const char* text) {
  kxTableWidgetElement* e = kxTableWidgetElement_ctor(nullptr, true);
  kxBaseElement_setText(e, kxString_newString(text));
  return e;
}

// Renders a null string as "(null)", so a missing string stays visible in comparisons.
std::string text(kxString* s) { return s ? kxString_get(s) : "(null)"; }

// The selected flags as rows of '#' and '.'.
std::vector<std::string> marks(kxTableWidget* t) {
  // A 3 x 3 table with only row 2, column 1 selected gives "...", "...", ".#.".
  std::vector<std::string> out;
  for (int r = 0; r < kxTableWidget_getNumRows(t); ++r) {
    std::string row;
    for (int c = 0; c < kxTableWidget_getNumCols(t); ++c)
      row += kxTableWidgetCell_isSelected(kxTableWidget_getCell(t, r, c)) ? '#' : '.';
    out.push_back(row);
  }
  return out;
}

// Arguments go column then row, matching the column1, row1, column2, row2 fields checked later.
kxTableWidgetSelect range(int c1, int r1, int c2, int r2) { return {c1, r1, c2, r2}; }

void selectRange(kxTableWidget* t, kxTableWidgetSelect r) { kxTableWidget_setSelectionRange(t, &r); }

class TableWidget : public kxViewsTest {
 protected:
  // The table starts with no parent. Only showTable puts it on screen.
  void SetUp() override {
    kxViewsTest::SetUp();
    table = kxTableWidget_ctor(nullptr, true);
  }
  void TearDown() override {
    // A table that was passed to showTable is not released here; one that was never shown is.
    if (!shown) kxOOP_release(table);
    kxViewsTest::TearDown();
  }
  void showTable(kxRect rect = {0, 0, 300, 200}) {
    show(table, rect);
    shown = true;
  }
  // Every row holds one cell per column and the headers have one section per row and column.
  void expectInvariants() {
    // Checked after every structural change: the row array length, every row's cell count and both
    // headers' section counts must all agree.
    EXPECT_EQ(kxContainer_getSize(table->rows), table->numRows);
    for (int r = 0; r < table->numRows; ++r) {
      EXPECT_EQ(kxContainer_getSize(static_cast<kxArray*>(kxArray_getAt(table->rows, r))), table->numCols) << r;
    }
    EXPECT_EQ(kxHeader_getNumSection(table->vHeader), table->numRows);
    EXPECT_EQ(kxHeader_getNumSection(table->hHeader), table->numCols);
  }
  kxTableWidget* table = nullptr;
  bool shown = false;
};

// ---- structure --------------------------------------------------------------------------------

TEST_F(TableWidget, RowsAndColumnsChangeByStepsAndTheHeadersFollowTheCounts) {
  // Each step applies op(arg) to the same table and states the counts that must follow. Counts
  // carry from one step to the next.
  struct Step {
    const char* what;
    void (*op)(kxTableWidget*, kxInt32);
    kxInt32 arg;
    int rows, cols;
  };
  const Step steps[] = {
      {"rows on a new table bring one column", +[](kxTableWidget* t, kxInt32 n) { kxTableWidget_setNumRows(t, n); }, 3,
       3, 1},
      {"columns", +[](kxTableWidget* t, kxInt32 n) { kxTableWidget_setNumCols(t, n); }, 4, 3, 4},
      {"insert a row in the middle", +[](kxTableWidget* t, kxInt32 n) { kxTableWidget_insertRow(t, n); }, 1, 4, 4},
      {"insert a row past the end appends", +[](kxTableWidget* t, kxInt32 n) { kxTableWidget_insertRow(t, n); }, 99, 5,
       4},
      {"a negative insert is ignored", +[](kxTableWidget* t, kxInt32 n) { kxTableWidget_insertRow(t, n); }, -1, 5, 4},
      {"insert a column", +[](kxTableWidget* t, kxInt32 n) { kxTableWidget_insertCol(t, n); }, 0, 5, 5},
      {"a negative column insert is ignored", +[](kxTableWidget* t, kxInt32 n) { kxTableWidget_insertCol(t, n); }, -3,
       5, 5},
      {"delete a row", +[](kxTableWidget* t, kxInt32 n) { kxTableWidget_deleteRow(t, n); }, 0, 4, 5},
      {"delete a row out of range", +[](kxTableWidget* t, kxInt32 n) { kxTableWidget_deleteRow(t, n); }, 4, 4, 5},
      {"delete a column", +[](kxTableWidget* t, kxInt32 n) { kxTableWidget_deleteCol(t, n); }, 4, 4, 4},
      {"delete a negative column", +[](kxTableWidget* t, kxInt32 n) { kxTableWidget_deleteCol(t, n); }, -1, 4, 4},
      {"fewer rows", +[](kxTableWidget* t, kxInt32 n) { kxTableWidget_setNumRows(t, n); }, 2, 2, 4},
      {"fewer columns", +[](kxTableWidget* t, kxInt32 n) { kxTableWidget_setNumCols(t, n); }, 1, 2, 1},
      {"a negative count is refused", +[](kxTableWidget* t, kxInt32 n) { kxTableWidget_setNumRows(t, n); }, -2, 2, 1},
      {"a count past the cell limit is refused", +[](kxTableWidget* t, kxInt32 n) { kxTableWidget_setNumRows(t, n); },
       0x7fffffff, 2, 1},
      {"one row past the cell limit is refused", +[](kxTableWidget* t, kxInt32 n) { kxTableWidget_setNumRows(t, n); },
       kxInt32(kxTableWidget_maxCells) + 1, 2, 1},
      {"no columns at all", +[](kxTableWidget* t, kxInt32 n) { kxTableWidget_setNumCols(t, n); }, 0, 2, 0},
      {"a row into rows without columns brings one column to every row",
       +[](kxTableWidget* t, kxInt32 n) { kxTableWidget_insertRow(t, n); }, 0, 3, 1},
      {"deleting the last rows keeps the columns", +[](kxTableWidget* t, kxInt32 n) { kxTableWidget_setNumRows(t, n); },
       0, 0, 1},
  };
  // An ignored or refused step must leave the previous counts unchanged. For example, deleting row
  // 4 of 4 rows keeps 4, and kxTableWidget_maxCells + 1 rows is refused.
  for (const Step& s : steps) {
    s.op(table, s.arg);
    EXPECT_EQ(kxTableWidget_getNumRows(table), s.rows) << s.what;
    EXPECT_EQ(kxTableWidget_getNumCols(table), s.cols) << s.what;
    expectInvariants();
  }
}

// Deleting row 1 shrinks the header at its end, so the titles read r0, r1, r2 by position instead
// of shifting with the rows.
TEST_F(TableWidget, HeadersChangeAtTheirEndSoTitlesStayAtTheirPositions) {
  kxTableWidget_setNumRows(table, 4);
  kxTableWidget_setNumCols(table, 3);
  for (int r = 0; r < 4; ++r)
    kxTableWidget_setRowTitle(table, r, kxString_newString(("r" + std::to_string(r)).c_str()));
  kxTableWidget_deleteRow(table, 1);
  kxStringArray* titles = kxStringArray_ctor(nullptr, true);
  kxTableWidget_getRowTitles(table, titles);
  std::vector<std::string> got;
  for (int i = 0; i < kxContainer_getSize(titles); ++i)
    got.push_back(text(static_cast<kxString*>(kxArray_getAt(titles, i))));
  EXPECT_EQ(got, (std::vector<std::string>{"r0", "r1", "r2"}));
  // Positions past the section counts have no title, and setting one at column 5 of 3 is ignored.
  EXPECT_EQ(kxTableWidget_getRowTitle(table, 3), nullptr);
  EXPECT_EQ(kxTableWidget_getColumnTitle(table, 3), nullptr);
  kxTableWidget_setColumnTitle(table, 5, kxString_newString("nowhere"));
  kxOOP_release(titles);
}

// Three titles for two columns set A and B only. With no rows, the row titles set nothing.
TEST_F(TableWidget, TitleArraysSetTheFirstSectionsOnly) {
  kxTableWidget_setNumCols(table, 2);
  kxStringArray* titles = kxStringArray_ctor(nullptr, true);
  for (const char* t : {"A", "B", "C"}) kxArray_pushBack(titles, kxString_newString(t));
  kxTableWidget_setColumnTitles(table, titles);
  kxTableWidget_setRowTitles(table, titles);  // no rows: nothing
  EXPECT_EQ(text(kxTableWidget_getColumnTitle(table, 0)), "A");
  EXPECT_EQ(text(kxTableWidget_getColumnTitle(table, 1)), "B");
  EXPECT_EQ(kxTableWidget_getNumRows(table), 0);
  kxOOP_release(titles);
}

// ---- content ----------------------------------------------------------------------------------

TEST_F(TableWidget, ElementsKnowTheirCellAndReplaceWidgetsWhileWidgetsKeepTheElement) {
  // A widget in the cell is parented to the viewport, tagged with its row and column properties,
  // and kept alongside the element.
  kxTableWidget_setNumRows(table, 2);
  kxTableWidget_setNumCols(table, 3);
  kxTableWidgetElement* e = elementTableWidget("x");
  kxTableWidget_setCellElement(table, e, 1, 2);
  EXPECT_EQ(kxTableWidgetElement_getRow(e), 1);
  EXPECT_EQ(kxTableWidgetElement_getColumn(e), 2);
  EXPECT_EQ(kxTableWidget_getCellElement(table, 1, 2), e);

  kxWidget* w = kxWidget_ctor(nullptr, true);
  kxTableWidget_setCellWidget(table, w, 1, 2);
  EXPECT_EQ(kxTree_getParent(w), table->viewPort);
  EXPECT_EQ(kxTableWidget_getCellElement(table, 1, 2), e);
  kxInt32 row = -1, column = -1;
  EXPECT_TRUE(kxObject_getProperty(w, "tbw_cellrow", "kxInt", &row));
  EXPECT_TRUE(kxObject_getProperty(w, "tbw_cellcol", "kxInt", &column));
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, 2);

  // Setting a new element drops the cell's widget, removing it from the viewport.
  kxTableWidget_setCellElement(table, elementTableWidget("y"), 1, 2);
  EXPECT_EQ(kxTableWidget_getCellWidget(table, 1, 2), nullptr);
  EXPECT_EQ(kxTree_getChildCount(table->viewPort), 0);
  kxTableWidget_setCellWidget(table, kxWidget_ctor(nullptr, true), 0, 0);
  // A null widget clears the cell's widget and leaves the viewport empty.
  kxTableWidget_setCellWidget(table, nullptr, 0, 0);
  EXPECT_EQ(kxTableWidget_getCellWidget(table, 0, 0), nullptr);
  EXPECT_EQ(kxTree_getChildCount(table->viewPort), 0);
}

// A null element leaves "kept" in place. Each bad position is negative, equal to a count, or huge,
// and sets and gets there neither store nor find anything.
TEST_F(TableWidget, BadCellsAndNullElementsChangeNothing) {
  kxTableWidget_setNumRows(table, 2);
  kxTableWidget_setNumCols(table, 2);
  kxTableWidgetElement* kept = elementTableWidget("kept");
  kxTableWidget_setCellElement(table, kept, 0, 0);
  kxTableWidget_setCellElement(table, nullptr, 0, 0);
  EXPECT_EQ(kxTableWidget_getCellElement(table, 0, 0), kept);
  const std::pair<int, int> bad[] = {{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {0x7fffffff, 0}};
  for (auto [r, c] : bad) {
    kxTableWidgetElement* e = elementTableWidget("stray");
    kxTableWidget_setCellElement(table, e, r, c);
    kxOOP_release(e);
    kxWidget* w = kxWidget_ctor(nullptr, true);
    kxTableWidget_setCellWidget(table, w, r, c);
    kxOOP_release(w);
    kxTableWidget_setCellTooltip(table, kxString_newString("tip"), r, c);
    EXPECT_EQ(kxTableWidget_getCellElement(table, r, c), nullptr);
    EXPECT_EQ(kxTableWidget_getCellWidget(table, r, c), nullptr);
    EXPECT_EQ(kxTableWidget_getCellTooltip(table, r, c), nullptr);
    EXPECT_EQ(kxTableWidget_getCell(table, r, c), nullptr);
  }
  EXPECT_EQ(kxTree_getChildCount(table->viewPort), 0);
}

// Changing the string after the call does not reach the cell or its widget, so the tooltip is
// copied when it is set.
TEST_F(TableWidget, CellTooltipsAreCopiedAndGivenToTheWidget) {
  kxTableWidget_setNumRows(table, 1);
  kxWidget* w = kxWidget_ctor(nullptr, true);
  kxTableWidget_setCellWidget(table, w, 0, 0);
  kxString* tip = kxString_ctor(nullptr, true);
  kxString_set(tip, "hello");
  kxTableWidget_setCellTooltip(table, tip, 0, 0);
  kxString_set(tip, "changed");
  EXPECT_EQ(text(kxTableWidget_getCellTooltip(table, 0, 0)), "hello");
  EXPECT_EQ(text(kxWidget_getToolTip(w)), "hello");
  kxOOP_release(tip);
}

// Cells make their tooltip string when first asked for: until then they answer as one that is
// empty, and then keep answering the same string.
TEST_F(TableWidget, ACellNeverGivenATooltipAnswersOneEmptyString) {
  // x 5 and y 1 + 20 + 5 lie past the 1-pixel header and row 0's 20 pixels, over row 1 of column
  // 0. Hovering there must give the table the empty string, not none.
  kxTableWidget_setNumRows(table, 2);
  showTable();
  kxString* tip = kxTableWidget_getCellTooltip(table, 0, 0);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(text(tip), "");
  EXPECT_EQ(kxTableWidget_getCellTooltip(table, 0, 0), tip);
  kxTableWidget_setCellTooltip(table, nullptr, 0, 0);
  EXPECT_EQ(text(tip), "");
  mouse(kxEventType_MouseMove, 5, 1 + 20 + 5);
  frame();
  ASSERT_NE(kxWidget_getToolTip(table), nullptr);
  EXPECT_EQ(text(kxWidget_getToolTip(table)), "");
}

// ---- selection --------------------------------------------------------------------------------

TEST_F(TableWidget, RangesSelectTheCellsInsideTheTableAndKeepTheCornersAsGiven) {
  // Each case starts from the single cell (1, 1) with the counter reset. Signals are counted only
  // when a range is stored, which is never the case when a range clears.
  kxTableWidget_setNumRows(table, 4);
  kxTableWidget_setNumCols(table, 4);
  kxViewsTestCounter* changes = kxViewsCount(table, "sigSelectionChanged");
  struct Case {
    const char* what;
    kxTableWidgetSelect given;
    std::vector<std::string> selected;
    bool stored;
    int emitted;
  };
  const std::vector<std::string> none{"....", "....", "....", "...."};
  // range(3, 2, 1, 0) covers columns 1 to 3 and rows 0 to 2. A range partly outside is clipped to
  // the cells inside, while the stored corners stay as given.
  const Case cases[] = {
      {"corners in any order", range(3, 2, 1, 0), {".###", ".###", ".###", "...."}, true, 1},
      {"one cell", range(0, 3, 0, 3), {"....", "....", "....", "#..."}, true, 1},
      {"partly outside: the part inside", range(2, 2, 9, 9), {"....", "....", "..##", "..##"}, true, 1},
      {"entirely outside clears", range(5, 5, 7, 8), none, false, 0},
      {"a -1 corner clears", range(-1, 0, 2, 2), none, false, 0},
      {"negative but not -1: the part inside", range(-5, -5, 0, 0), {"#...", "....", "....", "...."}, true, 1},
      {"far negative only", range(-9, -9, -3, -2), none, false, 0},
  };
  for (const Case& c : cases) {
    selectRange(table, range(1, 1, 1, 1));
    changes->count = 0;
    kxTableWidget_setSelectionRange(table, &c.given);
    EXPECT_EQ(marks(table), c.selected) << c.what;
    EXPECT_EQ(changes->count, c.emitted) << c.what;
    kxTableWidgetSelect got{};
    EXPECT_EQ(kxTableWidget_getSelectionRange(table, &got), c.stored) << c.what;
    // After a clearing case the stored range is marked by column1 being -1.
    if (c.stored) {
      EXPECT_EQ(got.column1, c.given.column1);
      EXPECT_EQ(got.row2, c.given.row2);
    } else {
      EXPECT_EQ(table->selection.column1, -1) << c.what;
    }
  }
  kxTableWidget_clearSelection(table);
  EXPECT_EQ(marks(table), none);
  // Once cleared, the range is reported absent even when no output struct is given.
  EXPECT_FALSE(kxTableWidget_getSelectionRange(table, nullptr));
  kxOOP_release(changes);
}

// With a real font, the header sizes come from getXYOffset, not from fixed pixels. A click at half
// the column header's height over column 2 selects that column. A click at half the row header's
// width over row 1 then replaces it with row 1.
TEST_F(TableWidget, HeaderClicksSelectWholeColumnsAndRows) {
  kxTestFonts_load();
  kxWidget_setFont(table, kxTestFonts_sans14());
  kxTableWidget_setNumRows(table, 3);
  kxTableWidget_setNumCols(table, 3);
  showTable();
  kxViewsTestCounter* changes = kxViewsCount(table, "sigSelectionChanged");
  kxIntArray* rows = kxIntArray_ctor(nullptr, true);
  kxIntArray* cols = kxIntArray_ctor(nullptr, true);
  kxInt32 xo = 0, yo = 0;
  kxTableWidget_getXYOffset(table, &xo, &yo);
  click(xo + kxTableWidget_getColSize(table, 0) * 2 + 5, yo / 2);
  EXPECT_EQ(marks(table), (std::vector<std::string>{"..#", "..#", "..#"}));
  EXPECT_FALSE(kxTableWidget_getSelectedRows(table, rows));
  EXPECT_TRUE(kxTableWidget_getSelectedCols(table, cols));
  ASSERT_EQ(kxContainer_getSize(cols), 1);
  EXPECT_EQ(*static_cast<kxInt32*>(kxArray_getAt(cols, 0)), 2);
  click(xo / 2, yo + kxTableWidget_getRowSize(table, 0) + 5);
  EXPECT_EQ(marks(table), (std::vector<std::string>{"...", "###", "..."}));
  kxArray_empty(cols);
  EXPECT_FALSE(kxTableWidget_getSelectedCols(table, cols));
  EXPECT_TRUE(kxTableWidget_getSelectedRows(table, rows));
  EXPECT_EQ(changes->count, 2);
  kxOOP_release(rows);
  kxOOP_release(cols);
  kxOOP_release(changes);
}

// ---- geometry ---------------------------------------------------------------------------------

TEST_F(TableWidget, CellsLieAfterTheHeadersAndTheContentSizeAddsOneGridLine) {
  // Without a font, cell (1, 2) starts after 20 + 50 columns and one 20-pixel row, giving {70, 20,
  // 20, 30}. The preferred size is 91 + 1 by 51 + 1.
  kxTableWidget_setNumRows(table, 2);
  kxTableWidget_setNumCols(table, 3);
  kxTableWidget_setColSize(table, 1, 50);
  kxTableWidget_setRowSize(table, 1, 30);
  showTable();
  EXPECT_EQ(kxTableWidget_getCellRect(table, 0, 0), (kxRect{0, 0, 20, 20}));
  EXPECT_EQ(kxTableWidget_getCellRect(table, 1, 2), (kxRect{70, 20, 20, 30}));
  kxInt32 xo = -1, yo = -1;
  kxTableWidget_getXYOffset(table, &xo, &yo);
  EXPECT_EQ(xo, 1);
  EXPECT_EQ(yo, 1);
  // Columns 20 + 50 + 20 and a line, rows 20 + 30 and a line, then the header offsets.
  EXPECT_EQ(kxWidget_getPreferredSize(table), (kxSize{92, 52}));
  EXPECT_EQ(kxWidget_getPosX(table->hHeader), 1);
  EXPECT_EQ(kxWidget_getPosY(table->vHeader), 1);
  // The on-screen box of cell (1, 2) starts at its rect moved by the header offsets.
  kxInt32 r = -1, c = -1;
  // Hit tests take widget coordinates: (71, 21) is cell (1, 2) and one pixel left of it is (1, 1).
  // The header corner and x 91, past the last column, hit nothing.
  EXPECT_EQ(kxTableWidget_getTableElementAt(table, 1 + 70, 1 + 20, &r, &c), kxTableWidget_getCell(table, 1, 2));
  EXPECT_EQ(r, 1);
  EXPECT_EQ(c, 2);
  EXPECT_EQ(kxTableWidget_getTableElementAt(table, 1 + 69, 1 + 20, nullptr, nullptr),
            kxTableWidget_getCell(table, 1, 1));
  EXPECT_EQ(kxTableWidget_getTableElementAt(table, 0, 0, nullptr, nullptr), nullptr);
  EXPECT_EQ(kxTableWidget_getTableElementAt(table, 1 + 90, 5, nullptr, nullptr), nullptr);
}

// With both headers hidden, the 80 x 20 cell's widget gets {1, 1, 79, 19}. Scrolling by (5, 3)
// shifts it to (-4, -2), and the headers take the same scroll.
TEST_F(TableWidget, EmbeddedWidgetsSitOnePixelInsideTheirCellAndFollowTheScroll) {
  kxTableWidget_setNumRows(table, 1);
  kxTableWidget_setColSize(table, 0, 80);
  kxWidget_setVisible(table->hHeader, false);
  kxWidget_setVisible(table->vHeader, false);
  showTable();
  kxWidget* w = kxWidget_ctor(nullptr, true);
  kxTableWidget_setCellWidget(table, w, 0, 0);
  EXPECT_EQ(*kxWidget_getRect(w), (kxRect{1, 1, 79, 19}));
  kxTableWidget_scrollView(table, 5, 3);
  EXPECT_EQ(*kxWidget_getRect(w), (kxRect{-4, -2, 79, 19}));
  EXPECT_EQ(kxHeader_getScrollX(table->hHeader), 5);
  EXPECT_EQ(kxHeader_getScrollY(table->vHeader), 3);
}

// Five 100-pixel columns plus a grid line and the 1-pixel offset make 502. Scrolled to its end,
// the view is pulled back to 402 - vw when column 4 goes. The header follows the pulled-back
// scroll.
TEST_F(TableWidget, ShrinkingTheContentWhileScrolledToTheEndPullsTheViewBack) {
  kxTableWidget_setNumRows(table, 2);
  kxTableWidget_setNumCols(table, 5);
  for (int c = 0; c < 5; ++c) kxTableWidget_setColSize(table, c, 100);
  showTable({0, 0, 300, 200});
  ASSERT_TRUE(kxWidget_isVisible(table->hBar));
  kxInt32 vw = kxWidget_getWidth(table->viewPort);
  EXPECT_EQ(kxBaseSlider_getMaximum(table->hBar), 502 - vw);
  EXPECT_EQ(kxBaseSlider_getPageStep(table->hBar), 502);
  kxBaseScrollable_scrollTo(table, 502 - vw, 0);
  EXPECT_EQ(table->scrollX, 502 - vw);
  kxTableWidget_deleteCol(table, 4);
  frame();
  EXPECT_EQ(kxBaseSlider_getMaximum(table->hBar), 402 - vw);
  EXPECT_EQ(table->scrollX, 402 - vw);
  EXPECT_EQ(kxHeader_getScrollX(table->hHeader), 402 - vw);
}

// ---- input ------------------------------------------------------------------------------------

TEST_F(TableWidget, ALeftPressSelectsTheCellAndOtherButtonsOnlyTakeTheFocus) {
  // A right press gives the focus but selects nothing. The left click at 1 + 20 + 5, 1 + 40 + 5
  // lands on row 2, column 1. Point (250, 150) lies past the 61 x 61 cells and changes nothing.
  kxTableWidget_setNumRows(table, 3);
  kxTableWidget_setNumCols(table, 3);
  showTable();
  kxViewsTestCounter* changes = kxViewsCount(table, "sigSelectionChanged");
  mouse(kxEventType_MousePress, 1 + 20 + 5, 1 + 40 + 5, 0, kxMouseButton_Right);
  mouse(kxEventType_MouseRelease, 1 + 20 + 5, 1 + 40 + 5, 0, kxMouseButton_Right);
  frame();
  EXPECT_TRUE(kxWidget_haveInputFocus(table));
  EXPECT_EQ(marks(table), (std::vector<std::string>{"...", "...", "..."}));
  click(1 + 20 + 5, 1 + 40 + 5);  // row 2, column 1
  EXPECT_EQ(marks(table), (std::vector<std::string>{"...", "...", ".#."}));
  EXPECT_EQ(changes->count, 1);
  click(250, 150);  // below and right of every cell
  EXPECT_EQ(marks(table), (std::vector<std::string>{"...", "...", ".#."}));
  kxOOP_release(changes);
}

// (31, 31) falls inside the widget in cell (1, 1). Pressing it drops the selection of cell (0, 0)
// without firing the selection signal.
TEST_F(TableWidget, PressingAnEmbeddedWidgetDropsTheSelectionSilently) {
  kxTableWidget_setNumRows(table, 2);
  kxTableWidget_setNumCols(table, 2);
  kxTableWidget_setColSize(table, 1, 80);
  showTable();
  kxTableWidget_setCellWidget(table, kxWidget_ctor(nullptr, true), 1, 1);
  frame();
  selectRange(table, range(0, 0, 0, 0));
  kxViewsTestCounter* changes = kxViewsCount(table, "sigSelectionChanged");
  click(1 + 20 + 10, 1 + 20 + 10);
  EXPECT_EQ(marks(table), (std::vector<std::string>{"..", ".."}));
  EXPECT_FALSE(kxTableWidget_getSelectionRange(table, nullptr));
  EXPECT_EQ(changes->count, 0);
  kxOOP_release(changes);
}

// The tooltip follows the last cell hovered and is not cleared by moving over empty space.
// Deleting that row, or every row, leaves no tooltip.
TEST_F(TableWidget, TheTooltipIsTheHoveredCellsAndDeletionsForgetIt) {
  kxTableWidget_setNumRows(table, 2);
  showTable();
  kxTableWidget_setCellTooltip(table, kxString_newString("second"), 1, 0);
  mouse(kxEventType_MouseMove, 5, 1 + 20 + 5);
  frame();
  EXPECT_EQ(text(kxWidget_getToolTip(table)), "second");
  mouse(kxEventType_MouseMove, 200, 150);  // over no cell: the hovered cell stays
  frame();
  EXPECT_EQ(text(kxWidget_getToolTip(table)), "second");
  kxTableWidget_deleteRow(table, 1);
  EXPECT_EQ(kxWidget_getToolTip(table), nullptr);
  mouse(kxEventType_MouseMove, 5, 5);
  frame();
  kxTableWidget_setNumRows(table, 0);
  EXPECT_EQ(kxWidget_getToolTip(table), nullptr);
}

// ---- cells moving with rows and columns -------------------------------------------------------

// The structural operations as plain functions, for tables of steps.
void insertRow(kxTableWidget* t, kxInt32 i) { kxTableWidget_insertRow(t, i); }
// These wrappers give the four structural calls one function type, so the step tables can hold
// them.
void insertCol(kxTableWidget* t, kxInt32 i) { kxTableWidget_insertCol(t, i); }
void deleteRow(kxTableWidget* t, kxInt32 i) { kxTableWidget_deleteRow(t, i); }
void deleteCol(kxTableWidget* t, kxInt32 i) { kxTableWidget_deleteCol(t, i); }

// What a cell holds, as "element text|widget name|tooltip".
std::string contentOf(kxTableWidget* t, int r, int c, const std::map<kxWidget*, std::string>& names) {
  // A cell reads as element text, then widget name, then tooltip, joined by '|'. For example,
  // "1.2||tip" is an element and a tooltip with no widget. Asking for the tooltip also creates an
  // empty one where none was set.
  kxTableWidgetElement* e = kxTableWidget_getCellElement(t, r, c);
  kxWidget* w = kxTableWidget_getCellWidget(t, r, c);
  return (e ? text(kxBaseElement_getText(e)) : "") + "|" + (w ? names.at(w) : "") + "|" +
         text(kxTableWidget_getCellTooltip(t, r, c));
}

// Every cell's box stacks the header sections before it, and every widget sits one pixel inside
// its cell's box moved by the header offsets.
void expectGeometry(kxTableWidget* t) {
  // Cell rectangles are stacked from the section sizes in content coordinates. A widget's
  // rectangle adds the header offsets and 1, subtracts the scroll, and is one pixel smaller each
  // way.
  kxInt32 xo = 0, yo = 0;
  kxTableWidget_getXYOffset(t, &xo, &yo);
  kxInt32 y = 0;
  for (int r = 0; r < kxTableWidget_getNumRows(t); ++r) {
    kxInt32 x = 0, h = kxTableWidget_getRowSize(t, r);
    for (int c = 0; c < kxTableWidget_getNumCols(t); ++c) {
      kxInt32 w = kxTableWidget_getColSize(t, c);
      EXPECT_EQ(kxTableWidget_getCellRect(t, r, c), (kxRect{x, y, w, h})) << r << "," << c;
      if (kxWidget* widget = kxTableWidget_getCellWidget(t, r, c)) {
        EXPECT_EQ(*kxWidget_getRect(widget), (kxRect{x + xo + 1 - t->scrollX, y + yo + 1 - t->scrollY, w - 1, h - 1}));
      }
      x += w;
    }
    y += h;
  }
}

// Rows and columns get distinct sizes (rows 20 to 29, columns 20 to 50), so a cell landing in the
// wrong place would fail the geometry check too.
TEST_F(TableWidget, RowsAndColumnsInsertedAndDeletedInTheMiddleKeepEveryCellsContentInPlace) {
  kxTableWidget_setNumRows(table, 4);
  kxTableWidget_setNumCols(table, 4);
  showTable();
  using Model = std::vector<std::vector<std::string>>;
  Model model(4, std::vector<std::string>(4));
  std::map<kxWidget*, std::string> names;
  for (int r = 0; r < 4; ++r) {
    kxTableWidget_setRowSize(table, r, 20 + 3 * r);
    kxTableWidget_setColSize(table, r, 20 + 10 * r);
    for (int c = 0; c < 4; ++c) {
      std::string label = std::to_string(r) + "." + std::to_string(c);
      kxTableWidget_setCellElement(table, elementTableWidget(label.c_str()), r, c);
      model[r][c] = label + "||";
    }
  }
  for (auto [r, c, name] : {std::tuple{1, 1, "A"}, std::tuple{2, 3, "B"}}) {
    kxWidget* w = kxWidget_ctor(nullptr, true);
    names[w] = name;
    kxTableWidget_setCellWidget(table, w, r, c);
    model[r][c] = std::to_string(r) + "." + std::to_string(c) + "|" + name + "|";
  }
  kxTableWidget_setCellTooltip(table, kxString_newString("tip"), 1, 2);
  kxTableWidget_setCellTooltip(table, kxString_newString("other"), 3, 0);
  model[1][2] += "tip";
  model[3][0] += "other";
  struct Step {
    const char* what;
    void (*op)(kxTableWidget*, kxInt32);
    int index;
    bool row, insert;
  };
  const Step steps[] = {
      {"a row before both widgets", insertRow, 1, true, true},
      {"a column between them", insertCol, 2, false, true},
      {"the first row", deleteRow, 0, true, false},
      {"a column past the end", insertCol, 99, false, true},
      {"the first widget's column", deleteCol, 1, false, false},
      {"a row at the top", insertRow, 0, true, true},
      {"the second widget's row", deleteRow, 3, true, false},
  };
  // Each step is mirrored in the model with its index cut to the current size, so 99 appends.
  // Widgets found in cells are counted, so a widget whose row or column was deleted must also
  // leave the viewport.
  for (const Step& s : steps) {
    s.op(table, s.index);
    if (s.row) {
      std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(s.index), model.size());
      if (s.insert) model.insert(model.begin() + at, std::vector<std::string>(model[0].size(), "||"));
      if (!s.insert) model.erase(model.begin() + at);
    } else {
      for (auto& row : model) {
        std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(s.index), row.size());
        if (s.insert) row.insert(row.begin() + at, "||");
        if (!s.insert) row.erase(row.begin() + at);
      }
    }
    Model held(model.size(), std::vector<std::string>(model[0].size()));
    int widgets = 0;
    for (std::size_t r = 0; r < held.size(); ++r) {
      for (std::size_t c = 0; c < held[r].size(); ++c) {
        held[r][c] = contentOf(table, static_cast<int>(r), static_cast<int>(c), names);
        widgets += kxTableWidget_getCellWidget(table, static_cast<int>(r), static_cast<int>(c)) != nullptr;
      }
    }
    EXPECT_EQ(held, model) << s.what;
    EXPECT_EQ(kxTree_getChildCount(table->viewPort), widgets) << s.what;
    expectInvariants();
    expectGeometry(table);
  }
  // Refitting must keep every cell and widget in line with the new section sizes.
  kxTableWidget_refitColumns(table);
  kxTableWidget_refitRows(table);
  expectGeometry(table);
}

// The hovered cell (1, 1) moves to (2, 2) with the inserts and survives cuts past it, but not the
// cut of its own column. Afterward (2, 1) is a different cell, with an empty tooltip.
TEST_F(TableWidget, TheHoveredCellFollowsInsertionsAndIsForgottenWithItsCellOrAnyDeletion) {
  kxTableWidget_setNumRows(table, 3);
  kxTableWidget_setNumCols(table, 3);
  showTable();
  kxTableWidget_setCellTooltip(table, kxString_newString("hovered"), 1, 1);
  mouse(kxEventType_MouseMove, 1 + 20 + 5, 1 + 20 + 5);
  frame();
  struct Step {
    const char* what;
    void (*op)(kxTableWidget*);
    const char* tip;
  };
  const Step steps[] = {
      {"a row inserted above", [](kxTableWidget* t) { kxTableWidget_insertRow(t, 0); }, "hovered"},
      {"a column inserted to the left", [](kxTableWidget* t) { kxTableWidget_insertCol(t, 0); }, "hovered"},
      {"a row and a column appended",
       [](kxTableWidget* t) {
         kxTableWidget_insertRow(t, 99);
         kxTableWidget_insertCol(t, 99);
       },
       "hovered"},
      {"the rows below it cut by the count", [](kxTableWidget* t) { kxTableWidget_setNumRows(t, 3); }, "hovered"},
      {"the columns to its right cut by the count", [](kxTableWidget* t) { kxTableWidget_setNumCols(t, 3); },
       "hovered"},
      {"its own column cut by the count", [](kxTableWidget* t) { kxTableWidget_setNumCols(t, 2); }, nullptr},
  };
  for (const Step& s : steps) {
    s.op(table);
    kxString* tip = kxWidget_getToolTip(table);
    EXPECT_EQ(tip ? text(tip) : "(none)", s.tip ? s.tip : "(none)") << s.what;
  }
  EXPECT_EQ(text(kxTableWidget_getCellTooltip(table, 2, 1)), "");
  kxTableWidget_setCellTooltip(table, kxString_newString("again"), 0, 0);
  mouse(kxEventType_MouseMove, 1 + 5, 1 + 5);
  frame();
  EXPECT_EQ(text(kxWidget_getToolTip(table)), "again");
  kxTableWidget_deleteCol(table, 1);  // another cell's column: the hover is forgotten all the same
  EXPECT_EQ(kxWidget_getToolTip(table), nullptr);
}

// The selection flags move with their cells: inserting a column at 2 splits the selected block.
// Deleting a selected row or column drops its flags, while the stored range stays 1, 1, 2, 2
// throughout.
TEST_F(TableWidget, SelectedCellsMoveWithTheirRowsAndColumnsWhileTheRangeStaysAsGiven) {
  kxTableWidget_setNumRows(table, 4);
  kxTableWidget_setNumCols(table, 4);
  selectRange(table, range(1, 1, 2, 2));
  struct Step {
    const char* what;
    void (*op)(kxTableWidget*, kxInt32);
    int index;
    std::vector<std::string> marks;
  };
  const Step steps[] = {
      {"a row above", insertRow, 0, {"....", "....", ".##.", ".##.", "...."}},
      {"a column inside", insertCol, 2, {".....", ".....", ".#.#.", ".#.#.", "....."}},
      {"a selected row", deleteRow, 2, {".....", ".....", ".#.#.", "....."}},
      {"a selected column", deleteCol, 1, {"....", "....", "..#.", "...."}},
      {"a column appended", insertCol, 99, {".....", ".....", "..#..", "....."}},
  };
  for (const Step& s : steps) {
    s.op(table, s.index);
    EXPECT_EQ(marks(table), s.marks) << s.what;
  }
  kxTableWidgetSelect stored{};
  ASSERT_TRUE(kxTableWidget_getSelectionRange(table, &stored));
  EXPECT_EQ((std::vector<int>{stored.column1, stored.row1, stored.column2, stored.row2}),
            (std::vector<int>{1, 1, 2, 2}));
  kxTableWidget_clearSelection(table);
  EXPECT_EQ(marks(table), (std::vector<std::string>{".....", ".....", ".....", "....."}));
  // A cell selected once costs no more than one never selected.
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 5; ++c) EXPECT_EQ(kxTableWidget_getCell(table, r, c)->extra, nullptr) << r << "," << c;
  }
}

// Scrolled to both maxima, the centre of cell (59, 29) is converted into widget coordinates. It
// must hit that cell, and a click there must select exactly it.
TEST_F(TableWidget, ScrolledToTheEndTheLastCellIsHitAndTheWidgetsFollowTheScroll) {
  kxTableWidget_setNumRows(table, 60);
  kxTableWidget_setNumCols(table, 30);
  kxTableWidget_setCellElement(table, elementTableWidget("last"), 59, 29);
  kxWidget* first = kxWidget_ctor(nullptr, true);
  kxWidget* nearLast = kxWidget_ctor(nullptr, true);
  kxTableWidget_setCellWidget(table, first, 0, 0);
  kxTableWidget_setCellWidget(table, nearLast, 59, 28);
  showTable();
  frame();
  kxBaseScrollable_scrollTo(table, kxBaseSlider_getMaximum(table->hBar), kxBaseSlider_getMaximum(table->vBar));
  frame();
  EXPECT_GT(table->scrollX, 0);
  EXPECT_GT(table->scrollY, 0);
  expectGeometry(table);
  kxInt32 xo = 0, yo = 0;
  kxTableWidget_getXYOffset(table, &xo, &yo);
  kxRect last = kxTableWidget_getCellRect(table, 59, 29);
  kxInt32 x = last.x + xo - table->scrollX + last.w / 2, y = last.y + yo - table->scrollY + last.h / 2;
  kxInt32 r = -1, c = -1;
  kxTableWidgetElement* e = kxTableWidget_getCellElementAt(table, x, y, &r, &c);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(text(kxBaseElement_getText(e)), "last");
  EXPECT_EQ(r, 59);
  EXPECT_EQ(c, 29);
  click(x, y);
  kxTableWidgetSelect stored{};
  ASSERT_TRUE(kxTableWidget_getSelectionRange(table, &stored));
  EXPECT_EQ((std::vector<int>{stored.column1, stored.row1, stored.column2, stored.row2}),
            (std::vector<int>{29, 59, 29, 59}));
  EXPECT_TRUE(kxTableWidgetCell_isSelected(kxTableWidget_getCell(table, 59, 29)));
}

// ---- refit ------------------------------------------------------------------------------------

TEST_F(TableWidget, RefitFitsColumnsToTheirWidestTextAndRowsToTheirTallestContent) {
  // A column fits its widest text, title included, plus 6. Column 1 keeps 20, and the header
  // signals one size change. A widget in the column sets the width at its preferred minimum, with
  // no extra 6.
  kxTestFonts_load();
  kxFont* font = kxTestFonts_sans14();
  ASSERT_NE(font, nullptr);
  kxWidget_setFont(table, font);
  kxTableWidget_setNumRows(table, 3);
  kxTableWidget_setNumCols(table, 2);
  kxTableWidget_setColumnTitle(table, 0, kxString_newString("Id"));
  const char* texts[] = {"short", "a longer text", "mid text"};
  int widest = kxControls_textWidth(font, kxString_newString("Id"));
  for (int r = 0; r < 3; ++r) {
    kxTableWidgetElement* e = elementTableWidget(texts[r]);
    kxBaseElement_setFont(e, font);
    kxTableWidget_setCellElement(table, e, r, 0);
    widest = std::max(widest, kxControls_textWidth(font, kxString_newString(texts[r])));
  }
  kxViewsTestCounter* sized = kxViewsCount(table->hHeader, "sigSizeChanged");
  kxTableWidget_refitColumns(table);
  EXPECT_EQ(kxTableWidget_getColSize(table, 0), widest + 6);
  // Column 1 has no content: only its (empty) title counts, 0 wide: unchanged.
  EXPECT_EQ(kxTableWidget_getColSize(table, 1), 20);
  EXPECT_EQ(sized->count, 1);
  EXPECT_EQ(kxTableWidget_getCellRect(table, 0, 1).x, widest + 6);

  kxPushButton* wide = kxPushButton_ctor(nullptr, true);
  kxBaseButton_setText(wide, kxString_newString("a button wider than every text"));
  kxTableWidget_setCellWidget(table, wide, 2, 0);
  ASSERT_GT(kxWidget_getPreferredMinimumSize(wide).w, widest + 6);
  kxTableWidget_refitColumn(table, 0);
  EXPECT_EQ(kxTableWidget_getColSize(table, 0), kxWidget_getPreferredMinimumSize(wide).w);
  // Text-only rows get the font height plus 6. Row 2, holding the button, gets the larger of its
  // minimum height and the font height.
  kxTableWidget_refitRows(table);
  EXPECT_EQ(kxTableWidget_getRowSize(table, 0), kxFont_getHeight(font) + 6);
  EXPECT_EQ(kxTableWidget_getRowSize(table, 2),
            std::max(kxWidget_getPreferredMinimumSize(wide).h, kxFont_getHeight(font)));
  kxOOP_release(sized);
}

// Each column fits its widest text plus 6, giving one section-size signal per column. Afterward
// the scroll maximum equals the recomputed content width less the viewport width.
TEST_F(TableWidget, RefittingEveryColumnFollowsChangedTextsAndTellsEachSizeChange) {
  kxTestFonts_load();
  kxFont* font = kxTestFonts_sans14();
  ASSERT_NE(font, nullptr);
  kxWidget_setFont(table, font);
  showTable({0, 0, 200, 120});
  kxTableWidget_setNumRows(table, 4);
  kxTableWidget_setNumCols(table, 3);
  const char* texts[4][3] = {{"a", "bb", "ccc"}, {"dddd", "e", "f"}, {"g", "a much longer text", "h"}, {"", "i", "j"}};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 3; ++c) {
      kxTableWidgetElement* e = elementTableWidget(texts[r][c]);
      kxBaseElement_setFont(e, font);
      kxTableWidget_setCellElement(table, e, r, c);
    }
  }
  auto widthOf = [&](const char* t) { return kxControls_textWidth(font, kxString_newString(t)) + 6; };
  kxViewsTestCounter* changed = kxViewsCount(table->hHeader, "sigSectionSizeChanged");
  kxTableWidget_refitColumns(table);
  EXPECT_EQ(changed->count, 3);
  const int expected[] = {widthOf("dddd"), widthOf("a much longer text"), widthOf("ccc")};
  for (int c = 0; c < 3; ++c) EXPECT_EQ(kxTableWidget_getColSize(table, c), expected[c]) << c;
  EXPECT_EQ(kxTableWidget_getCellRect(table, 3, 2).x, expected[0] + expected[1]);
  // The scroll bar follows the wider content once the refit is over.
  EXPECT_EQ(kxBaseSlider_getMaximum(table->hBar),
            kxTableWidget_recomputeViewSize(table).w - kxWidget_getWidth(table->viewPort));
  EXPECT_GT(kxBaseSlider_getMaximum(table->hBar), 0);

  // A text changed after the fit: the next fit measures it again, alone or with every column.
  kxBaseElement_setText(kxTableWidget_getCellElement(table, 1, 0), kxString_newString("a wider first column"));
  kxBaseElement_setText(kxTableWidget_getCellElement(table, 2, 1), kxString_newString("k"));
  kxTableWidget_refitColumn(table, 0);
  EXPECT_EQ(kxTableWidget_getColSize(table, 0), widthOf("a wider first column"));
  kxTableWidget_refitColumns(table);
  EXPECT_EQ(kxTableWidget_getColSize(table, 1), widthOf("bb"));
  EXPECT_EQ(kxTableWidget_getCellRect(table, 0, 2).x, widthOf("a wider first column") + widthOf("bb"));
  kxOOP_release(changed);
}

// A row with no content keeps its set size of 33. Bad indexes for either refit change no size.
TEST_F(TableWidget, RefitLeavesEmptyRowsAndBadIndexesAlone) {
  kxTableWidget_setNumRows(table, 2);
  kxWidget_setVisible(table->hHeader, false);
  kxTableWidget_setRowSize(table, 0, 33);
  kxTableWidget_refitRow(table, 0);
  EXPECT_EQ(kxTableWidget_getRowSize(table, 0), 33);
  for (kxInt32 bad : {-1, 2, 0x7fffffff}) {
    kxTableWidget_refitRow(table, bad);
    kxTableWidget_refitColumn(table, bad);
  }
  EXPECT_EQ(kxTableWidget_getRowSize(table, 1), 20);
  EXPECT_EQ(kxTableWidget_getColSize(table, 0), 20);
}

// clear empties the counts, the selection and the viewport's widgets while the invariants hold.
// The table is then filled again, and the widget added last is released with the table in
// TearDown.
TEST_F(TableWidget, ClearReleasesEverythingAndDestroyReleasesWidgets) {
  kxTableWidget_setNumRows(table, 2);
  kxTableWidget_setNumCols(table, 2);
  kxTableWidget_setCellElement(table, elementTableWidget("a"), 0, 0);
  kxTableWidget_setCellWidget(table, kxWidget_ctor(nullptr, true), 1, 1);
  selectRange(table, range(0, 0, 1, 1));
  kxTableWidget_clear(table);
  EXPECT_EQ(kxTableWidget_getNumRows(table), 0);
  EXPECT_EQ(kxTableWidget_getNumCols(table), 0);
  EXPECT_FALSE(kxTableWidget_getSelectionRange(table, nullptr));
  expectInvariants();
  EXPECT_EQ(kxTree_getChildCount(table->viewPort), 0);
  kxTableWidget_setNumRows(table, 1);
  kxTableWidget_setCellWidget(table, kxWidget_ctor(nullptr, true), 0, 0);
}

}  // namespace
