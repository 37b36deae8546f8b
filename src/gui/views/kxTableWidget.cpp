// The table's data: its rows of cells, their content, the titles and the range selection. Geometry,
// painting and input are in kxTableWidgetView.cpp, property cells in kxTableWidgetProperty.cpp.
#include "kxTableWidget.h"

#include <algorithm>

#include "kxBaseModel.h"
#include "kxControls.h"
#include "kxEvent.h"
#include "kxHeader.h"
#include "kxHeaderData.h"
#include "kxPainter.h"
#include "kxString.h"
#include "kxStringArray.h"
#include "kxTableWidgetCell.h"
#include "kxTableWidgetElement.h"
#include "kxTypedArrays.h"

KX_DEFINE_CLASS(kxTableWidget)

namespace {

// The kxArray holding the row's cell records. Callers pass an index below numRows, and removeRowAt
// also returns when this yields null.
kxArray* rowAt(kxTableWidget* self, kxInt32 row) { return static_cast<kxArray*>(kxArray_getAt(self->rows, row)); }

// The bounds are numRows and numCols, which the helpers below change only together with the arrays
// they count, so an index that passes has a cell record behind it.
bool validRow(kxTableWidget* self, kxInt32 row) { return row >= 0 && row < self->numRows; }
bool validColumn(kxTableWidget* self, kxInt32 column) { return column >= 0 && column < self->numCols; }

// Multiplied in 64 bits so large counts cannot overflow. With the limit 1 << 22, 2048 rows by 2048
// columns pass and 2049 by 2048 is refused.
bool withinLimit(kxInt64 rows, kxInt64 columns) { return rows * columns <= kxTableWidget_maxCells; }

// The start of the row's contiguous cell block. Inserting into or resizing the row can move it, so
// it is taken afresh after such changes.
kxTableWidgetCell* cellsOf(kxArray* row) { return static_cast<kxTableWidgetCell*>(row->data); }

void unhover(kxTableWidget* self) { self->hoveredRow = self->hoveredColumn = -1; }

// The hovered cell keeps its record's content: it moves along when a row or column goes in
// before it.
void shiftHover(kxInt32* hovered, kxInt32 index) {
  // An insert at 3 moves a hover on row 3 to 4 and leaves one on row 2. A hover of -1 stays -1,
  // since every caller passes an index of 0 or more.
  if (*hovered >= index) ++*hovered;
}

// A row holding its cells by value: a fresh cell is all zero, so a grown row needs no more.
kxArray* newRow() {
  kxArray* row = kxArray_ctor(nullptr, true);
  if (row) kxArray_describe(row, nullptr, sizeof(kxTableWidgetCell), false, nullptr);
  return row;
}

// Inserts a fresh cell at index of the row (past the end appends); false when memory runs out.
bool insertCell(kxArray* row, kxInt32 index) {
  const kxTableWidgetCell fresh{};
  kxInt32 before = kxContainer_getSize(row);
  kxArray_insertAt(row, index, &fresh);
  return kxContainer_getSize(row) != before;
}

// Releases the cells of the row from index on, clearing the hover when it is among them, and
// shortens the row to index.
void dropCellsFrom(kxTableWidget* self, kxArray* row, kxInt32 rowIndex, kxInt32 index) {
  kxTableWidgetCell* cells = cellsOf(row);
  // Released back to front while the records still lie in the block, so the resize below only
  // drops slots that are already released.
  for (kxInt32 i = kxContainer_getSize(row) - 1; i >= index; --i) kxTableWidgetCell_release(&cells[i]);
  if (self->hoveredRow == rowIndex && self->hoveredColumn >= index) unhover(self);
  kxArray_resize(row, index);
}

void removeCell(kxTableWidget* self, kxArray* row, kxInt32 rowIndex, kxInt32 index) {
  kxTableWidgetCell* cell = static_cast<kxTableWidgetCell*>(kxArray_getAt(row, index));
  if (!cell) return;
  // Only an exact hit clears the hover; deleteRow and deleteCol unhover in every case afterwards.
  if (self->hoveredRow == rowIndex && self->hoveredColumn == index) unhover(self);
  kxTableWidgetCell_release(cell);
  kxArray_removeAt(row, index);
}

void freeRow(kxTableWidget* self, kxArray* row, kxInt32 rowIndex) {
  dropCellsFrom(self, row, rowIndex, 0);
  kxOOP_release(row);
}

// Appends count fresh cells to the row in one step; false, row unchanged, when memory runs out.
bool appendCells(kxArray* row, kxInt32 count) {
  // Example: a row of 3 cells with count 2 is resized to 5. A count of 0 or less succeeds without
  // touching the row.
  return count <= 0 || kxArray_resize(row, kxContainer_getSize(row) + count);
}

// A row of count fresh cells inserted at index of the table (past the end appends); false, table
// unchanged, when memory runs out.
bool insertRowAt(kxTableWidget* self, kxInt32 index, kxInt32 count) {
  kxArray* row = newRow();
  if (!row) return false;
  kxInt32 before = kxContainer_getSize(self->rows);
  if (appendCells(row, count)) kxArray_insertAt(self->rows, index, row);
  // An unchanged size covers both failures: the cells were not appended (so insertAt never ran) or
  // the row was not inserted. The new row is then released and the table is left as it was.
  if (kxContainer_getSize(self->rows) == before) {
    kxOOP_release(row);
    return false;
  }
  shiftHover(&self->hoveredRow, index);
  ++self->numRows;
  return true;
}

// count columns of fresh cells at the end of every row; false, table unchanged, when memory runs
// out.
bool appendColumns(kxTableWidget* self, kxInt32 count) {
  for (kxInt32 r = 0; r < self->numRows; ++r) {
    if (appendCells(rowAt(self, r), count)) continue;
    // Rows 0 to r-1 have already grown, and numCols still holds the old count, so they are cut
    // back to it. Example: 2 columns, count 3 and a failure at row 4 cut rows 0 to 3 from 5 cells
    // back to 2.
    for (kxInt32 back = 0; back < r; ++back) kxArray_resize(rowAt(self, back), self->numCols);
    return false;
  }
  self->numCols += count;
  return true;
}

void removeRowAt(kxTableWidget* self, kxInt32 index) {
  kxArray* row = rowAt(self, index);
  if (!row) return;
  // The row leaves rows before its cells are released, so rows never holds a released row.
  kxArray_removeAt(self->rows, index);
  freeRow(self, row, index);
  --self->numRows;
}

// A fresh cell at index of every row; a row that cannot take it gives the column back everywhere.
bool insertColumnAt(kxTableWidget* self, kxInt32 index) {
  // Past the end appends: with 3 columns, index 7 gives at = 3, the same slot in every row.
  kxInt32 at = std::min(index, self->numCols);
  for (kxInt32 r = 0; r < self->numRows; ++r) {
    if (insertCell(rowAt(self, r), at)) continue;
    for (kxInt32 back = 0; back < r; ++back) kxArray_removeAt(rowAt(self, back), at);
    return false;
  }
  shiftHover(&self->hoveredColumn, at);
  ++self->numCols;
  return true;
}

void removeColumnAt(kxTableWidget* self, kxInt32 index) {
  for (kxInt32 r = 0; r < self->numRows; ++r) removeCell(self, rowAt(self, r), r, index);
  --self->numCols;
}

// A table without columns gets its first column (in rows left empty by deleting columns too)
// before a row is added.
void ensureColumn(kxTableWidget* self) {
  // The result is not checked. When the insert fails, numCols stays 0 and the new rows are made
  // without cells.
  if (self->numCols == 0) insertColumnAt(self, 0);
}

// After a change of structure: property cells learn where they stand, the headers follow the
// counts, the cells are laid out again and the scroll bars follow the content.
void followUp(kxTableWidget* self) {
  // The headers take the new counts before kxTableWidget_layout, which reads the cell geometry
  // from their section sizes. The content size is updated last.
  kxTableWidget_renumberPropertyCells(self);
  kxHeader_setNumSection(self->vHeader, self->numRows);
  kxHeader_setNumSection(self->hHeader, self->numCols);
  kxTableWidget_layout(self);
  kxBaseScrollable_updateContent(self);
}

// Emits nothing; the arguments of the embedded widget's event signals are not needed.
void dropSelection(kxTableWidget* self, kxEvent*) { kxTableWidget_clearSelection(self); }

void setTitles(kxHeader* header, kxInt32 count, kxStringArray* titles) {
  // Example: 5 sections with 3 titles set sections 0 to 2 and leave 3 and 4 as they were; 8 titles
  // set only 5; null titles set none.
  kxInt32 n = titles ? std::min(count, kxContainer_getSize(titles)) : 0;
  for (kxInt32 i = 0; i < n; ++i) kxHeader_setSectionTitle(header, static_cast<kxString*>(kxArray_getAt(titles, i)), i);
}

void getTitles(kxHeader* header, kxStringArray* out) {
  if (!out) return;
  kxInt32 n = kxHeader_getNumSection(header);
  for (kxInt32 i = 0; i < n; ++i) kxArray_pushBack(out, kxHeader_getSectionTitle(header, i));
}

bool selectedSections(kxHeader* header, kxIntArray* out) {
  if (!out) return false;
  kxInt32 n = kxHeader_getNumSection(header);
  for (kxInt32 i = 0; i < n; ++i) {
    if (kxHeader_getSectionData(header, i)->selected) kxArray_pushBack(out, &i);
  }
  // True when out holds anything afterwards, including entries it already held before the call.
  return kxContainer_getSize(out) > 0;
}

kxHeader* newHeader(kxTableWidget* self, kxWidget* after, kxInt32 orientation) {
  kxHeader* header = kxHeader_ctor(nullptr, true);
  if (!header) return nullptr;
  kxWidget_setOrientation(header, orientation);
  kxHeader_setSelectable(header, true);
  kxTree_addChild(self, header);
  // Added as a child, then moved right after the given widget in the child order: the column
  // header follows the viewport, and the row header follows the column header.
  kxTree_insertChildNext(self, header, after);
  KX_CONNECT(header, "sigSizeChanged", self, updateViewPort);
  return header;
}

}  // namespace

