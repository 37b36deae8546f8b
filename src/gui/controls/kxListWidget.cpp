/*
 * Implements a scrolling list of elements. elements is the owned sequence; rows holds the visible
 * elements in y order and is rebuilt by layoutRows whenever getPreferredSize or updateViewPort
 * runs. Inserting before an existing item, deleting and sorting invalidate the pass record
 * laidOut, so the next pass starts over. Appends set appending around updateContent so that pass
 * can resume after the last laid-out element. Painting and hit testing binary-search rows by
 * viewport y and shift each row's rect by scrollX and scrollY.
 */
#include "kxListWidget.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "kxCu.h"
#include "kxEvent.h"
#include "kxGuiDefaults.h"
#include "kxListWidgetElement.h"
#include "kxMouseEvent.h"
#include "kxPainter.h"
#include "kxPalette.h"
#include "kxPtrList.h"
#include "kxScrollBar.h"
#include "kxString.h"
#include "kxTypedArrays.h"

KX_DEFINE_CLASS(kxListWidget)

namespace {

// Each list item's data holds a kxListWidgetElement.
kxListWidgetElement* elementOf(kxListItem* item) { return static_cast<kxListWidgetElement*>(item->data); }

template <class F>
void forEach(kxPtrList* list, F&& fn) {
  if (!list) return;
  // A null list is skipped.
  for (kxListItem* item = list->first; item; item = item->next) fn(elementOf(item));
}

kxInt32 rowCount(kxListWidget* self) { return kxContainer_getSize(self->rows); }
kxListWidgetElement* rowAt(kxListWidget* self, kxInt32 i) {
  return static_cast<kxListWidgetElement*>(kxArray_getAt(self->rows, i));
}

// The sequence changed: the rows of the last pass may be gone until the next pass.
void sequenceChanged(kxListWidget* self) {
  // Count -1 stops resumePoint from resuming. rows is emptied at once so that no lookup reaches an
  // element released before the next pass.
  self->laidOut.count = -1;
  kxArray_empty(self->rows);
  kxBaseScrollable_updateContent(self);
}

// Elements were added after the last one: the rows before them keep their places.
void appended(kxListWidget* self) {
  // appending is set only around updateContent, so only a pass triggered here may resume; any
  // later pass starts from the first element.
  self->appending = 1;
  kxBaseScrollable_updateContent(self);
  self->appending = 0;
}

// Rows stand in y order; the first one whose bottom on the viewport lies below y, or rowCount.
kxInt32 firstRowEndingBelow(kxListWidget* self, kxInt32 y) {
  // Binary search for the first row whose bottom, y - scrollY + h, lies below y. Rows 20 high at
  // 0, 20 and 40 with scrollY 10 have bottoms 10, 30 and 50, so y 30 gives index 2.
  kxInt32 lo = 0, hi = rowCount(self);
  while (lo < hi) {
    kxInt32 mid = lo + (hi - lo) / 2;
    kxListWidgetElement* e = rowAt(self, mid);
    // The sum is done in 64 bits, so a large y plus a height cannot overflow.
    if (kxInt64(e->rect.y) - self->scrollY + e->rect.h > y) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  return lo;
}

// The first element after those the last pass laid out, when an add at the end asked for the pass
// and every row before it would come out as that pass left it; null otherwise.
kxListItem* resumePoint(kxListWidget* self, bool* resume) {
  const kxListWidgetLayoutEnd& end = self->laidOut;
  // Resuming requires the recorded pass to match the present: a count no greater than the size,
  // and the same element change counter, default font and image size, since any of these can
  // change row sizes.
  kxInt32 size = kxContainer_getSize(self->elements);
  *resume = self->appending && end.count >= 0 && end.count <= size && end.changes == kxListWidgetElement_changes() &&
            end.font == kxGuiDefaults_getFont() && end.imageSize.w == self->imageSize.w &&
            end.imageSize.h == self->imageSize.h;
  if (!*resume) return self->elements->first;
  kxListItem* item = self->elements->last;
  // Walks back from the last item to index end.count, the first element not yet laid out; when
  // count equals size there is nothing new, and null ends the pass at once.
  for (kxInt32 i = size - 1; item && i > end.count; --i) item = item->prev;
  return end.count == size ? nullptr : item;
}

// Lays the visible rows out (running maxima of width and height) and lists them; the content size.
// An add at the end resumes after the rows laid out before, with the same running values a pass
// over every row reaches there.
kxSize layoutRows(kxListWidget* self) {
  bool resume = false;
  kxListItem* item = resumePoint(self, &resume);
  kxListWidgetLayoutEnd& end = self->laidOut;
  // widest and running are running maxima, so each rect takes the largest width and height seen so
  // far. Preferred heights 10, 16 and 12 give heights 10, 16 and 16 at y 0, 10 and 26, and a
  // content height of 42.
  kxInt32 widest = 0, running = 0, y = 0, index = 0;
  if (resume) {
    widest = end.widest, running = end.running, y = end.y, index = end.count;
  } else {
    // maxRowHeight is reset only on a full pass, so a resumed pass keeps the earlier maximum.
    self->maxRowHeight = 1;
    kxArray_empty(self->rows);
  }
  for (; item; item = item->next) {
    kxListWidgetElement* e = elementOf(item);
    // Hidden elements are numbered too, so striping follows the sequence position; they get no
    // rect and no row.
    e->index = index++;
    if (!kxBaseElement_getVisible(e)) continue;
    kxSize s = kxListWidgetElement_getPreferredSize(e);
    widest = std::max(widest, s.w);
    running = std::max(running, s.h);
    e->rect = {0, y, widest, running};
    self->maxRowHeight = std::max(self->maxRowHeight, running);
    y += running;
    kxArray_pushBack(self->rows, e);
  }
  // Records where this pass stopped and what it depended on, so the next appended pass can resume
  // from there.
  end = {index, widest, running, y, kxListWidgetElement_changes(), kxGuiDefaults_getFont(), self->imageSize};
  return {widest, y};
}

void adopt(kxListWidget* self, kxListWidgetElement* element) { element->owner = self; }

void releaseAll(kxListWidget* self) {
  // Releases every element, then empties the list and rows; count -1 keeps any later pass from
  // resuming over released elements.
  forEach(self->elements, [](kxListWidgetElement* e) { kxOOP_release(e); });
  kxList_empty(self->elements);
  kxArray_empty(self->rows);
  self->laidOut.count = -1;
}

// Any press focuses the list and is consumed, but only a left press changes the selection.
void pressRow(kxListWidget* self, kxMouseEvent* event) {
  kxEvent_consume(event);
  kxWidget_requestFocus(self);
  if (kxMouseEvent_getButtons(event) != kxMouseButton_Left) return;
  if (kxListWidgetElement* e = kxListWidget_getElementAt(self, event->x, event->y)) {
    // With Shift or Ctrl in selection mode 1, only the clicked element toggles. Otherwise
    // everything is cleared first and the toggle then selects the clicked element alone.
    bool toggling = (event->modifiers & (kxKeyModifier_Shift | kxKeyModifier_Ctrl)) && self->selectionMode == 1;
    if (!toggling) kxListWidget_clearSelection(self);
    kxListWidgetElement_setSelected(e, !kxListWidgetElement_isSelected(e));
    kxSigSlot_emit<"elementClicked">(self, e);
  } else {
    // A left press outside every row clears the whole selection; selectionChanged follows either
    // way.
    kxListWidget_clearSelection(self);
  }
  kxSigSlot_emit<"selectionChanged">(self);
}

// Compares two elements by their texts with kxCu_alphaNumStringCompare.
int naturalOrder(const void* a, const void* b) {
  auto text = [](const void* e) {
    return kxString_get(kxBaseElement_getText(static_cast<kxBaseElement*>(const_cast<void*>(e))));
  };
  return kxCu_alphaNumStringCompare(text(a), text(b));
}

}  // namespace

int kxListWidget_sortAsc(const void* a, const void* b) {
  int order = naturalOrder(a, b);
  // Returns 1 when a comes first in natural order and -1 when it comes last, so a sort using it
  // puts the greater text first; sortDesc negates this.
  return order < 0 ? 1 : order > 0 ? -1 : 0;
}

int kxListWidget_sortDesc(const void* a, const void* b) { return -kxListWidget_sortAsc(a, b); }

bool kxListWidget::create(kxListWidget* self) {
  if (!kxFields_create(self)) return false;
  // Count -1 marks that no pass has run yet.
  self->laidOut = {-1, 0, 0, 0, 0, nullptr, {0, 0}};
  self->appending = 0;
  // Viewport resizes trigger a layout, scroll requests store the new offsets, and the viewport's
  // painting is done by paintViewPort.
  KX_CONNECT(self, "viewPortSizeChanged", self, updateViewPort);
  KX_CONNECT(self, "scrollView", self, scrollView);
  KX_CONNECT(self->viewPort, "painted", self, paintViewPort);
  self->scrollX = self->scrollY = 0;
  self->maxRowHeight = 1;
  self->alternateRowColor = 1;
  // Mode 1 lets Shift or Ctrl toggle single elements.
  self->selectionMode = 1;
  kxWidget_setFocusable(self, true);
  kxListWidget_setImageSize(self, kxSize{16, 16});
  return true;
}

void kxListWidget::destroy(kxListWidget* self) {
  // Releases all elements before the fields are destroyed.
  kxListWidget_clear(self);
  kxFields_destroy(self);
}

void kxListWidget::processMouseEvent(kxListWidget* self, kxMouseEvent* event) {
  kxInt32 type = kxEvent_getType(event);
  if (type == kxEventType_MousePress) {
    pressRow(self, event);
  } else if (type == kxEventType_MouseDoublePress) {
    kxEvent_consume(event);
    kxListWidgetElement* e = kxListWidget_getElementAt(self, event->x, event->y);
    if (e && kxMouseEvent_getButtons(event) == kxMouseButton_Left) kxSigSlot_emit<"elementDoubleClicked">(self, e);
  }
  kxSuper<kxListWidget>()->processMouseEvent(self, event);
}

// Each call runs a layout pass and rebuilds rows as a side effect.
kxSize kxListWidget::getPreferredSize(kxListWidget* self) { return layoutRows(self); }

void kxListWidget::paintViewPort(kxListWidget* self, kxWidget* viewPort, kxPainter* painter) {
  kxRect clip = kxWidget_getContentRect(viewPort);
  kxPalette* palette = kxWidget_getPalette(self);
  if (!palette) return;
  const kxByteColor* field = kxPalette_getColor(palette, kxPaletteRole_FieldBackground);
  kxPainter_setColor(painter, field);
  kxPainter_fillRect(painter, &clip);
  // Odd-indexed rows are filled with the field colour lightened by 20 when alternateRowColor is
  // set.
  kxByteColor stripe = kxByteColor_lighter(field, 20);
  // Each row's band spans the visible width plus the horizontal scroll, so stripes and clipping
  // reach the viewport's right edge.
  kxInt32 span = std::abs(self->scrollX) + clip.w;
  // Starts at the first row ending below the clip top and stops at the first row starting below
  // the clip bottom.
  for (kxInt32 i = firstRowEndingBelow(self, clip.y); i < rowCount(self); ++i) {
    kxListWidgetElement* e = rowAt(self, i);
    kxRect onView{e->rect.x - self->scrollX, e->rect.y - self->scrollY, e->rect.w, e->rect.h};
    if (onView.y >= clip.y + clip.h) break;
    if (!kxRect_intersect(&onView, &clip)) continue;
    kxRect r{e->rect.x - self->scrollX, e->rect.y - self->scrollY, span, e->rect.h};
    if (self->alternateRowColor && e->index % 2 == 1) {
      kxPainter_setColor(painter, &stripe);
      kxPainter_fillRect(painter, &r);
    }
    kxPainter_pushClipRect(painter, &r);
    kxListWidgetElement_paint(e, painter);
    kxPainter_popClipRect(painter);
  }
  // The outline is drawn last, one pixel inside the widget's size, in the ButtonFace colour.
  kxRect outline{0, 0, kxWidget_getWidth(self) - 1, kxWidget_getHeight(self) - 1};
  kxPainter_setColor(painter, kxPalette_getColor(palette, kxPaletteRole_ButtonFace));
  kxPainter_drawRect(painter, &outline);
}

void kxListWidget::addElement(kxListWidget* self, kxListWidgetElement* element) {
  if (!element) return;
  adopt(self, element);
  kxListWidget_insertElement(self, -1, element);
}

void kxListWidget::addElements(kxListWidget* self, kxPtrList* elements) {
  kxListWidget_insertElements(self, -1, elements);
}

void kxListWidget::insertElement(kxListWidget* self, kxInt32 index, kxListWidgetElement* element) {
  if (!element) return;
  adopt(self, element);
  // A negative index, or one with no item, appends so the layout can resume; an existing index
  // inserts before that item and forces a full pass.
  kxListItem* at = index >= 0 ? kxList_getItemAt(self->elements, index) : nullptr;
  if (at) {
    kxList_insertPrev(self->elements, at, element);
    sequenceChanged(self);
  } else {
    kxList_pushBack(self->elements, element);
    appended(self);
  }
}

void kxListWidget::insertElements(kxListWidget* self, kxInt32 index, kxPtrList* elements) {
  if (!elements) return;
  kxListItem* at = index >= 0 ? kxList_getItemAt(self->elements, index) : nullptr;
  bool atEnd = !at;
  forEach(elements, [&](kxListWidgetElement* e) {
    // Null entries are skipped; when appending, each element is pushed back in turn.
    if (!e) return;
    adopt(self, e);
    at = at ? kxList_insertPrev(self->elements, at, e) : (kxList_pushBack(self->elements, e), nullptr);
  });
  // The whole batch triggers one layout: a resumable one when it went to the end, a full one
  // otherwise.
  if (atEnd) {
    appended(self);
  } else {
    sequenceChanged(self);
  }
}

void kxListWidget::deleteElement(kxListWidget* self, kxListWidgetElement* element) {
  // Only an element found in the list is unlinked and released; any other pointer is ignored.
  kxListItem* item = element ? kxList_find(self->elements, element) : nullptr;
  if (!item) return;
  kxList_removeItem(self->elements, item);
  kxOOP_release(element);
  sequenceChanged(self);
}

// Lays out the rows and sizes both scroll bars to content and view. Then it pulls the scroll
// positions back inside the new range, sets the vertical line step to the tallest row and
// reapplies the scroll.
void kxListWidget::updateViewPort(kxListWidget* self) {
  kxSize view = kxWidget_getSize(self->viewPort);
  kxSize content = layoutRows(self);
  kxBaseScrollable_describe(self->hBar, content.w, view.w);
  kxBaseScrollable_describe(self->vBar, content.h, view.h);
  kxBaseScrollable_pullBack(self->hBar, self->scrollX, view.w, content.w);
  kxBaseScrollable_pullBack(self->vBar, self->scrollY, view.h, content.h);
  kxBaseSlider_setLineStep(self->vBar, self->maxRowHeight);
  kxBaseScrollable_relayoutQuietly(self);
  kxListWidget_scrollView(self, self->scrollX, self->scrollY);
}

void kxListWidget::scrollView(kxListWidget* self, kxInt32 x, kxInt32 y) {
  // Only stores the offsets; painting and hit testing read them.
  self->scrollX = x;
  self->scrollY = y;
}

void kxListWidget::getSelectedElements(kxListWidget* self, kxPtrList* out) {
  if (!out) return;
  // out is emptied first, then filled with the selected elements in sequence order.
  kxList_empty(out);
  forEach(self->elements, [&](kxListWidgetElement* e) {
    if (e->selected) kxList_pushBack(out, e);
  });
}

void kxListWidget::setSelectedElements(kxListWidget* self, kxPtrList* elements) {
  // Null or empty input emits nothing; otherwise the elements are added to the selection without
  // clearing the others.
  if (!elements || kxContainer_getSize(elements) == 0) return;
  forEach(elements, [](kxListWidgetElement* e) {
    if (e) kxListWidgetElement_setSelected(e, true);
  });
  kxSigSlot_emit<"selectionChanged">(self);
}

kxListWidgetElement* kxListWidget::getElementAt(kxListWidget* self, kxInt32 x, kxInt32 y) {
  // Finds the row by y, then accepts it only if the point lies in the row widened to the visible
  // width plus horizontal scroll, so any x across the viewport hits that row.
  kxInt32 i = firstRowEndingBelow(self, y);
  if (i >= rowCount(self)) return nullptr;
  kxListWidgetElement* e = rowAt(self, i);
  kxRect hit{e->rect.x - self->scrollX, e->rect.y - self->scrollY,
             std::abs(self->scrollX) + kxWidget_getContentRect(self).w, e->rect.h};
  return kxRect_pointInRect(&hit, x, y) ? e : nullptr;
}

void kxListWidget::clearSelection(kxListWidget* self) {
  forEach(self->elements, [](kxListWidgetElement* e) { kxListWidgetElement_setSelected(e, false); });
}

kxInt32 kxListWidget::getIndexFromElement(kxListWidget* self, kxListWidgetElement* element) {
  kxInt32 i = 0;
  // Linear walk over the sequence; -1 when the element is absent.
  for (kxListItem* item = self->elements->first; item; item = item->next, ++i) {
    if (elementOf(item) == element) return i;
  }
  return -1;
}

kxListWidgetElement* kxListWidget::getElementFromIndex(kxListWidget* self, kxInt32 index) {
  // An index out of range gives null.
  if (index < 0 || index >= kxContainer_getSize(self->elements)) return nullptr;
  return static_cast<kxListWidgetElement*>(kxList_getAt(self->elements, index));
}

void kxListWidget::clear(kxListWidget* self) {
  releaseAll(self);
  // Clearing also resets both scroll positions to the origin.
  kxBaseScrollable_scrollTo(self, 0, 0);
  kxListWidget_scrollView(self, 0, 0);
  kxBaseScrollable_updateContent(self);
}

void kxListWidget::setAlternateRowColor(kxListWidget* self, bool on) { self->alternateRowColor = on; }

bool kxListWidget::getAlternateRowColor(kxListWidget* self) { return self->alternateRowColor; }

void kxListWidget::setImageSize(kxListWidget* self, kxSize size) { self->imageSize = size; }

kxSize kxListWidget::getImageSize(kxListWidget* self) { return self->imageSize; }

kxInt32 kxListWidget::getCount(kxListWidget* self) { return kxContainer_getSize(self->elements); }

// The list's own sort walks its links to pick pivots; an array of the elements with their texts
// read once sorts in a fraction of the time and gives the same order (an element goes after
// another only when the compare function puts it after).
void kxListWidget::sortItems(kxListWidget* self, kxInt32 order) {
  struct Keyed {
    const char* text;
    void* element;
  };
  std::vector<Keyed> sorted;
  sorted.reserve(kxContainer_getSize(self->elements));
  for (kxListItem* item = self->elements->first; item; item = item->next) {
    // Each text is read once, here, instead of on every comparison.
    sorted.push_back({kxString_get(kxBaseElement_getText(elementOf(item))), item->data});
  }
  // Order 0 puts the greatest text first, any other order the smallest.
  bool descending = order == 0;
  // stable_sort keeps elements with equal texts in their present order.
  std::stable_sort(sorted.begin(), sorted.end(), [descending](const Keyed& a, const Keyed& b) {
    int natural = kxCu_alphaNumStringCompare(a.text, b.text);
    return descending ? natural > 0 : natural < 0;
  });
  // Writes the sorted element pointers back into the existing links, so the items stay in place
  // and only their data moves.
  kxListItem* item = self->elements->first;
  for (const Keyed& k : sorted) {
    item->data = k.element;
    item = item->next;
  }
  // The order changed, so the next pass lays out every row.
  sequenceChanged(self);
}

void kxListWidget::setSelectionMode(kxListWidget* self, kxInt32 mode) { self->selectionMode = mode; }

kxInt32 kxListWidget::getSelectionMode(kxListWidget* self) { return self->selectionMode; }
