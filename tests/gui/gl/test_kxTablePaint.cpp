// What the table widget and the colour wheel draw: the headers, the grid, element fields in the
// field and selection colours with the selection outlined in front of the grid; the wheel centred
// in its widget with red at the top and the cursor mark at the centre.
#include <cstdlib>

#include "kxColorPickerWidget.h"
#include "kxColorWheel.h"
#include "kxControlsPaintTest.h"
#include "kxGuiDefaults.h"
#include "kxHeader.h"
#include "kxImage.h"
#include "kxPalette.h"
#include "kxSlider.h"
#include "kxString.h"
#include "kxTableWidget.h"
#include "kxTableWidgetCell.h"
#include "kxTableWidgetElement.h"

namespace {

class TablePaint : public ControlsPaint {
 protected:
  static kxGLPixel colour(kxInt32 role) {
    const kxByteColor* c = kxPalette_getColor(kxGuiDefaults_getPalette(), role);
    return kxPx(c->r, c->g, c->b);
  }
  // The on-screen box of a cell: its rect moved by the header offsets.
  static kxRect box(kxTableWidget* t, int row, int column) {
    kxInt32 xo = 0, yo = 0;
    kxTableWidget_getXYOffset(t, &xo, &yo);
    kxRect r = kxTableWidget_getCellRect(t, row, column);
    return {r.x + xo, r.y + yo, r.w, r.h};
  }
};

TEST_F(TablePaint, CellsShowTheirFieldsInsideTheGridAndTheSelectionOutlined) {
  auto* table = control<kxTableWidget>({0, 0, 260, 140});
  kxTableWidget_setNumRows(table, 3);
  kxTableWidget_setNumCols(table, 4);
  const char* titles[] = {"A", "B", "C", "D"};
  for (int c = 0; c < 4; ++c) {
    kxTableWidget_setColumnTitle(table, c, kxString_newString(titles[c]));
    kxTableWidget_setColSize(table, c, 50);
    for (int r = 0; r < 3; ++r) {
      kxTableWidgetElement* e = kxTableWidgetElement_ctor(nullptr, true);
      kxBaseElement_setText(e, kxString_newString(r == 0 ? titles[c] : "x"));
      kxTableWidget_setCellElement(table, e, r, c);
    }
  }
  kxTableWidget_setRowTitle(table, 2, kxString_newString("Row"));
  kxTableWidget_refitRows(table);
  kxTableWidgetSelect range{1, 0, 2, 1};
  kxTableWidget_setSelectionRange(table, &range);
  kxBaseScrollable_updateContent(table);
  paint(table, 260, 140);

  kxRect plain = box(table, 2, 0), chosen = box(table, 1, 2);
  ASSERT_GT(plain.x, 0);
  ASSERT_GT(plain.y, 0);
  EXPECT_EQ(kxTableWidget_getRowSize(table, 0), kxFont_getHeight(font) + 6);
  // Inside the fields, right of the short texts.
  EXPECT_EQ(at(plain.x + plain.w - 5, plain.y + plain.h / 2), colour(kxPaletteRole_FieldBackground));
  EXPECT_EQ(at(chosen.x + chosen.w - 5, chosen.y + chosen.h / 2), colour(kxPaletteRole_Selection));
  EXPECT_EQ(at(box(table, 0, 1).x + 45, box(table, 0, 1).y + 4), colour(kxPaletteRole_Selection));
  EXPECT_EQ(at(box(table, 2, 3).x + 45, box(table, 2, 3).y + 4), colour(kxPaletteRole_FieldBackground));
  // The grid in the button face colour; the selected cells' outline in the selection colour.
  EXPECT_EQ(at(plain.x + plain.w / 2, plain.y), colour(kxPaletteRole_ButtonFace));
  EXPECT_EQ(at(chosen.x + chosen.w / 2, chosen.y + chosen.h), colour(kxPaletteRole_Selection));
  // The headers above and beside the cells: never the field colour.
  kxRect first = box(table, 0, 0);
  EXPECT_NE(at(first.x + 30, first.y - 3), colour(kxPaletteRole_FieldBackground));
  EXPECT_NE(at(first.x - 3, first.y + first.h / 2), colour(kxPaletteRole_FieldBackground));
  EXPECT_NE(at(first.x - 3, first.y + first.h / 2), kxPx(0, 0, 0));
  kxOOP_release(table);
}

TEST_F(TablePaint, AScrolledTableKeepsItsCellsOutOfTheHeaders) {
  auto* table = control<kxTableWidget>({0, 0, 160, 100});
  kxTableWidget_setNumRows(table, 8);
  kxTableWidget_setNumCols(table, 6);
  for (int c = 0; c < 6; ++c) {
    kxTableWidget_setColSize(table, c, 60);
    for (int r = 0; r < 8; ++r) kxTableWidget_setCellElement(table, kxTableWidgetElement_ctor(nullptr, true), r, c);
  }
  kxBaseScrollable_updateContent(table);
  kxBaseScrollable_scrollTo(table, 35, 12);
  paint(table, 160, 100);
  kxInt32 xo = 0, yo = 0;
  kxTableWidget_getXYOffset(table, &xo, &yo);
  ASSERT_EQ(table->scrollX, 35);
  ASSERT_EQ(table->scrollY, 12);
  const kxGLPixel field = colour(kxPaletteRole_FieldBackground);
  // Fields lie left of and above the view, under the headers, yet none shows there.
  for (int x = 0; x < xo; ++x) EXPECT_NE(at(x, yo + 10), field) << x;
  for (int y = 0; y < yo; ++y) EXPECT_NE(at(xo + 10, y), field) << y;
  EXPECT_EQ(at(xo + 10, yo + 10), field);
  // Column 1's left grid line, scrolled 35 pixels left.
  EXPECT_EQ(at(xo - 35 + 60, yo + 10), colour(kxPaletteRole_ButtonFace));
  kxOOP_release(table);
}

// A large table painted after scrolling to its far corner: the last cells, their grid lines and
// the last row header sections show, a cell changed while out of view shows its change, and only
// the embedded widgets of cells in view show.
TEST_F(TablePaint, ScrolledToTheEndTheLastCellsShowWithChangesMadeOutOfView) {
  auto* table = control<kxTableWidget>({0, 0, 200, 150});
  constexpr int kRows = 60, kColumns = 12;
  kxTableWidget_setNumRows(table, kRows);
  kxTableWidget_setNumCols(table, kColumns);
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c)
      kxTableWidget_setCellElement(table, kxTableWidgetElement_ctor(nullptr, true), r, c);
  }
  // Embedded widgets show only while their cell is in view.
  kxWidget* first = kxWidget_ctor(nullptr, true);
  kxWidget* nearLast = kxWidget_ctor(nullptr, true);
  kxTableWidget_setCellWidget(table, first, 0, 0);
  kxTableWidget_setCellWidget(table, nearLast, kRows - 3, kColumns - 3);
  kxBaseScrollable_updateContent(table);
  paint(table, 200, 150);
  EXPECT_TRUE(kxWidget_isVisible(first));
  EXPECT_FALSE(kxWidget_isVisible(nearLast));
  const kxByteColor red{255, 0, 0, 255};
  kxBaseElement_setBgColor(kxTableWidget_getCellElement(table, kRows - 1, kColumns - 1), &red);
  kxBaseScrollable_scrollTo(table, 1 << 20, 1 << 20);
  ASSERT_GT(table->scrollX, 0);
  ASSERT_GT(table->scrollY, 0);
  paint(table, 200, 150);
  EXPECT_FALSE(kxWidget_isVisible(first));
  EXPECT_TRUE(kxWidget_isVisible(nearLast));

  kxRect last = box(table, kRows - 1, kColumns - 1), before = box(table, kRows - 2, kColumns - 2);
  for (kxRect* r : {&last, &before}) {
    r->x -= table->scrollX;
    r->y -= table->scrollY;
  }
  ASSERT_LT(last.x + last.w, kxWidget_getWidth(table->viewPort) + 1);
  EXPECT_EQ(at(last.x + last.w / 2, last.y + last.h / 2), kxPx(255, 0, 0));
  EXPECT_EQ(at(before.x + before.w / 2, before.y + before.h / 2), colour(kxPaletteRole_FieldBackground));
  // The last cell's bottom and right grid lines, and the row header beside the last row.
  EXPECT_EQ(at(last.x + last.w / 2, last.y + last.h), colour(kxPaletteRole_ButtonFace));
  EXPECT_EQ(at(last.x + last.w, last.y + last.h / 2), colour(kxPaletteRole_ButtonFace));
  const kxByteColor* face = kxPalette_getColor(kxGuiDefaults_getPalette(), kxPaletteRole_ButtonFace);
  kxByteColor separator = kxByteColor_lighter(face, 50);
  EXPECT_EQ(at(2, last.y + last.h), kxPx(separator.r, separator.g, separator.b));
  EXPECT_NE(at(2, last.y + last.h / 2), colour(kxPaletteRole_FieldBackground));
  kxOOP_release(table);
}

