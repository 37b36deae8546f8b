/*
 * Implements the tree view's widget side: it flattens the element tree into a cached array of
 * visible rows, lays those rows out, hit-tests and paints them, and forwards edits to the
 * elements. kxTreeWidget_visibleRows rebuilds the array only after kxTreeWidget_rowsChanged has
 * cleared rowsValid. updateContent marks the rows stale and invalidates the widget. The real
 * layout runs later in kxTreeWidget_layoutNow, called at the start of mouse handling, validate,
 * pulse, painting and getElementAt, so several edits cost one layout. Scrolling stores scrollX and
 * scrollY, which painting and hit-testing subtract from each row's content rect. The header is a
 * child widget whose visible height offsets every row vertically.
 */
#include "kxTreeWidget.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "kxByteColor.h"
#include "kxControls.h"
#include "kxCu.h"
#include "kxEvent.h"
#include "kxHeader.h"
#include "kxKeyEvent.h"
#include "kxKeys.h"
#include "kxMouseEvent.h"
#include "kxPainter.h"
#include "kxPalette.h"
#include "kxPtrList.h"
#include "kxScrollBar.h"
#include "kxSizeEvent.h"
#include "kxString.h"
#include "kxTreeWidgetElement.h"
#include "kxm.h"

KX_DEFINE_CLASS(kxTreeWidget)