kxTableWidgetCell* kxTableWidget_getCell(kxTableWidget* table, kxInt32 row, kxInt32 column) {
  if (!table || !validRow(table, row) || !validColumn(table, column)) return nullptr;
  return &cellsOf(rowAt(table, row))[column];
}

bool kxTableWidget::create(kxTableWidget* self) {
  unhover(self);
  self->numRows = self->numCols = 0;
  self->refitting = self->viewPortDue = 0;
  if (!kxFields_create(self)) return false;
  KX_CONNECT(self, "viewPortSizeChanged", self, updateViewPort);
  KX_CONNECT(self, "scrollView", self, scrollView);
  KX_CONNECT(self->viewPort, "painted", self, paintViewPort);
  self->hHeader = newHeader(self, self->viewPort, kxOrientation_Horizontal);
  // The row header is made only once the column header exists, because it is placed after it; if
  // either is missing, create fails.
  self->vHeader = self->hHeader ? newHeader(self, self->hHeader, kxOrientation_Vertical) : nullptr;
  if (!self->hHeader || !self->vHeader) return false;
  KX_CONNECT(self->hHeader, "sigSectionSizeChanged", self, slotSectionWSizeChanged);
  KX_CONNECT(self->hHeader, "sigSectionClicked", self, slotHSectionClicked);
  KX_CONNECT(self->vHeader, "sigSectionSizeChanged", self, slotSectionHSizeChanged);
  KX_CONNECT(self->vHeader, "sigSectionClicked", self, slotVSectionClicked);
  self->scrollX = self->scrollY = 0;
  self->vLineStep = 1;
  kxWidget_setFocusable(self, true);
  kxTableWidgetSelect_set(&self->selection, -1, -1, -1, -1);
  return true;
}