TEST_F(TablePaint, TheWheelIsCentredWithRedAtTheTopAndTheCursorMarkInTheMiddle) {
  auto* wheel = control<kxColorWheel>({0, 0, 200, 100});
  paint(wheel, 200, 100);
  ASSERT_EQ(kxImage_getWidth(wheel->image), 100);
  auto near = [](kxGLPixel p, int r, int g, int b) {
    return std::abs(p.r - r) < 8 && std::abs(p.g - g) < 8 && std::abs(p.b - b) < 8;
  };
  EXPECT_TRUE(near(at(50 + 50, 2), 255, 8, 8));
  EXPECT_TRUE(near(at(50 + 98, 50), 129, 8, 255));
  EXPECT_TRUE(near(at(50 + 50, 97), 8, 255, 255));
  EXPECT_EQ(at(50 + 1, 1), kxPx(0, 0, 0));  // outside the circle: transparent
  EXPECT_EQ(at(40, 50), kxPx(0, 0, 0));     // left of the image
  EXPECT_EQ(at(101, 51), kxPx(100, 100, 100));
  kxOOP_release(wheel);
}

TEST_F(TablePaint, ThePickerShowsItsWheelBesideTheBrightnessSliderAboveTheChannelRows) {
  auto* picker = control<kxColorPickerWidget>({0, 0, 260, 300});
  paint(picker, 260, 300);
  kxColorWheel* wheel = picker->wheel;
  kxPoint pos = kxWidget_getAbsolutePos(wheel);
  kxInt32 side = kxImage_getWidth(wheel->image);
  ASSERT_GE(side, 100);
  kxInt32 left = pos.x + kxWidget_getWidth(wheel) / 2 - side / 2,
          top = pos.y + kxWidget_getHeight(wheel) / 2 - side / 2;
  kxGLPixel red = at(left + side / 2, top + 2);
  EXPECT_GT(red.r, 240);
  EXPECT_LT(red.g, 30);
  // The brightness slider stands to the right of the wheel; the channel rows below it.
  EXPECT_GT(kxWidget_getAbsolutePos(picker->brightnessSlider).x, pos.x + kxWidget_getWidth(wheel) - 1);
  EXPECT_GT(kxWidget_getHeight(picker->brightnessSlider), kxWidget_getWidth(picker->brightnessSlider));
  for (kxSlider* slider : picker->sliders)
    EXPECT_GE(kxWidget_getAbsolutePos(slider).y, pos.y + kxWidget_getHeight(wheel));
  kxOOP_release(picker);
}

}  // namespace