namespace {

// Rows sit below the header only while it is shown; a hidden header takes no room.
kxInt32 headerHeight(kxTreeWidget* self) {
  return kxWidget_isVisible(self->header) ? kxWidget_getHeight(self->header) : 0;
}

// The index of the first visible row whose bottom passes content y, or count.
kxInt32 firstRowBelow(kxTreeWidgetElement** rows, kxInt32 count, kxInt32 y) {
  // Binary search with upper_bound: the row bottoms must not decrease down the array, which
  // recomputeViewSize ensures. For bottoms 20, 40 and 60, y 25 gives 1 and y 40 gives 2, because a
  // bottom equal to y does not pass it.
  auto* end = rows + count;
  auto* at =
      std::upper_bound(rows, end, y, [](kxInt32 v, kxTreeWidgetElement* r) { return v < r->rect.y + r->rect.h; });
  return static_cast<kxInt32>(at - rows);
}

void paintRows(kxTreeWidget* self, kxPainter* painter, kxRect clip) {
  kxInt32 count = 0;
  kxTreeWidgetElement** rows = kxTreeWidget_visibleRows(self, &count);
  // The first row is found in content coordinates, before the clip is moved below the header.
  kxInt32 first = firstRowBelow(rows, count, clip.y + self->scrollY);
  clip.y += headerHeight(self);
  kxPainter_pushClipRect(painter, &clip);
  const kxByteColor* field = kxControls_color(self, kxPaletteRole_FieldBackground);
  // Odd rows are lightened by 20 from the field colour; with no field colour there are no bands.
  kxByteColor alternate = field ? kxByteColor_lighter(field, 20) : kxByteColor{};
  kxInt32 bottom = clip.y + clip.h + self->scrollY;
  for (kxInt32 i = first; i < count && rows[i]->rect.y < bottom; ++i) {
    kxTreeWidgetElement* row = rows[i];
    // Each row is clipped to its own box in viewport coordinates; the width adds the horizontal
    // scroll so a scrolled row still reaches the right edge.
    kxRect box{row->rect.x - self->scrollX, row->rect.y - self->scrollY, std::abs(self->scrollX) + clip.w, row->rect.h};
    kxPainter_pushClipRect(painter, &box);
    // Parity comes from the row's position in the visible list, so the bands stay alternating when
    // rows open or close.
    if (self->alternateRows && field && i % 2 == 1) {
      kxRect band{0, 0, box.w, box.h};
      kxPainter_setColor(painter, &alternate);
      kxPainter_fillRect(painter, &band);
    }
    kxTreeWidgetElement_paint(row, painter);
    kxPainter_popClipRect(painter);
  }
  kxPainter_popClipRect(painter);
}

// The guide line at the header edge being dragged, in viewport coordinates.
void paintDragGuide(kxTreeWidget* self, kxPainter* painter, kxInt32 height) {
  kxHeader* header = self->header;
  if (!kxWidget_isVisible(header) || !header->dragging) return;
  kxInt32 x = 0;
  // The guide sits at the right edge of the hovered section: section sizes 100 and 80 with
  // hoverSection 1 give x 180.
  for (kxInt32 i = 0; i <= header->hoverSection; ++i) x += kxHeader_getSectionSize(header, i);
  // The previous line-pattern state is restored afterwards so later drawing is not dashed.
  bool previous = kxPainter_setLinePatternActive(painter, true);
  kxPainter_setColor(painter, kxControls_color(self, kxPaletteRole_ButtonFace));
  kxPainter_drawLine(painter, x, 0, x, height - 1);
  kxPainter_setLinePatternActive(painter, previous);
}

void pressed(kxTreeWidget* self, kxMouseEvent* event, kxInt32 hh) {
  // Focus is taken for any press, including ones the filter below ignores.
  kxEvent_consume(event);
  kxWidget_requestFocus(self);
  // A press the header let through is not a press on a row.
  if (kxMouseEvent_getButtons(event) != kxMouseButton_Left || event->y < hh) return;
  // getElementAt expects y without the header, so hh is subtracted here.
  kxTreeWidgetElement* row = kxTreeWidget_getElementAt(self, event->x, event->y - hh);
  if (!row) return;
  // Listeners of the expander may delete the row; it stays readable until the press is handled.
  kxSigSlot_hold(row);
  // The press is turned into row-local content coordinates, the same space getSubRect answers in.
  kxInt32 x = event->x - row->rect.x + self->scrollX, y = event->y - hh - row->rect.y + self->scrollY;
  kxRect part;
  // The expander (x from level*18-12, 9 wide) and the content (x from level*18+10) never overlap,
  // so a press acts on at most one of them.
  if (kxTreeWidgetElement_getSubRect(row, kxTreeElementPart_Expander, &part) && kxRect_pointInRect(&part, x, y)) {
    kxTreeWidgetElement_setExpanded(row, !row->expanded);
    // viewPortSizeChanged is connected to updateViewPort, which lays the rows out again and
    // resizes the bars for the new row count.
    kxSigSlot_emit<"viewPortSizeChanged">(self);
  }
  if (kxTreeWidgetElement_getSubRect(row, kxTreeElementPart_Content, &part) && kxRect_pointInRect(&part, x, y)) {
    // A plain click, or any click in single mode, clears the visible selection first, so the
    // toggle below always selects the row. Ctrl in multiple mode flips only this row.
    bool keep =
        (kxInputEvent_getModifiers(event) & kxKeyModifier_Ctrl) && self->selectionMode == kxSelectionMode_Multiple;
    if (!keep) kxTreeWidget_clearSelection(self);
    kxTreeWidgetElement_setSelected(row, !row->selected);
    kxSigSlot_emit<"selectionChanged">(self);
  }
  kxSigSlot_endHold(row);
}

void doublePressed(kxTreeWidget* self, kxMouseEvent* event, kxInt32 hh) {
  kxEvent_consume(event);
  if (kxMouseEvent_getButtons(event) != kxMouseButton_Left || event->y < hh) return;
  kxTreeWidgetElement* row = kxTreeWidget_getElementAt(self, event->x, event->y - hh);
  if (!row) return;
  kxSigSlot_hold(row);
  // A row without children is not toggled, but the double click is still reported.
  if (kxTreeWidgetElement_hasChildren(row)) {
    kxTreeWidgetElement_setExpanded(row, !row->expanded);
    kxSigSlot_emit<"viewPortSizeChanged">(self);
  }
  kxSigSlot_emit<"elementDoubleClicked">(self, row);
  kxSigSlot_endHold(row);
}

}  // namespace

void kxTreeWidget_rowsChanged(kxTreeWidget* tree) {
  // A null tree is ignored, which lets detached elements call this freely.
  if (!tree) return;
  tree->rowsValid = 0;
  tree->layoutPending = 1;
}