void kxTableWidget::destroy(kxTableWidget* self) {
  // clear walks rows and resets both headers, so it runs only when create got that far. After a
  // failed create, only the fields are destroyed.
  if (self->rows && self->hHeader && self->vHeader) kxTableWidget_clear(self);
  kxFields_destroy(self);
}

void kxTableWidget::setNumRows(kxTableWidget* self, kxInt32 count) {
  // max(numCols, 1) counts the column that ensureColumn may add: with no columns, a count of 5 is
  // checked as 5 by 1.
  if (count < 0 || !withinLimit(count, std::max(self->numCols, 1))) return;
  // An unchanged non-zero count only refreshes the content size. A count of 0 on an empty table
  // still goes through followUp.
  if (count == self->numRows && count != 0) {
    kxBaseScrollable_updateContent(self);
    return;
  }
  while (self->numRows > count) removeRowAt(self, self->numRows - 1);
  // Example: an empty table set to 5 rows first gets column 0, which only makes numCols 1 since
  // there are no rows yet, then 5 rows of 1 cell each.
  if (self->numRows < count) ensureColumn(self);
  // Stops at the first row that cannot be made, keeping the rows made before it; followUp runs
  // either way.
  while (self->numRows < count && insertRowAt(self, self->numRows, self->numCols)) {
  }
  followUp(self);
}

