/*
 * Flows a layout's elements into rows and derives the layout's single size from the same flow.
 * kxFlowLayout_layout does both jobs: with place set it gives each element its rectangle, without
 * it only measures the height. setRect runs it to place; getMinimumSize runs it to measure at the
 * parent widget's size, and the preferred and maximum sizes answer the minimum. Nothing is kept
 * between calls, so each query walks all elements again.
 */
#include "kxFlowLayout.h"

#include "kxLayoutList.h"
#include "kxLayoutShare.h"
#include "kxWidget.h"

KX_DEFINE_CLASS(kxFlowLayout)

kxInt32 kxFlowLayout_layout(kxFlowLayout* self, const kxRect* rect, bool place) {
  kxInt64 margin = self->margin;
  kxInt64 spacing = kxLayout_getSpacing(self);
  kxInt64 left = rect->x + margin;
  // limit is the right edge less the margin, taken in 64 bits like every coordinate here.
  kxInt64 limit = kxInt64(rect->x) + rect->w - margin;
  kxInt64 x = left;
  kxInt64 y = rect->y + margin;
  kxInt64 rowHeight = 0;
  for (kxListItem* item = self->elements->first; item; item = item->next) {
    kxLayoutElement* element = kxLayoutList_element(item);
    kxSize size = kxLayoutElement_getPreferredSize(element);
    kxSize offset = kxLayoutElement_getContentOffset(element);
    kxInt64 w = kxInt64(size.w) + offset.w;
    kxInt64 h = kxInt64(size.h) + offset.h;
    // A row breaks only once it holds something of nonzero height, so the first element of a row
    // stays even when wider than the limit. With left 10, limit 100, spacing 5 and widths of 40,
    // elements go at 10 and 55 (ending at 95). The third would end at 140, so it starts a new row
    // at 10, one row height plus spacing lower.
    if (rowHeight > 0 && x + w > limit) {
      y += rowHeight + spacing;
      x = left;
      rowHeight = 0;
    }
    if (place) {
      kxRect placed{kxLayoutShare_saturate(x), kxLayoutShare_saturate(y), kxLayoutShare_saturate(w),
                    kxLayoutShare_saturate(h)};
      kxLayoutElement_setRect(element, &placed);
    }
    x += w + spacing;
    // The row is as tall as its tallest element, so the next row begins below all of them.
    rowHeight = std::max(rowHeight, h);
  }
  // The answer is one bottom margin below the last row.
  return kxLayoutShare_saturate(y + rowHeight + margin);
}

bool kxFlowLayout::create(kxFlowLayout* self) {
  if (!kxFields_create(self)) return false;
  self->rect = {0, 0, 0, 0};
  return true;
}

void kxFlowLayout::destroy(kxFlowLayout* self) {
  kxLayoutList_releaseElements(self->elements);
  kxFields_destroy(self);
}

kxSize kxFlowLayout::getMinimumSize(kxFlowLayout* self) {
  // Without a parent widget the flow runs at width 0, so every element after one of nonzero height
  // starts a new row.
  kxRect over{0, 0, 0, 0};
  if (self->parentWidget) {
    over.w = kxWidget_getRect(self->parentWidget)->w;
    over.h = kxWidget_getRect(self->parentWidget)->h;
  }
  // The width sums the minimum widths, without spacings or margins. The height starts from the
  // flow's height and rises to any taller minimum.
  kxInt64 width = 0;
  kxInt64 height = kxFlowLayout_layout(self, &over, false);
  for (kxListItem* item = self->elements->first; item; item = item->next) {
    kxSize minimum = kxLayoutElement_getMinimumSize(kxLayoutList_element(item));
    width += minimum.w;
    height = std::max<kxInt64>(height, minimum.h);
  }
  return {kxLayoutShare_saturate(width), kxLayoutShare_saturate(height)};
}

// Goes through the element dispatch, so all three sizes are the same value, and each query runs
// the flow again.
kxSize kxFlowLayout::getPreferredSize(kxFlowLayout* self) { return kxLayoutElement_getMinimumSize(self); }

kxSize kxFlowLayout::getMaximumSize(kxFlowLayout* self) { return kxLayoutElement_getMinimumSize(self); }

void kxFlowLayout::setRect(kxFlowLayout* self, const kxRect* rect) {
  if (!rect) return;
  // The elements are placed before the rect is stored, so getRect answers the previous rectangle
  // while they are being set.
  kxFlowLayout_layout(self, rect, true);
  self->rect = *rect;
}

kxRect kxFlowLayout::getRect(kxFlowLayout* self) { return self->rect; }

void kxFlowLayout::addElement(kxFlowLayout* self, kxLayoutElement* element) {
  kxLayoutList_insert(self, self->elements, element, -1);
}

void kxFlowLayout::addElementAt(kxFlowLayout* self, kxLayoutElement* element, kxInt32 index) {
  kxLayoutList_insert(self, self->elements, element, index);
}

kxLayoutElement* kxFlowLayout::getElementAt(kxFlowLayout* self, kxInt32 index) {
  return static_cast<kxLayoutElement*>(kxList_getAt(self->elements, index));
}

kxLayoutElement* kxFlowLayout::removeElementAt(kxFlowLayout* self, kxInt32 index) {
  // The removed element is handed back, and the list no longer holds it.
  return kxLayoutList_remove(self->elements, index);
}

kxInt32 kxFlowLayout::getCount(kxFlowLayout* self) { return self->elements->count; }

void kxFlowLayout::reparentLayouts(kxFlowLayout* self) { kxLayoutList_reparent(self, self->elements); }