kxTreeWidgetElement** kxTreeWidget_visibleRows(kxTreeWidget* tree, kxInt32* count) {
  // The tree is walked with an explicit stack. Each open row's children are pushed and then
  // reversed, so the first child is popped first and the order is pre-order. With root children A
  // and B and A's child A1, the order is A, A1, B. The root itself is never listed.
  if (!tree->rowsValid) {
    std::vector<kxTreeWidgetElement*> rows;
    std::vector<kxTreeWidgetElement*> pending;
    auto pushChildren = [&](kxTreeWidgetElement* row) {
      if (!row->expanded) return;
      std::size_t at = pending.size();
      kxTreeWidgetElement_forChildren(row, [&](kxTreeWidgetElement* child) { pending.push_back(child); });
      std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(at), pending.end());
    };
    pushChildren(tree->root);
    while (!pending.empty()) {
      kxTreeWidgetElement* row = pending.back();
      pending.pop_back();
      rows.push_back(row);
      pushChildren(row);
    }
    // The old block is freed only here, so pointers from an earlier call stay readable until the
    // next rebuild.
    kxm_free(tree->rows);
    tree->rowCount = 0;
    tree->rows = static_cast<kxTreeWidgetElement**>(kxm_alloc(static_cast<kxInt32>(rows.size() * sizeof(void*))));
    // If the allocation fails the count stays 0, and callers see an empty tree.
    if (tree->rows) {
      std::copy(rows.begin(), rows.end(), tree->rows);
      tree->rowCount = static_cast<kxInt32>(rows.size());
    }
    tree->rowsValid = 1;
  }
  *count = tree->rowCount;
  return tree->rows;
}

kxPtrList* kxTreeWidget_flatTree(kxTreeWidget* tree) {
  kxPtrList* list = kxPtrList_ctor(nullptr, true);
  kxInt32 count = 0;
  // If the list cannot be made, no rows are read and null is returned.
  kxTreeWidgetElement** rows = list ? kxTreeWidget_visibleRows(tree, &count) : nullptr;
  for (kxInt32 i = 0; i < count; ++i) kxList_pushBack(list, rows[i]);
  return list;
}

kxSize kxTreeWidget_recomputeViewSize(kxTreeWidget* tree) {
  kxInt32 count = 0;
  kxTreeWidgetElement** rows = kxTreeWidget_visibleRows(tree, &count);
  // lineStep restarts at 1 so an empty tree still has a nonzero wheel step.
  tree->lineStep = 1;
  kxInt32 y = 0, width = 0, height = 0;
  for (kxInt32 i = 0; i < count; ++i) {
    kxSize size = kxTreeWidgetElement_getPreferredSize(rows[i]);
    // Width and height are running maxima over the rows so far, so no row is narrower or shorter
    // than one above it. Heights 20, 16 and 24 lay out at y 0, 20 and 40 with heights 20, 20 and
    // 24. This keeps the bottoms ordered for firstRowBelow.
    width = std::max(width, size.w);
    height = std::max(height, size.h);
    rows[i]->rect = {0, y, width, height};
    tree->lineStep = std::max(tree->lineStep, height);
    y += height;
  }
  // The reported height includes the visible header, because the header sits inside the scrolled
  // area.
  tree->contentSize = {width, y + headerHeight(tree)};
  return tree->contentSize;
}

void kxTreeWidget_reparent(kxTreeWidget* tree, kxTreeWidgetElement* row) {
  if (row) kxTreeWidgetElement_attach(row, tree);
}