void kxTableWidget::setNumCols(kxTableWidget* self, kxInt32 count) {
  // There is no max here: with 0 rows, any count up to the limit passes, and only numCols changes.
  if (count < 0 || !withinLimit(self->numRows, count)) return;
  if (count == self->numCols && count != 0) {
    kxBaseScrollable_updateContent(self);
    return;
  }
  while (self->numCols > count) removeColumnAt(self, self->numCols - 1);
  if (self->numCols < count) appendColumns(self, count - self->numCols);
  followUp(self);
}

void kxTableWidget::setCellElement(kxTableWidget* self, kxTableWidgetElement* element, kxInt32 row, kxInt32 column) {
  kxTableWidgetCell* cell = kxTableWidget_getCell(self, row, column);
  if (!cell || !element || element == cell->element) return;
  // The element records where it stands. Its reference is taken before the cell's previous element
  // is released.
  element->row = row;
  element->column = column;
  kxBaseClass_ref(element);
  kxOOP_release(cell->element);
  cell->element = element;
  kxTableWidgetCell_clearWidget(cell);
  kxTableWidgetCell_clearProperty(cell);
}

kxTableWidgetElement* kxTableWidget::getCellElement(kxTableWidget* self, kxInt32 row, kxInt32 column) {
  kxTableWidgetCell* cell = kxTableWidget_getCell(self, row, column);
  return cell ? cell->element : nullptr;
}

void kxTableWidget::setCellWidget(kxTableWidget* self, kxWidget* widget, kxInt32 row, kxInt32 column) {
  kxTableWidgetCell* cell = kxTableWidget_getCell(self, row, column);
  // Handing in the same widget again changes nothing; a null widget goes on to clear the slot.
  if (!cell || (widget && widget == kxTableWidgetCell_widget(cell))) return;
  kxTableWidgetCell_clearWidget(cell);
  // The extra record is asked for only when there is a widget to store. When none comes back, the
  // cell is left without a widget, since the old one is already cleared.
  kxTableWidgetCellExtra* extra = widget ? kxTableWidgetCell_extra(cell) : nullptr;
  if (!extra) return;
  kxBaseClass_ref(widget);
  extra->widget = widget;
  kxTree_addChild(self->viewPort, widget);
  for (const char* signal : {"focusIn", "mousePressed", "mouseDoublePressed", "activate"}) {
    kxSigSlot_connect(widget, signal, self, "clearSelection", &dropSelection);
  }
  kxTableWidget_layoutCellWidgets(self);
  kxControls_setProperty<kxIntPropertyType>(widget, "tbw_cellrow", "kxInt", &row);
  kxControls_setProperty<kxIntPropertyType>(widget, "tbw_cellcol", "kxInt", &column);
}

kxWidget* kxTableWidget::getCellWidget(kxTableWidget* self, kxInt32 row, kxInt32 column) {
  kxTableWidgetCell* cell = kxTableWidget_getCell(self, row, column);
  return cell ? kxTableWidgetCell_widget(cell) : nullptr;
}

kxInt32 kxTableWidget::getNumRows(kxTableWidget* self) { return self->numRows; }

kxInt32 kxTableWidget::getNumCols(kxTableWidget* self) { return self->numCols; }

