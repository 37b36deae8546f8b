// The grid layout: line sizes, placement, growing, spans and refused positions.
#include "kxGridLayout.h"
#include "kxGuiTestTree.h"
#include "kxSpringElement.h"
#include "kxVBoxLayout.h"
#include "kxWidgetElement.h"

namespace {

// Maximum width given to the stretchable widgets; in the first test it leaves each such column
// 65535 - 100 = 65435 of room to grow.
constexpr kxInt32 kGridLayoutMax = 65535;

class GridLayout : public kxGuiTest {
 protected:
  // Equal minimum and maximum give a cell that cannot stretch in that direction.
  static kxWidget* sized(kxSize min, kxSize max) {
    kxWidget* w = kxWidget_ctor(nullptr, true);
    kxWidget_setMinimumSize(w, min);
    kxWidget_setMaximumSize(w, max);
    return w;
  }
  // The rectangle the grid gave the cell's element, not the widget's own: the 40-wide widget in
  // the 60-wide column reads as 60.
  static kxRect rectAt(kxGridLayout* grid, kxInt32 row, kxInt32 column) {
    return kxLayoutElement_getRect(kxGridLayout_getCellElement(grid, row, column));
  }
};

TEST_F(GridLayout, SharesColumnsAndRowsLikeABox) {
  kxGridLayout* grid = kxGridLayout_ctor(nullptr, true);
  kxGridLayout_addCellWidget(grid, sized({60, 18}, {60, 18}), 0, 0, 0, 0);
  kxGridLayout_addCellWidget(grid, sized({100, 20}, {kGridLayoutMax, 20}), 0, 1, 0, 0);
  kxGridLayout_addCellWidget(grid, sized({40, 18}, {40, 18}), 1, 0, 0, 0);
  kxGridLayout_addCellWidget(grid, sized({100, 20}, {kGridLayoutMax, 20}), 1, 1, 0, 0);
  // Column widths are the largest minimums, 60 and 100, and rows are 20 each: 60+2+100+4 = 166 and
  // 20+2+20+4 = 46. The maximum width is 60+2+65535+4 = 65601.
  EXPECT_EQ(kxLayoutElement_getMinimumSize(grid), (kxSize{166, 46}));
  EXPECT_EQ(kxLayoutElement_getMaximumSize(grid), (kxSize{65601, 46}));
  kxRect r{0, 0, 300, 60};
  kxLayoutElement_setRect(grid, &r);
  // Columns: 60 and 100 + 65435 × 134 / 65435; rows stay 20 (the divisor becomes 1).
  EXPECT_EQ(rectAt(grid, 0, 0), (kxRect{2, 2, 60, 20}));
  EXPECT_EQ(rectAt(grid, 0, 1), (kxRect{64, 2, 234, 20}));
  EXPECT_EQ(rectAt(grid, 1, 0), (kxRect{2, 24, 60, 20}));
  EXPECT_EQ(rectAt(grid, 1, 1), (kxRect{64, 24, 234, 20}));
  // The grid keeps the rectangle it was given, though its rows fill only 46 of the 60.
  EXPECT_EQ(kxLayoutElement_getRect(grid), r);
  kxOOP_release(grid);
}

TEST_F(GridLayout, GrowingKeepsEveryCellWhereItWas) {
  kxGridLayout* grid = kxGridLayout_ctor(nullptr, true);
  kxLayoutElement* cells[3] = {kxSpringElement_ctor(nullptr, true), kxSpringElement_ctor(nullptr, true),
                               kxSpringElement_ctor(nullptr, true)};
  kxGridLayout_addCellElement(grid, cells[0], 0, 0, 0, 0);
  kxGridLayout_addCellElement(grid, cells[1], 1, 0, 0, 0);
  kxGridLayout_addCellElement(grid, cells[2], 0, 1, 0, 0);
  // The count is the number of slots, empty ones included: three cells span 2 rows by 2 columns.
  EXPECT_EQ(kxLayout_getCount(grid), 4);
  EXPECT_EQ(kxLayout_getElementAt(grid, 1), cells[1]);  // column-major
  EXPECT_TRUE(kxGridLayout_addCellElement(grid, kxSpringElement_ctor(nullptr, true), 3, 0, 0, 0));
  // A cell at row 3 grows the grid to 4 rows by 2 columns, 8 slots, and each earlier cell keeps
  // its row and column.
  EXPECT_EQ(kxLayout_getCount(grid), 8);
  EXPECT_EQ(kxGridLayout_getCellElement(grid, 0, 0), cells[0]);
  EXPECT_EQ(kxGridLayout_getCellElement(grid, 1, 0), cells[1]);
  EXPECT_EQ(kxGridLayout_getCellElement(grid, 0, 1), cells[2]);
  EXPECT_EQ(kxGridLayout_getCellElement(grid, 2, 1), nullptr);
  EXPECT_EQ(kxGridLayout_getCellElement(grid, 3, 1), nullptr);
  kxLayout_addElement(grid, cells[0]);
  // Adding an element the grid already holds adds no slot.
  EXPECT_EQ(kxLayout_getCount(grid), 8);
  // In column-major order with 4 rows, index 1 is row 1 of column 0, which holds cells[1]. Its
  // slot is left empty, so a second removal there answers null.
  kxLayoutElement* removed = kxLayout_removeElementAt(grid, 1);
  EXPECT_EQ(removed, cells[1]);
  EXPECT_EQ(kxGridLayout_getCellElement(grid, 1, 0), nullptr);
  EXPECT_EQ(kxLayout_removeElementAt(grid, 1), nullptr);
  kxOOP_release(removed);
  kxOOP_release(grid);
}

struct BadCell {
  kxInt32 row, column;
};

TEST_F(GridLayout, RefusesNegativeAndHugePositionsAndReleasesReplacedCells) {
  const BadCell bad[] = {{-1, 0}, {0, -1}, {kxGridLayout_maxSlots, 1}, {2147483647, 2147483647}};
  kxGridLayout* grid = kxGridLayout_ctor(nullptr, true);
  for (const BadCell& b : bad) {
    // Each position is refused in both the widget and the element form, and nothing is added.
    EXPECT_FALSE(kxGridLayout_addCellWidget(grid, kxWidget_ctor(nullptr, true), b.row, b.column, 0, 0));
    EXPECT_FALSE(kxGridLayout_addCellElement(grid, kxSpringElement_ctor(nullptr, true), b.row, b.column, 0, 0));
  }
  EXPECT_EQ(kxLayout_getCount(grid), 0);
  EXPECT_EQ(kxGridLayout_getCellElement(grid, -1, -1), nullptr);
  EXPECT_EQ(kxLayout_getElementAt(grid, -1), nullptr);
  // Empty, the size is the 2-pixel margins alone on each side.
  EXPECT_EQ(kxLayoutElement_getMinimumSize(grid), (kxSize{4, 4}));
  // A replaced cell's element goes with it (the leak check would see it otherwise).
  kxLayoutElement* first = kxSpringElement_ctor(nullptr, true);
  kxGridLayout_addCellElement(grid, first, 0, 0, 0, 0);
  kxGridLayout_addCellElement(grid, first, 0, 0, 1, 1);  // the same element again is kept
  EXPECT_EQ(kxGridLayout_getCellElement(grid, 0, 0), first);
  kxGridLayout_addCellWidget(grid, kxWidget_ctor(nullptr, true), 0, 0, 0, 0);
  EXPECT_NE(kxGridLayout_getCellElement(grid, 0, 0), first);
  kxOOP_release(grid);
}

TEST_F(GridLayout, EmptyRowsStillTakeASpacingAndSpansCoverTheirLines) {
  kxGridLayout* grid = kxGridLayout_ctor(nullptr, true);
  kxGridLayout_addCellWidget(grid, sized({10, 10}, {10, 10}), 0, 0, 0, 0);
  kxGridLayout_addCellWidget(grid, sized({20, 10}, {20, 10}), 2, 1, 0, 0);
  kxGridLayout_addCellWidget(grid, sized({5, 10}, {5, 10}), 2, 0, 1, 2);
  // Row 1 holds nothing, yet it still takes a spacing on each side. The spanning 5-wide widget
  // does not widen column 0.
  EXPECT_EQ(kxLayoutElement_getMinimumSize(grid), (kxSize{10 + 2 + 20 + 4, 10 + 2 + 0 + 2 + 10 + 4}));
  kxRect r{0, 0, 36, 28};
  // The rectangle is exactly the minimum, so nothing stretches: row 2 starts at 2+10+2+0+2 = 16
  // and column 1 at 2+10+2 = 14.
  kxLayoutElement_setRect(grid, &r);
  EXPECT_EQ(rectAt(grid, 0, 0), (kxRect{2, 2, 10, 10}));
  EXPECT_EQ(rectAt(grid, 2, 1), (kxRect{14, 16, 20, 10}));
  EXPECT_EQ(rectAt(grid, 2, 0), (kxRect{2, 16, 32, 10}));  // two columns and the spacing between
  kxOOP_release(grid);
}

TEST_F(GridLayout, NestedBoxesInsideAGridFollowTheirCells) {
  kxWidget* owner = make(nullptr, {0, 0, 100, 50});
  kxGridLayout* grid = kxGridLayout_ctor(nullptr, true);
  kxWidget_setLayout(owner, grid);
  kxVBoxLayout* box = kxVBoxLayout_ctor(nullptr, true);
  kxWidget* inner = sized({10, 10}, {kGridLayoutMax, 10});
  kxLayout_addWidget(box, inner);
  kxGridLayout_addCellElement(grid, box, 0, 0, 0, 0);
  // Putting the box in a cell of a widget's grid makes that widget the box's parent widget, and
  // also the parent of the widgets inside the box.
  EXPECT_EQ(kxLayout_getParentWidget(box), owner);
  EXPECT_EQ(kxTree_getParent(inner), owner);
  // The box's minimum is 10 plus its 4 of margins, 14; the grid's own 4 makes 18 each way.
  EXPECT_EQ(kxLayoutElement_getMinimumSize(grid), (kxSize{18, 18}));
  kxWidget_validate(owner);
  EXPECT_EQ(kxLayoutElement_getRect(box), (kxRect{2, 2, 96, 14}));  // the row keeps its fixed height
  // Inside the box's 2-pixel margin: 2+2 = 4 from the owner's edge, and 96 - 4 = 92 wide.
  EXPECT_EQ(*kxWidget_getRect(inner), (kxRect{4, 4, 92, 10}));
  kxOOP_release(owner);
}

}  // namespace
