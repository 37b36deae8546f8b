// The table's geometry, painting, mouse input and fitting of rows and columns to their content.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "kxControls.h"
#include "kxEvent.h"
#include "kxHeader.h"
#include "kxMouseEvent.h"
#include "kxPainter.h"
#include "kxPalette.h"
#include "kxScrollBar.h"
#include "kxTableWidget.h"
#include "kxTableWidgetCell.h"
#include "kxTableWidgetElement.h"
#include "kxTypedArrays.h"

namespace {

bool intersects(const kxRect& a, const kxRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The row's cell records, which lie by value in its block.
kxTableWidgetCell* rowCells(kxTableWidget* self, kxInt32 row) {
  return static_cast<kxTableWidgetCell*>(static_cast<kxArray*>(kxArray_getAt(self->rows, row))->data);
}

// Calls visit(cell, row, column) for every cell, row by row from the left.
template <class F>
void forCells(kxTableWidget* self, F&& visit) {
  for (kxInt32 r = 0; r < self->numRows; ++r) {
    kxTableWidgetCell* cells = rowCells(self, r);
    for (kxInt32 c = 0; c < self->numCols; ++c) visit(&cells[c], r, c);
  }
}

// The laid-out edges of one axis: section i spans [at[i], at[i + 1]).
struct kxTableWidgetEdges {
  const kxInt32* at = nullptr;
  kxInt32 count = 0;
};

kxTableWidgetEdges edgesOf(kxIntArray* edges) {
  if (!edges) return {};
  return {static_cast<const kxInt32*>(edges->data), kxContainer_getSize(edges)};
}

// The box of the cell at (row, column), from the edges on both sides of it.
kxRect boxOf(const kxTableWidgetEdges& rows, const kxTableWidgetEdges& columns, kxInt32 row, kxInt32 column) {
  return {columns.at[column], rows.at[row], columns.at[column + 1] - columns.at[column],
          rows.at[row + 1] - rows.at[row]};
}

// Fills the edges with the running sums of the header's first count section sizes; false when
// memory runs out.
bool fillEdges(kxIntArray** edges, kxHeader* header, kxInt32 count) {
  if (!*edges) *edges = kxIntArray_ctor(nullptr, true);
  if (!*edges || !kxArray_resize(*edges, count + 1)) return false;
  auto* at = static_cast<kxInt32*>((*edges)->data);
  at[0] = 0;
  for (kxInt32 i = 0; i < count; ++i) at[i + 1] = at[i] + kxHeader_getSectionSize(header, i);
  return true;
}

std::vector<kxInt32> sectionSizes(kxHeader* header) {
  std::vector<kxInt32> sizes(static_cast<std::size_t>(kxHeader_getNumSection(header)));
  for (std::size_t i = 0; i < sizes.size(); ++i) sizes[i] = kxHeader_getSectionSize(header, static_cast<kxInt32>(i));
  return sizes;
}

kxInt64 sectionSum(kxHeader* header) {
  kxInt64 sum = 0;
  for (kxInt32 size : sectionSizes(header)) sum += size;
  return sum;
}

kxInt32 clampToInt(kxInt64 v) { return static_cast<kxInt32>(std::clamp<kxInt64>(v, INT32_MIN, INT32_MAX)); }

void placeWidget(kxTableWidget* self, kxWidget* widget, const kxRect& cell, kxInt32 xo, kxInt32 yo) {
  kxRect r{cell.x + xo - self->scrollX, cell.y + yo - self->scrollY, cell.w - 1, cell.h - 1};
  kxWidget_setRect(widget, &r);
}

// A header's preferred size, or 0 x 0 while it is hidden.
kxSize shownSize(kxHeader* header) {
  return kxWidget_isVisible(header) ? kxWidget_getPreferredSize(header) : kxSize{0, 0};
}

// The first index in [lo, hi) where before(index) turns false; before holds on a prefix only.
template <class P>
kxInt32 firstNot(kxInt32 lo, kxInt32 hi, P&& before) {
  while (lo < hi) {
    kxInt32 mid = lo + (hi - lo) / 2;
    if (before(mid)) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo;
}

// The sections of one axis whose span, moved back by the scroll offset, meets [low, high):
// [first, end). The layout stacks the sections in order, so each bound is found by bisection.
void visibleSections(const kxTableWidgetEdges& edges, kxInt32 count, kxInt32 scroll, kxInt32 low, kxInt32 high,
                     kxInt32* first, kxInt32* end) {
  kxInt32 n = std::min(count, edges.count - 1);
  *first = firstNot(0, n, [&](kxInt32 i) { return edges.at[i + 1] - scroll <= low; });
  *end = firstNot(*first, n, [&](kxInt32 i) { return edges.at[i] - scroll < high; });
}

// The cells whose box moved by the scroll meets V: rows [row1, row2) by columns [column1,
// column2).
struct kxTableWidgetSpan {
  kxInt32 row1, row2, column1, column2;
};

kxTableWidgetSpan visibleSpan(kxTableWidget* self, const kxRect& v) {
  kxTableWidgetSpan span{0, 0, 0, 0};
  if (self->numRows <= 0 || self->numCols <= 0) return span;
  visibleSections(edgesOf(self->rowEdges), self->numRows, self->scrollY, v.y, v.y + v.h, &span.row1, &span.row2);
  if (span.row1 == span.row2) return span;
  visibleSections(edgesOf(self->columnEdges), self->numCols, self->scrollX, v.x, v.x + v.w, &span.column1,
                  &span.column2);
  return span;
}

// Embedded widgets are children of the viewport: only then is any cell widget to show or hide.
void showCellWidgets(kxTableWidget* self, const kxRect& v) {
  if (kxTree_getChildCount(self->viewPort) == 0) return;
  forCells(self, [&](kxTableWidgetCell* cell, kxInt32 r, kxInt32 c) {
    kxWidget* widget = kxTableWidgetCell_widget(cell);
    if (!widget) return;
    kxRect box = kxTableWidget_getCellRect(self, r, c);
    kxRect moved{box.x - self->scrollX, box.y - self->scrollY, box.w, box.h};
    kxWidget_setVisible(widget, intersects(moved, v));
  });
}

// Pushes the cell's clip, which moves the origin to its corner and reaches the right edge of V.
void pushCellClip(kxTableWidget* self, kxPainter* painter, const kxRect& r, kxInt32 width) {
  kxRect clip{r.x - self->scrollX, r.y - self->scrollY, std::abs(self->scrollX) + width, r.h + 1};
  kxPainter_pushClipRect(painter, &clip);
}

// The grid of the visible cells, drawn as whole lines in one colour rather than an outline per
// cell: each line runs one pixel past the last boundary so that the far corner is drawn as the
// cells' outlines draw it. Selected cells are outlined over it afterwards.
void paintGrid(kxTableWidget* self, kxPainter* painter, const kxTableWidgetSpan& span, const kxByteColor* colour) {
  if (span.row1 == span.row2 || span.column1 == span.column2) return;
  kxTableWidgetEdges rows = edgesOf(self->rowEdges), columns = edgesOf(self->columnEdges);
  kxInt32 left = columns.at[span.column1] - self->scrollX, right = columns.at[span.column2] - self->scrollX;
  kxInt32 upper = rows.at[span.row1] - self->scrollY, lower = rows.at[span.row2] - self->scrollY;
  kxPainter_setColor(painter, colour);
  for (kxInt32 r = span.row1; r < span.row2; ++r) {
    kxInt32 y = rows.at[r] - self->scrollY;
    kxPainter_drawLine(painter, left, y, right + 1, y);
  }
  kxPainter_drawLine(painter, left, lower, right + 1, lower);
  for (kxInt32 c = span.column1; c < span.column2; ++c) {
    kxInt32 x = columns.at[c] - self->scrollX;
    kxPainter_drawLine(painter, x, upper, x, lower + 1);
  }
  kxPainter_drawLine(painter, right, upper, right, lower + 1);
}

// The element inside the cell's grid lines, under the clip (1, 1, w - 2, h - 2) from its corner.
void paintCell(kxTableWidget* self, kxPainter* painter, const kxTableWidgetCell* cell, const kxRect& r, kxInt32 width) {
  if (!cell->element) return;
  pushCellClip(self, painter, r, width);
  kxRect inner{1, 1, r.w - 2, r.h - 2};
  kxPainter_pushClipRect(painter, &inner);
  kxTableWidgetElement_paint(cell->element, painter, kxTableWidgetCell_isSelected(cell), &inner);
  kxPainter_popClipRect(painter);
  kxPainter_popClipRect(painter);
}

void outlineCell(kxTableWidget* self, kxPainter* painter, const kxRect& r, kxInt32 width,
                 const kxByteColor* outlineColour) {
  pushCellClip(self, painter, r, width);
  kxRect grid{0, 0, r.w, r.h};
  kxPainter_setColor(painter, outlineColour);
  kxPainter_drawRect(painter, &grid);
  kxPainter_popClipRect(painter);
}

void hover(kxTableWidget* self, kxMouseEvent* event) {
  kxInt32 row = -1, column = -1;
  if (!kxTableWidget_getTableElementAt(self, event->x, event->y, &row, &column)) return;
  if (row == self->hoveredRow && column == self->hoveredColumn) return;
  self->hoveredRow = row;
  self->hoveredColumn = column;
  kxWidget_rescheduleTooltip(self);
}

// The cell under (x, y) becomes the hovered one, or none.
void enter(kxTableWidget* self, kxMouseEvent* event) {
  kxInt32 row = -1, column = -1;
  bool hit = kxTableWidget_getTableElementAt(self, event->x, event->y, &row, &column) != nullptr;
  self->hoveredRow = hit ? row : -1;
  self->hoveredColumn = hit ? column : -1;
}

// A press on an embedded widget belongs to the widget, which drops the selection itself.
bool onEmbeddedWidget(const kxTableWidgetCell* cell, kxInt32 x, kxInt32 y) {
  kxWidget* widget = kxTableWidgetCell_widget(cell);
  if (!widget || !kxWidget_isVisible(widget)) return false;
  kxPoint at = kxWidget_getPos(widget);
  kxSize size = kxWidget_getSize(widget);
  kxRect area{at.x, at.y, size.w, size.h};
  return kxRect_pointInRect(&area, x, y);
}

void press(kxTableWidget* self, kxMouseEvent* event) {
  kxWidget_requestFocus(self);
  if (kxMouseEvent_getButtons(event) != kxMouseButton_Left) return;
  kxInt32 row = -1, column = -1;
  kxTableWidgetCell* cell = kxTableWidget_getTableElementAt(self, event->x, event->y, &row, &column);
  if (!cell || onEmbeddedWidget(cell, event->x, event->y)) return;
  kxTableWidgetSelect range;
  kxTableWidgetSelect_set(&range, column, row, column, row);
  kxTableWidget_setSelectionRange(self, &range);
}

// Runs fit for every section of the header with its "sigSectionSizeChanged" unblocked, then lays
// the cells out and follows the content once: laying out after each section would cost a pass
// over every cell per section.
template <class F>
void refitAll(kxTableWidget* self, kxHeader* header, kxInt32 count, F&& fit) {
  bool was = kxSigSlot_setSignalBlocked(header, "sigSectionSizeChanged", false);
  self->refitting = 1;
  for (kxInt32 i = 0; i < count; ++i) fit(self, i);
  self->refitting = 0;
  kxSigSlot_setSignalBlocked(header, "sigSectionSizeChanged", was);
  kxTableWidget_layout(self);
  if (self->viewPortDue) kxTableWidget_updateViewPort(self);
}

// What the cells of one column ask for: their widest content, and whether a widget among them
// drops the margin.
struct kxTableWidgetFit {
  kxInt32 width = 0;
  bool widget = false;
};

void fitCellWidth(kxTableWidgetFit* fit, const kxTableWidgetCell* cell) {
  if (cell->element) {
    fit->width = std::max(fit->width, kxControls_textWidth(kxBaseElement_getFont(cell->element), cell->element->text));
  }
  if (kxWidget* widget = kxTableWidgetCell_widget(cell)) {
    fit->width = std::max(fit->width, kxWidget_getPreferredMinimumSize(widget).w);
    fit->widget = true;
  }
}

// Sizes the column to the widest of its content and its title (while the header shows) plus 6,
// or plus nothing with a widget; nothing when all are empty.
void applyColumnFit(kxTableWidget* self, kxInt32 column, const kxTableWidgetFit& fit) {
  kxInt32 w = fit.width;
  if (kxWidget_isVisible(self->hHeader)) {
    w = std::max(
        w, kxControls_textWidth(kxWidget_getFont(self->hHeader), kxHeader_getSectionTitle(self->hHeader, column)));
  }
  if (w > 0) kxTableWidget_setColSize(self, column, w + (fit.widget ? 0 : 6));
}

}  // namespace

void kxTableWidget_getXYOffset(kxTableWidget* table, kxInt32* x, kxInt32* y) {
  if (x) *x = kxWidget_isVisible(table->vHeader) ? kxWidget_getWidth(table->vHeader) : 0;
  if (y) *y = kxWidget_isVisible(table->hHeader) ? kxWidget_getHeight(table->hHeader) : 0;
}

kxRect kxTableWidget_getCellRect(kxTableWidget* table, kxInt32 row, kxInt32 column) {
  if (!kxTableWidget_getCell(table, row, column)) return {0, 0, 0, 0};
  kxTableWidgetEdges rows = edgesOf(table->rowEdges), columns = edgesOf(table->columnEdges);
  // Edges short of the cell: no layout has placed it yet.
  if (row + 1 >= rows.count || column + 1 >= columns.count) return {0, 0, 80, 20};
  return boxOf(rows, columns, row, column);
}

void kxTableWidget_layout(kxTableWidget* table) {
  if (table->numRows <= 0 || table->numCols <= 0) return;
  fillEdges(&table->rowEdges, table->vHeader, table->numRows);
  fillEdges(&table->columnEdges, table->hHeader, table->numCols);
  kxTableWidget_layoutCellWidgets(table);
}

void kxTableWidget_layoutCellWidgets(kxTableWidget* table) {
  if (table->numRows <= 0 || table->numCols <= 0 || kxTree_getChildCount(table->viewPort) == 0) return;
  kxInt32 xo = 0, yo = 0;
  kxTableWidget_getXYOffset(table, &xo, &yo);
  forCells(table, [&](kxTableWidgetCell* cell, kxInt32 r, kxInt32 c) {
    if (kxWidget* widget = kxTableWidgetCell_widget(cell)) {
      placeWidget(table, widget, kxTableWidget_getCellRect(table, r, c), xo + 1, yo + 1);
    }
  });
}

kxSize kxTableWidget_recomputeViewSize(kxTableWidget* table) {
  kxInt32 xo = 0, yo = 0;
  kxTableWidget_getXYOffset(table, &xo, &yo);
  kxInt64 w = kxHeader_getNumSection(table->hHeader) > 0 ? sectionSum(table->hHeader) + 1 : 1;
  kxInt64 h = kxHeader_getNumSection(table->vHeader) > 0 ? sectionSum(table->vHeader) + 1 : 1;
  return {clampToInt(w + xo), clampToInt(h + yo)};
}

kxTableWidgetCell* kxTableWidget_getTableElementAt(kxTableWidget* table, kxInt32 x, kxInt32 y, kxInt32* outRow,
                                                   kxInt32* outColumn) {
  kxInt32 xo = 0, yo = 0;
  kxTableWidget_getXYOffset(table, &xo, &yo);
  std::vector<kxInt32> widths = sectionSizes(table->hHeader);
  kxInt32 top = yo - table->scrollY;
  for (kxInt32 r = 0; r < table->numRows; ++r) {
    kxInt32 h = kxHeader_getSectionSize(table->vHeader, r);
    if (y >= top && y < top + h) {
      kxInt32 left = xo - table->scrollX;
      kxInt32 n = std::min(table->numCols, static_cast<kxInt32>(widths.size()));
      for (kxInt32 c = 0; c < n; ++c) {
        kxInt32 w = widths[static_cast<std::size_t>(c)];
        if (x >= left && x < left + w) {
          if (outRow) *outRow = r;
          if (outColumn) *outColumn = c;
          return &rowCells(table, r)[c];
        }
        left += w;
      }
    }
    top += h;
  }
  return nullptr;
}

kxSize kxTableWidget::getPreferredSize(kxTableWidget* self) { return kxTableWidget_recomputeViewSize(self); }

void kxTableWidget::processMouseEvent(kxTableWidget* self, kxMouseEvent* event) {
  switch (kxEvent_getType(event)) {
    case kxEventType_MouseMove:
      kxEvent_consume(event);
      hover(self, event);
      break;
    case kxEventType_MouseEnter:
      kxEvent_consume(event);
      enter(self, event);
      break;
    case kxEventType_MouseLeave:
      kxEvent_consume(event);
      self->hoveredRow = self->hoveredColumn = -1;
      break;
    case kxEventType_MousePress:
      kxEvent_consume(event);
      press(self, event);
      break;
    case kxEventType_MouseDoublePress:
      kxEvent_consume(event);
      break;
    default:
      break;
  }
}

void kxTableWidget::processWidgetEvent(kxTableWidget* self, kxEvent* event) {
  if (kxEvent_getType(event) == kxEventType_Size) {
    kxSize column = shownSize(self->hHeader), row = shownSize(self->vHeader);
    kxWidget_setSize(self->hHeader, column);
    kxWidget_setSize(self->vHeader, row);
    kxWidget_setPosX(self->hHeader, row.w);
    kxWidget_setPosY(self->vHeader, column.h);
  }
  kxSuper<kxTableWidget>()->processWidgetEvent(self, event);
}

kxString* kxTableWidget::getToolTip(kxTableWidget* self) {
  kxTableWidgetCell* cell = kxTableWidget_getCell(self, self->hoveredRow, self->hoveredColumn);
  return cell ? kxTableWidgetCell_tooltip(cell) : nullptr;
}

void kxTableWidget::paintViewPort(kxTableWidget* self, kxWidget* viewport, kxPainter* painter) {
  kxRect v = kxWidget_getContentRect(viewport);
  showCellWidgets(self, v);
  kxTableWidgetSpan span = visibleSpan(self, v);
  kxInt32 xo = 0, yo = 0;
  kxTableWidget_getXYOffset(self, &xo, &yo);
  kxRect area{v.x + xo, v.y + yo, v.w, v.h};
  kxPainter_pushClipRect(painter, &area);
  paintGrid(self, painter, span, kxControls_color(self, kxPaletteRole_ButtonFace));
  std::vector<kxRect> selected;
  // The span lies within the edges: each visible cell's box is read from them directly.
  kxTableWidgetEdges rows = edgesOf(self->rowEdges), columns = edgesOf(self->columnEdges);
  for (kxInt32 r = span.row1; r < span.row2; ++r) {
    const kxTableWidgetCell* cells = rowCells(self, r);
    for (kxInt32 c = span.column1; c < span.column2; ++c) {
      kxRect box = boxOf(rows, columns, r, c);
      paintCell(self, painter, &cells[c], box, v.w);
      if (kxTableWidgetCell_isSelected(&cells[c])) selected.push_back(box);
    }
  }
  const kxByteColor* outlineColour = kxControls_color(self, kxPaletteRole_Selection);
  for (const kxRect& box : selected) outlineCell(self, painter, box, v.w, outlineColour);
  kxPainter_popClipRect(painter);
}

void kxTableWidget::updateViewPort(kxTableWidget* self) {
  self->viewPortDue = self->refitting;
  if (self->refitting) return;
  kxInt32 vw = kxWidget_getWidth(self->viewPort), vh = kxWidget_getHeight(self->viewPort);
  kxSize content = kxTableWidget_recomputeViewSize(self);
  kxBaseScrollable_describe(self->hBar, content.w, vw);
  kxBaseScrollable_describe(self->vBar, content.h, vh);
  kxBaseScrollable_pullBack(self->hBar, self->scrollX, vw, content.w);
  kxBaseScrollable_pullBack(self->vBar, self->scrollY, vh, content.h);
  kxBaseSlider_setLineStep(self->vBar, self->vLineStep);
  kxBaseScrollable_relayoutQuietly(self);
}

void kxTableWidget::scrollView(kxTableWidget* self, kxInt32 x, kxInt32 y) {
  self->scrollX = x;
  self->scrollY = y;
  kxHeader_setScrollX(self->hHeader, x);
  kxHeader_setScrollY(self->vHeader, y);
  kxTableWidget_layoutCellWidgets(self);
}

void kxTableWidget::slotSectionWSizeChanged(kxTableWidget* self, kxInt32) {
  if (!self->refitting) kxTableWidget_layout(self);
}

void kxTableWidget::slotSectionHSizeChanged(kxTableWidget* self, kxInt32) {
  if (!self->refitting) kxTableWidget_layout(self);
}

kxTableWidgetElement* kxTableWidget::getCellElementAt(kxTableWidget* self, kxInt32 x, kxInt32 y, kxInt32* outRow,
                                                      kxInt32* outColumn) {
  kxTableWidgetCell* cell = kxTableWidget_getTableElementAt(self, x, y, outRow, outColumn);
  return cell ? cell->element : nullptr;
}

void kxTableWidget::refitRows(kxTableWidget* self) {
  refitAll(self, self->vHeader, self->numRows, [](kxTableWidget* t, kxInt32 i) { kxTableWidget_refitRow(t, i); });
}

void kxTableWidget::refitColumns(kxTableWidget* self) {
  // Measured row by row in one pass, as the cells lie in memory, then applied column by column.
  std::vector<kxTableWidgetFit> fits(self->numRows > 0 ? static_cast<std::size_t>(self->numCols) : 0);
  forCells(self, [&](kxTableWidgetCell* cell, kxInt32, kxInt32 c) {
    fitCellWidth(&fits[static_cast<std::size_t>(c)], cell);
  });
  refitAll(self, self->hHeader, static_cast<kxInt32>(fits.size()),
           [&](kxTableWidget* t, kxInt32 i) { applyColumnFit(t, i, fits[static_cast<std::size_t>(i)]); });
}

void kxTableWidget::refitRow(kxTableWidget* self, kxInt32 row) {
  if (row < 0 || row >= self->numRows) return;
  const kxTableWidgetCell* cells = rowCells(self, row);
  kxInt32 h = 0, margin = 6;
  kxInt32 titleHeight = kxWidget_isVisible(self->hHeader) ? kxControls_fontHeight(kxWidget_getFont(self->hHeader)) : 0;
  for (kxInt32 c = 0; c < self->numCols; ++c) {
    const kxTableWidgetCell* cell = &cells[c];
    h = std::max(h, titleHeight);
    if (cell->element) h = std::max(h, kxControls_fontHeight(kxBaseElement_getFont(cell->element)));
    if (kxWidget* widget = kxTableWidgetCell_widget(cell)) {
      h = std::max(h, kxWidget_getPreferredMinimumSize(widget).h);
      margin = 0;
    }
  }
  if (h > 0) kxTableWidget_setRowSize(self, row, h + margin);
}

void kxTableWidget::refitColumn(kxTableWidget* self, kxInt32 column) {
  if (column < 0 || column >= self->numCols || self->numRows <= 0) return;
  kxTableWidgetFit fit;
  for (kxInt32 r = 0; r < self->numRows; ++r) fitCellWidth(&fit, kxTableWidget_getCell(self, r, column));
  applyColumnFit(self, column, fit);
}