void kxTableWidget::insertRow(kxTableWidget* self, kxInt32 index) {
  // numRows + 1 is computed in 64 bits, and the column count is taken as at least 1 for the column
  // ensureColumn may add.
  if (index < 0 || !withinLimit(self->numRows + kxInt64(1), std::max(self->numCols, 1))) return;
  ensureColumn(self);
  // An index past the end appends: with 3 rows, index 10 inserts at 3. A failed insert still gets
  // followUp.
  insertRowAt(self, std::min(index, self->numRows), self->numCols);
  followUp(self);
}

void kxTableWidget::insertCol(kxTableWidget* self, kxInt32 index) {
  if (index < 0 || !withinLimit(self->numRows, self->numCols + kxInt64(1))) return;
  insertColumnAt(self, index);
  followUp(self);
}

void kxTableWidget::deleteRow(kxTableWidget* self, kxInt32 index) {
  if (validRow(self, index)) removeRowAt(self, index);
  // The hover is dropped even for a bad index, because shiftHover only follows insertions, so a
  // kept hover could name a cell that has moved.
  unhover(self);
  followUp(self);
}

void kxTableWidget::deleteCol(kxTableWidget* self, kxInt32 index) {
  if (validColumn(self, index)) removeColumnAt(self, index);
  unhover(self);
  followUp(self);
}

void kxTableWidget::clear(kxTableWidget* self) {
  while (self->numRows > 0) removeRowAt(self, self->numRows - 1);
  // No rows remain to hold cells, so the column count is zeroed directly. No layout runs; only the
  // headers, the content size and the selection are reset.
  self->numCols = 0;
  unhover(self);
  kxHeader_setNumSection(self->vHeader, 0);
  kxHeader_setNumSection(self->hHeader, 0);
  kxBaseScrollable_updateContent(self);
  kxTableWidget_clearSelection(self);
}

void kxTableWidget::setRowSize(kxTableWidget* self, kxInt32 row, kxInt32 size) {
  // kxHeader_setSectionSize takes the size before the index, and the index is not checked against
  // numRows here.
  kxHeader_setSectionSize(self->vHeader, size, row);
}

kxInt32 kxTableWidget::getRowSize(kxTableWidget* self, kxInt32 row) {
  return kxHeader_getSectionSize(self->vHeader, row);
}

void kxTableWidget::setColSize(kxTableWidget* self, kxInt32 column, kxInt32 size) {
  kxHeader_setSectionSize(self->hHeader, size, column);
}

kxInt32 kxTableWidget::getColSize(kxTableWidget* self, kxInt32 column) {
  return kxHeader_getSectionSize(self->hHeader, column);
}

void kxTableWidget::setColumnTitle(kxTableWidget* self, kxInt32 column, kxString* title) {
  if (validColumn(self, column)) kxHeader_setSectionTitle(self->hHeader, title, column);
}

kxString* kxTableWidget::getColumnTitle(kxTableWidget* self, kxInt32 column) {
  return validColumn(self, column) ? kxHeader_getSectionTitle(self->hHeader, column) : nullptr;
}

void kxTableWidget::setRowTitle(kxTableWidget* self, kxInt32 row, kxString* title) {
  if (validRow(self, row)) kxHeader_setSectionTitle(self->vHeader, title, row);
}

kxString* kxTableWidget::getRowTitle(kxTableWidget* self, kxInt32 row) {
  return validRow(self, row) ? kxHeader_getSectionTitle(self->vHeader, row) : nullptr;
}

void kxTableWidget::setRowTitles(kxTableWidget* self, kxStringArray* titles) {
  setTitles(self->vHeader, self->numRows, titles);
}

void kxTableWidget::setColumnTitles(kxTableWidget* self, kxStringArray* titles) {
  setTitles(self->hHeader, self->numCols, titles);
}

void kxTableWidget::getRowTitles(kxTableWidget* self, kxStringArray* out) { getTitles(self->vHeader, out); }

void kxTableWidget::getColumnTitles(kxTableWidget* self, kxStringArray* out) { getTitles(self->hHeader, out); }