void kxTreeWidget_recursiveSort(kxTreeWidget* tree, kxTreeWidgetElement* row, kxInt32 order) {
  // Each row's text is looked up once: the comparisons then read only the keys.
  std::vector<std::pair<const char*, kxTreeWidgetElement*>> children;
  kxInt32 column = tree->sortColumn;
  // Keys come from the sort column of each child; a missing cell gives a null text.
  kxTreeWidgetElement_forChildren(row, [&](kxTreeWidgetElement* child) {
    children.emplace_back(kxString_get(kxTreeWidgetElement_getText(child, column)), child);
  });
  std::sort(children.begin(), children.end(), [&](const auto& a, const auto& b) {
    int c = kxCu_alphaNumStringCompare(a.first, b.first);
    // Order 1 sorts ascending; any other value sorts descending.
    return order == 1 ? c < 0 : c > 0;
  });
  if (children.empty()) return;
  std::size_t i = 0;
  // The sorted rows are written back into the existing list items, so the list keeps its length
  // and item order and only the data pointers move.
  for (kxListItem* item = row->children->first; item; item = item->next) item->data = children[i++].second;
  // Every child list is sorted the same way, whether its row is open or closed.
  for (auto& child : children) kxTreeWidget_recursiveSort(tree, child.second, order);
}

void kxTreeWidget_layoutNow(kxTreeWidget* tree) {
  if (!tree->layoutPending) return;
  // The flag is cleared before the layout, so a nested layoutNow during it returns at once.
  tree->layoutPending = 0;
  // The base updateContent is called, not the override, which would only mark the rows stale
  // again.
  kxSuper<kxTreeWidget>()->updateContent(tree);
}

bool kxTreeWidget::create(kxTreeWidget* self) {
  if (!kxFields_create(self)) return false;
  self->rows = nullptr;
  self->rowCount = 0;
  self->rowsValid = 0;
  self->layoutPending = 0;
  self->lineStep = 1;
  self->scrollX = self->scrollY = 0;
  self->alternateRows = 1;
  self->sortColumn = 0;
  self->selectionMode = kxSelectionMode_Multiple;
  self->contentSize = {0, 0};
  // The header and root are created before anything is connected. If either fails, create reports
  // failure.
  self->header = kxHeader_ctor(nullptr, true);
  self->root = kxTreeWidgetElement_ctor(nullptr, true);
  if (!self->header || !self->root) return false;
  kxTree_addChild(self, self->header);
  KX_CONNECT(self->header, "sigSizeChanged", self, updateViewPort);
  KX_CONNECT(self->header, "sigSectionClicked", self, slotSectionClicked);
  KX_CONNECT(self, "viewPortSizeChanged", self, updateViewPort);
  KX_CONNECT(self, "scrollView", self, scrollView);
  // The viewport's painted signal drives all row drawing through paintViewPort.
  KX_CONNECT(self->viewPort, "painted", self, paintViewPort);
  kxWidget_setFocusable(self, true);
  kxWidget_setMinimumSize(self, kxSize{150, 0});
  kxTreeWidget_setImageSize(self, kxSize{16, 16});
  // The root is attached before the column count is set, so rows measured during that update
  // already see this tree.
  kxTreeWidget_reparent(self, self->root);
  kxTreeWidget_setColumnCount(self, 1);
  return true;
}

// The rows go while the list of visible rows still exists.
void kxTreeWidget::destroy(kxTreeWidget* self) {
  kxFields_release(self);
  kxm_free(self->rows);
  self->rows = nullptr;
  self->rowCount = 0;
  kxSuper<kxTreeWidget>()->destroy(self);
}

// The visible rows are the source's block and rows: a copy sharing them would free them twice.
kxBaseClass* kxTreeWidget::clone(kxTreeWidget* self, kxTreeWidget* destination) {
  if (!kxFields_clone(self, destination)) return nullptr;
  destination->rows = nullptr;
  destination->rowCount = 0;
  // The copy is marked stale, so its first use lists rows from its own root.
  kxTreeWidget_rowsChanged(destination);
  return destination;
}

kxSize kxTreeWidget::getPreferredSize(kxTreeWidget* self) { return kxTreeWidget_recomputeViewSize(self); }

