/*
 * Keeps a column-major array of cell pointers and turns it into column widths and row heights.
 * grow reallocates the array when a cell lands outside it, moving every cell to the same row and
 * column. linesOf reads each cell's size into its first row and column, sumOfLines adds the
 * spacings, and placeLines shares the room through kxLayoutShare so setRect can place each cell
 * across its spans. Sizes are read afresh on every query and placement, and each cell holds one
 * reference on its element.
 */
#include "kxGridLayout.h"

#include <vector>

#include "kxLayoutShare.h"
#include "kxWidget.h"
#include "kxWidgetElement.h"
#include "kxm.h"

KX_DEFINE_CLASS(kxGridLayout)

namespace {
using SizeOf = kxLayoutShare_SizeOf;

kxGridCell* cellAt(kxGridLayout* self, kxInt32 row, kxInt32 column) {
  // Only valid with the current rows: an index computed before a grow points at a different slot
  // afterwards.
  return self->cells[row + column * self->rows];
}

void releaseCell(kxGridCell* cell) {
  if (!cell) return;
  kxOOP_release(cell->element);
  kxm_free(cell);
}

// Makes (row, column) exist; every cell keeps its row and column. False, nothing changed, for a
// negative position or one past the size limit.
bool grow(kxGridLayout* self, kxInt32 row, kxInt32 column) {
  // The new dimensions are taken in 64 bits, so a row or column near the 32-bit limit cannot
  // overflow before the maxSlots check.
  if (row < 0 || column < 0) return false;
  kxInt64 rows = std::max<kxInt64>(self->rows, kxInt64(row) + 1);
  kxInt64 columns = std::max<kxInt64>(self->columns, kxInt64(column) + 1);
  // A position already inside the grid leaves the array as it is.
  if (rows == self->rows && columns == self->columns) return true;
  if (rows * columns > kxGridLayout_maxSlots) return false;
  // The array is zeroed, so every new slot starts empty.
  auto** cells = static_cast<kxGridCell**>(kxm_calloc(sizeof(kxGridCell*), kxInt32(rows * columns)));
  if (!cells) return false;
  for (kxInt32 c = 0; c < self->columns; ++c) {
    // Going from 2 rows to 3 moves cell (1,1) from slot 1 + 1×2 = 3 to slot 1 + 1×3 = 4.
    for (kxInt32 r = 0; r < self->rows; ++r) cells[r + c * rows] = cellAt(self, r, c);
  }
  // Only the old array is freed; its cells now live in the new one.
  kxm_free(self->cells);
  self->cells = cells;
  self->rows = kxInt32(rows);
  self->columns = kxInt32(columns);
  return true;
}

// The widths of the columns (or heights of the rows) for one kind of size.
std::vector<kxInt64> linesOf(kxGridLayout* self, SizeOf sizeOf, bool ofRows) {
  // A line with no cell keeps 0.
  std::vector<kxInt64> lines(ofRows ? self->rows : self->columns, 0);
  for (kxInt32 c = 0; c < self->columns; ++c) {
    for (kxInt32 r = 0; r < self->rows; ++r) {
      kxGridCell* cell = cellAt(self, r, c);
      if (!cell) continue;
      // A spanning cell counts in full on its first row and column only; the lines it reaches over
      // are not widened for it.
      kxSize size = sizeOf(cell->element);
      kxInt64& line = lines[ofRows ? r : c];
      line = std::max<kxInt64>(line, ofRows ? size.h : size.w);
    }
  }
  return lines;
}

kxInt64 sumOfLines(kxGridLayout* self, const std::vector<kxInt64>& lines) {
  kxInt64 total = 0;
  for (kxInt64 line : lines) total += line;
  // Three columns of 40, 50 and 60 with spacing 5 sum to 160.
  if (lines.size() >= 2) total += kxInt64(self->spacing) * kxInt64(lines.size() - 1);
  return total;
}

kxSize sizeWithMargins(kxGridLayout* self, SizeOf sizeOf) {
  kxInt64 margins = 2 * kxInt64(self->margin);
  // The width comes from the columns and the height from the rows.
  return {kxLayoutShare_saturate(sumOfLines(self, linesOf(self, sizeOf, false)) + margins),
          kxLayoutShare_saturate(sumOfLines(self, linesOf(self, sizeOf, true)) + margins)};
}

// Where each line starts and how long it is, from origin with avail pixels.
struct Lines {
  std::vector<kxInt64> start;
  std::vector<kxInt64> length;
};

Lines placeLines(kxGridLayout* self, bool ofRows, kxInt64 origin, kxInt64 avail) {
  // Each of the three reads asks every cell again, so one direction of a placement queries each
  // cell three times.
  std::vector<kxInt64> lo = linesOf(self, kxLayoutShare_minimumOf, ofRows);
  std::vector<kxInt64> pref = linesOf(self, kxLayoutShare_preferredOf, ofRows);
  std::vector<kxInt64> hi = linesOf(self, kxLayoutShare_maximumOf, ofRows);
  kxLayoutShare share = kxLayoutShare_choose(avail, sumOfLines(self, lo), sumOfLines(self, pref), sumOfLines(self, hi));
  Lines lines;
  kxInt64 position = origin;
  for (size_t i = 0; i < lo.size(); ++i) {
    kxInt64 length = kxLayoutShare_length(share, lo[i], pref[i], hi[i]);
    lines.start.push_back(position);
    lines.length.push_back(length);
    position += length + self->spacing;
  }
  return lines;
}

// The extent of a cell starting at line i spanning span lines (at most to the last line).
void extent(const Lines& lines, kxInt32 i, kxInt32 span, kxInt32* at, kxInt32* length) {
  kxInt32 last = std::min<kxInt64>(kxInt64(i) + std::max(span, 1) - 1, kxInt64(lines.start.size()) - 1);
  *at = kxLayoutShare_saturate(lines.start[i]);
  *length = kxLayoutShare_saturate(lines.start[last] + lines.length[last] - lines.start[i]);
}
}  // namespace