void kxTableWidget::slotHSectionClicked(kxTableWidget* self, kxInt32 column) {
  kxTableWidgetSelect range;
  // With no rows, the range ends at row -1, so setSelectionRange selects nothing and emits
  // nothing.
  kxTableWidgetSelect_set(&range, column, 0, column, self->numRows - 1);
  kxTableWidget_setSelectionRange(self, &range);
  kxHeader_clearSelection(self->vHeader);
}

void kxTableWidget::slotVSectionClicked(kxTableWidget* self, kxInt32 row) {
  kxTableWidgetSelect range;
  kxTableWidgetSelect_set(&range, 0, row, self->numCols - 1, row);
  kxTableWidget_setSelectionRange(self, &range);
  kxHeader_clearSelection(self->hHeader);
}

bool kxTableWidget::getSelectionRange(kxTableWidget* self, kxTableWidgetSelect* out) {
  if (!out || !kxTableWidgetSelect_isSet(self->selection)) return false;
  *out = self->selection;
  return true;
}

void kxTableWidget::setSelectionRange(kxTableWidget* self, const kxTableWidgetSelect* range) {
  kxTableWidget_clearSelection(self);
  if (!range) return;
  // The corners are normalized first: columns 4 and 1 give c1 = 1 and c2 = 4.
  kxInt32 c1 = std::min(range->column1, range->column2), c2 = std::max(range->column1, range->column2);
  kxInt32 r1 = std::min(range->row1, range->row2), r2 = std::max(range->row1, range->row2);
  // Only -1 means unset. A lower value such as -3 passes here and is clamped to 0 below.
  if (c1 == -1 || r1 == -1 || c2 == -1 || r2 == -1) return;
  // Only the part of the range inside the table: the rest has no cells to mark.
  c1 = std::max(c1, 0);
  r1 = std::max(r1, 0);
  c2 = std::min(c2, self->numCols - 1);
  r2 = std::min(r2, self->numRows - 1);
  // any stays false when the clamped range is empty. For example, columns 5 to 6 in a 3-column
  // table give c1 = 5 and c2 = 2.
  bool any = false;
  for (kxInt32 r = r1; r <= r2; ++r) {
    for (kxInt32 c = c1; c <= c2; ++c) {
      kxTableWidgetCell_setSelected(kxTableWidget_getCell(self, r, c), true);
      any = true;
    }
  }
  if (!any) return;
  // The range is stored as given, neither normalized nor clamped, and getSelectionRange returns it
  // that way.
  self->selection = *range;
  kxSigSlot_emit<"sigSelectionChanged">(self);
}

void kxTableWidget::clearSelection(kxTableWidget* self) {
  for (kxInt32 r = 0; r < self->numRows; ++r) {
    kxTableWidgetCell* cells = cellsOf(rowAt(self, r));
    for (kxInt32 c = 0; c < self->numCols; ++c) {
      if (cells[c].extra) kxTableWidgetCell_setSelected(&cells[c], false);
    }
  }
  kxTableWidgetSelect_set(&self->selection, -1, -1, -1, -1);
}

void kxTableWidget::setCellTooltip(kxTableWidget* self, kxString* text, kxInt32 row, kxInt32 column) {
  kxTableWidgetCell* cell = kxTableWidget_getCell(self, row, column);
  if (!cell) return;
  // The tooltip record is asked for only when there is a text. A null text keeps the stored
  // tooltip, while the widget gets null.
  if (kxString* tip = text ? kxTableWidgetCell_tooltip(cell) : nullptr) kxBaseClass_assign(tip, text);
  if (kxWidget* widget = kxTableWidgetCell_widget(cell))
    kxWidget_setToolTip(widget, text ? kxString_get(text) : nullptr);
}

kxString* kxTableWidget::getCellTooltip(kxTableWidget* self, kxInt32 row, kxInt32 column) {
  kxTableWidgetCell* cell = kxTableWidget_getCell(self, row, column);
  return cell ? kxTableWidgetCell_tooltip(cell) : nullptr;
}

bool kxTableWidget::getSelectedRows(kxTableWidget* self, kxIntArray* out) {
  // Read from the row header's section selection, not from the cells' flags or the stored range.
  return selectedSections(self->vHeader, out);
}

bool kxTableWidget::getSelectedCols(kxTableWidget* self, kxIntArray* out) {
  return selectedSections(self->hHeader, out);
}