void kxTreeWidget::processMouseEvent(kxTreeWidget* self, kxMouseEvent* event) {
  // Pending layout runs first, so hit-testing uses the current row rects.
  kxTreeWidget_layoutNow(self);
  kxInt32 hh = headerHeight(self);
  switch (kxEvent_getType(event)) {
    case kxEventType_MousePress:
      pressed(self, event, hh);
      break;
    case kxEventType_MouseDoublePress:
      doublePressed(self, event, hh);
      break;
    default:
      break;
  }
}

void kxTreeWidget::processKeyEvent(kxTreeWidget* self, kxKeyEvent* event) {
  kxInt32 key = kxKeyEvent_getKey(event);
  if (kxEvent_getType(event) == kxEventType_KeyPress && (key == kxKey_Delete || key == kxKey_Backspace)) {
    // The event is consumed but still passed to the base, which may act on it too.
    kxEvent_consume(event);
    kxTreeWidget_deleteSelectedElements(self);
  }
  kxSuper<kxTreeWidget>()->processKeyEvent(self, event);
}

void kxTreeWidget::processWidgetEvent(kxTreeWidget* self, kxEvent* event) {
  if (kxEvent_getType(event) == kxEventType_Size) {
    self->layoutPending = 0;
    if (kxWidget_isVisible(self->header)) {
      kxSize pref = kxWidget_getPreferredSize(self->header);
      // The header is at least as wide as the tree and at least its preferred width. With a
      // 200-wide tree and a 350 preferred width it is 350, so columns past the view scroll with
      // the rows.
      kxRect r{0, 0, std::max(kxWidget_getWidth(self), pref.w), pref.h};
      kxWidget_setRect(self->header, &r);
    }
  }
  kxSuper<kxTreeWidget>()->processWidgetEvent(self, event);
}

void kxTreeWidget::validate(kxTreeWidget* self) {
  kxTreeWidget_layoutNow(self);
  kxSuper<kxTreeWidget>()->validate(self);
}

void kxTreeWidget::pulse(kxTreeWidget* self) {
  kxTreeWidget_layoutNow(self);
  kxSuper<kxTreeWidget>()->pulse(self);
}

void kxTreeWidget::updateViewPort(kxTreeWidget* self) {
  kxInt32 vw = kxWidget_getWidth(self->viewPort), vh = kxWidget_getHeight(self->viewPort);
  kxSize content = kxTreeWidget_recomputeViewSize(self);
  kxBaseScrollable_describe(self->hBar, content.w, vw);
  kxBaseScrollable_describe(self->vBar, content.h, vh);
  // pullBack keeps the current offsets inside the new content, so shrinking the tree does not
  // leave the view past its end.
  kxBaseScrollable_pullBack(self->hBar, self->scrollX, vw, content.w);
  kxBaseScrollable_pullBack(self->vBar, self->scrollY, vh, content.h);
  kxBaseSlider_setLineStep(self->vBar, self->lineStep);
  kxBaseScrollable_relayoutQuietly(self);
}

void kxTreeWidget::scrollView(kxTreeWidget* self, kxInt32 x, kxInt32 y) {
  self->scrollX = x;
  self->scrollY = y;
  // Only the header moves here; rows pick up the new offsets when they next paint or hit-test.
  kxHeader_setScrollX(self->header, x);
}

void kxTreeWidget::paintViewPort(kxTreeWidget* self, kxWidget* widget, kxPainter* painter) {
  kxTreeWidget_layoutNow(self);
  kxRect clip = kxWidget_getContentRect(widget);
  kxPainter_setColor(painter, kxControls_color(self, kxPaletteRole_FieldBackground));
  kxPainter_fillRect(painter, &clip);
  if (self->root) paintRows(self, painter, clip);
  paintDragGuide(self, painter, clip.h);
  // The outline uses the tree's own size, not the viewport's.
  kxRect outline{0, 0, kxWidget_getWidth(self) - 1, kxWidget_getHeight(self) - 1};
  kxPainter_setColor(painter, kxControls_color(self, kxPaletteRole_ButtonFace));
  kxPainter_drawRect(painter, &outline);
}