bool kxGridLayout::create(kxGridLayout* self) {
  if (!kxSuper<kxGridLayout>()->create(self)) return false;
  self->rows = 0;
  self->columns = 0;
  self->cells = nullptr;
  self->rect = {0, 0, 0, 0};
  return true;
}

void kxGridLayout::destroy(kxGridLayout* self) {
  // releaseCell skips null, so empty slots cost nothing here.
  for (kxInt32 i = 0; i < self->rows * self->columns; ++i) releaseCell(self->cells[i]);
  kxm_free(self->cells);
  self->cells = nullptr;
  self->rows = self->columns = 0;
  kxSuper<kxGridLayout>()->destroy(self);
}

kxSize kxGridLayout::getMinimumSize(kxGridLayout* self) { return sizeWithMargins(self, kxLayoutShare_minimumOf); }

kxSize kxGridLayout::getPreferredSize(kxGridLayout* self) { return sizeWithMargins(self, kxLayoutShare_preferredOf); }

kxSize kxGridLayout::getMaximumSize(kxGridLayout* self) { return sizeWithMargins(self, kxLayoutShare_maximumOf); }

void kxGridLayout::setRect(kxGridLayout* self, const kxRect* rect) {
  if (!rect) return;
  self->rect = *rect;
  kxInt64 margin = self->margin;
  // Columns and rows are shared independently, each from its own margin-reduced length.
  Lines columns = placeLines(self, false, rect->x + margin, rect->w - 2 * margin);
  Lines rows = placeLines(self, true, rect->y + margin, rect->h - 2 * margin);
  for (kxInt32 r = 0; r < self->rows; ++r) {
    for (kxInt32 c = 0; c < self->columns; ++c) {
      kxGridCell* cell = cellAt(self, r, c);
      if (!cell) continue;
      // The cell's rect is kept in the cell and then handed to its element.
      extent(columns, c, cell->columnSpan, &cell->rect.x, &cell->rect.w);
      extent(rows, r, cell->rowSpan, &cell->rect.y, &cell->rect.h);
      kxLayoutElement_setRect(cell->element, &cell->rect);
    }
  }
}

kxRect kxGridLayout::getRect(kxGridLayout* self) { return self->rect; }

void kxGridLayout::addElement(kxGridLayout*, kxLayoutElement*) {}

void kxGridLayout::addElementAt(kxGridLayout*, kxLayoutElement*, kxInt32) {}

kxLayoutElement* kxGridLayout::getElementAt(kxGridLayout* self, kxInt32 index) {
  // The index is a raw column-major slot; an index outside the grid or an empty slot gives null.
  if (index < 0 || index >= self->rows * self->columns || !self->cells[index]) return nullptr;
  return self->cells[index]->element;
}

kxLayoutElement* kxGridLayout::removeElementAt(kxGridLayout* self, kxInt32 index) {
  // Goes through the dispatch, so the range and empty-slot checks above apply.
  kxLayoutElement* element = kxLayout_getElementAt(self, index);
  if (!element) return nullptr;
  // Only the cell is freed; the element's reference passes to the caller without a release.
  kxm_free(self->cells[index]);
  self->cells[index] = nullptr;
  return element;
}

kxInt32 kxGridLayout::getCount(kxGridLayout* self) { return self->rows * self->columns; }

bool kxGridLayout::addCellWidget(kxGridLayout* self, kxWidget* widget, kxInt32 row, kxInt32 column, kxInt32 rowSpan,
                                 kxInt32 columnSpan) {
  // The grid grows before the widget is wrapped, so a refused position fails before any wrapper
  // exists. The grow inside addCellElement then finds the cell already inside.
  if (!widget || !grow(self, row, column)) return false;
  kxWidgetElement* element = kxLayout_wrapWidget(self, widget);
  if (!element) return false;
  // On failure, addCellElement has already released the wrapper.
  if (!kxGridLayout_addCellElement(self, element, row, column, rowSpan, columnSpan)) return false;
  kxLayout_update(self);
  return true;
}

bool kxGridLayout::addCellElement(kxGridLayout* self, kxLayoutElement* element, kxInt32 row, kxInt32 column,
                                  kxInt32 rowSpan, kxInt32 columnSpan) {
  // Refusing self keeps a grid from containing itself.
  if (!element || element == self) return false;
  // A cell is allocated only after a successful grow; either failure releases the element.
  auto* cell = grow(self, row, column) ? static_cast<kxGridCell*>(kxm_alloc(sizeof(kxGridCell))) : nullptr;
  if (!cell) {
    kxOOP_release(element);
    return false;
  }
  *cell = {element, {0, 0, 0, 0}, rowSpan, columnSpan};
  // The slot is taken after grow, since grow may have changed rows.
  kxGridCell*& slot = self->cells[row + column * self->rows];
  if (slot && slot->element == element) {
    kxm_free(slot);  // the same element again: only the spans change
    slot = nullptr;
  }
  // An empty slot, or one just cleared for the same element, releases nothing; otherwise the
  // previous element is released.
  releaseCell(slot);
  slot = cell;
  kxLayout_reparentLayouts(self);
  return true;
}

kxLayoutElement* kxGridLayout::getCellElement(kxGridLayout* self, kxInt32 row, kxInt32 column) {
  // Bounds are checked here because cellAt checks none.
  if (row < 0 || column < 0 || row >= self->rows || column >= self->columns) return nullptr;
  kxGridCell* cell = cellAt(self, row, column);
  return cell ? cell->element : nullptr;
}