kxTreeWidgetElement* kxTreeWidget::getElementAt(kxTreeWidget* self, kxInt32 x, kxInt32 y) {
  kxTreeWidget_layoutNow(self);
  kxRect c = kxWidget_getContentRect(self);
  kxInt32 count = 0;
  kxTreeWidgetElement** rows = kxTreeWidget_visibleRows(self, &count);
  // Widget y becomes content y. With the content rect at y 20, scrollY 30 and a press at y 50,
  // content y 60 is looked up. The box check then rejects presses left of the row or past its
  // bottom.
  kxInt32 i = firstRowBelow(rows, count, y - c.y + self->scrollY);
  if (i >= count) return nullptr;
  kxTreeWidgetElement* row = rows[i];
  kxRect box{row->rect.x + c.x - self->scrollX, row->rect.y + c.y - self->scrollY, std::abs(self->scrollX) + c.w,
             row->rect.h};
  return kxRect_pointInRect(&box, x, y) ? row : nullptr;
}

void kxTreeWidget::clearSelection(kxTreeWidget* self) {
  kxInt32 count = 0;
  kxTreeWidgetElement** rows = kxTreeWidget_visibleRows(self, &count);
  // Only visible rows are cleared; rows under a closed parent keep their flag.
  for (kxInt32 i = 0; i < count; ++i) rows[i]->selected = 0;
}

void kxTreeWidget::getSelectedElements(kxTreeWidget* self, kxPtrList* list) {
  if (!list) return;
  kxInt32 count = 0;
  kxTreeWidgetElement** rows = kxTreeWidget_visibleRows(self, &count);
  for (kxInt32 i = 0; i < count; ++i) {
    // Selected rows under a closed parent are not reported.
    if (rows[i]->selected) kxList_pushBack(list, rows[i]);
  }
}

void kxTreeWidget::setSelectedElements(kxTreeWidget* self, kxPtrList* list) {
  if (!list || !list->first) return;
  for (kxListItem* item = list->first; item; item = item->next) {
    // Rows already selected stay selected; nothing is cleared first.
    kxTreeWidgetElement_setSelected(static_cast<kxTreeWidgetElement*>(item->data), true);
  }
  kxSigSlot_emit<"selectionChanged">(self);
}

kxTreeWidgetElement* kxTreeWidget::getRootElement(kxTreeWidget* self) { return self->root; }

void kxTreeWidget::addTopElement(kxTreeWidget* self, kxTreeWidgetElement* element) {
  kxTreeWidget_insertTopElement(self, -1, element);
}

void kxTreeWidget::insertTopElement(kxTreeWidget* self, kxInt32 index, kxTreeWidgetElement* element) {
  if (!element || element == self->root) return;
  // Level 1 is set first because the root has no parent to derive it from; reparent then numbers
  // the subtree below it.
  element->level = 1;
  kxTreeWidget_reparent(self, element);
  kxTreeWidgetElement_insertChild(self->root, index, element);
  kxBaseScrollable_updateContent(self);
}

void kxTreeWidget::deleteElement(kxTreeWidget* self, kxTreeWidgetElement* element) {
  // The root has no parent, so it can't be deleted this way.
  if (!element || !element->parent) return;
  kxTreeWidgetElement_deleteChild(element->parent, element);
  kxBaseScrollable_updateContent(self);
}

void kxTreeWidget::clear(kxTreeWidget* self) {
  kxTreeWidgetElement_clear(self->root);
  // Both the stored offsets and the scroll bars go back to 0, so the header and the bars agree.
  kxTreeWidget_scrollView(self, 0, 0);
  kxBaseScrollable_scrollTo(self, 0, 0);
  kxBaseScrollable_updateContent(self);
}

void kxTreeWidget::setImageSize(kxTreeWidget* self, kxSize size) {
  self->imageSize = size;
  kxBaseScrollable_updateContent(self);
}

kxSize kxTreeWidget::getImageSize(kxTreeWidget* self) { return self->imageSize; }

void kxTreeWidget::setColumnCount(kxTreeWidget* self, kxInt32 count) {
  // A header that refuses the count leaves the layout untouched.
  if (count == 0 || !kxHeader_setNumSection(self->header, count)) return;
  kxBaseScrollable_updateContent(self);
}

kxInt32 kxTreeWidget::getColumnCount(kxTreeWidget* self) { return kxHeader_getNumSection(self->header); }

kxInt32 kxTreeWidget::getColumnWidth(kxTreeWidget* self, kxInt32 column) {
  return kxHeader_getSectionSize(self->header, column);
}

void kxTreeWidget::setColumnWidth(kxTreeWidget* self, kxInt32 width, kxInt32 column) {
  kxHeader_setSectionSize(self->header, width, column);
  kxBaseScrollable_updateContent(self);
}

void kxTreeWidget::setColumnText(kxTreeWidget* self, kxString* text, kxInt32 column) {
  kxHeader_setSectionTitle(self->header, text, column);
  kxBaseScrollable_updateContent(self);
}

kxString* kxTreeWidget::getColumnText(kxTreeWidget* self, kxInt32 column) {
  return kxHeader_getSectionTitle(self->header, column);
}

void kxTreeWidget::setAlternateRowColor(kxTreeWidget* self, bool alternate) { self->alternateRows = alternate; }

bool kxTreeWidget::getAlternateRowColor(kxTreeWidget* self) { return self->alternateRows; }

void kxTreeWidget::deleteSelectedElements(kxTreeWidget* self) {
  kxInt32 count = 0;
  kxTreeWidgetElement** rows = kxTreeWidget_visibleRows(self, &count);
  // Only the topmost selected rows: a selected row below another goes with it, once.
  std::vector<kxTreeWidgetElement*> doomed;
  bool any = false;
  for (kxInt32 i = 0; i < count; ++i) {
    // Each selected row is kept only if no ancestor is selected. With A and its child A1 both
    // selected, only A is deleted, and A1 goes with it. All deletions happen after the scan, so
    // released rows are never read through the array.
    if (!rows[i]->selected) continue;
    any = true;
    bool covered = false;
    for (kxTreeWidgetElement* p = rows[i]->parent; p && !covered; p = p->parent) covered = p->selected;
    if (!covered) doomed.push_back(rows[i]);
  }
  for (kxTreeWidgetElement* row : doomed) kxTreeWidgetElement_deleteChild(row->parent, row);
  // updateContent runs only when something was selected.
  if (any) kxBaseScrollable_updateContent(self);
}

void kxTreeWidget::sortItems(kxTreeWidget* self, kxInt32 column, kxInt32 order) {
  self->sortColumn = column;
  kxTreeWidget_recursiveSort(self, self->root, order);
  kxBaseScrollable_updateContent(self);
}

void kxTreeWidget::slotSectionClicked(kxTreeWidget* self, kxInt32 section) {
  // The header's current order flips between 0 and 1. The section shows the new order, and
  // sortItems receives it as well.
  kxInt32 order = kxHeader_getSortOrder(self->header) == 0 ? 1 : 0;
  kxHeader_setSectionSortIndicator(self->header, section, order);
  kxTreeWidget_sortItems(self, section, order);
}

void kxTreeWidget::refitColumn(kxTreeWidget*, kxInt32) {}

void kxTreeWidget::refitAllColumns(kxTreeWidget*) {}

void kxTreeWidget::setSelectionMode(kxTreeWidget* self, kxInt32 mode) { self->selectionMode = mode; }

kxInt32 kxTreeWidget::getSelectionMode(kxTreeWidget* self) { return self->selectionMode; }

void kxTreeWidget::setColumnVisible(kxTreeWidget* self, bool visible, kxInt32 column) {
  kxHeader_setSectionVisible(self->header, visible, column);
}

bool kxTreeWidget::getColumnVisible(kxTreeWidget* self, kxInt32 column) {
  return kxHeader_getSectionVisible(self->header, column);
}

void kxTreeWidget::updateContent(kxTreeWidget* self) {
  // Only marks the rows stale and asks for a repaint; the layout itself waits for layoutNow.
  kxTreeWidget_rowsChanged(self);
  kxWidget_invalidate(self);
}
