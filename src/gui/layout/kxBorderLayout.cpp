/*
 * Places elements on the sides and in the centre of a rectangle. Each entry in the owned list
 * pairs an element with a border position. setRect stacks Top entries downward and Bottom entries
 * upward at the full inner width. Left entries then go rightward and Right entries leftward at
 * their preferred widths, within the band left between them. The centre element gets what remains.
 * Plain adds use the Left position, and widgets and layouts are wrapped before they enter the
 * list.
 */
#include "kxBorderLayout.h"

#include "kxLayoutShare.h"
#include "kxPtrList.h"
#include "kxWidget.h"
#include "kxWidgetElement.h"
#include "kxm.h"

KX_DEFINE_CLASS(kxBorderLayout)

namespace {
// Each list item's data is an entry allocated with kxm_alloc.
kxBorderEntry* entryOf(kxListItem* item) { return static_cast<kxBorderEntry*>(item->data); }

void insertEntry(kxBorderLayout* self, kxLayoutElement* element, kxInt32 position, kxInt32 index) {
  // A null element or the layout itself is ignored.
  if (!element || element == self) return;
  auto* entry = static_cast<kxBorderEntry*>(kxm_alloc(sizeof(kxBorderEntry)));
  // A non-negative index inserts before the item found there; with no item found, the entry is
  // appended.
  kxListItem* item = index >= 0 ? kxList_getItemAt(self->entries, index) : nullptr;
  if (entry) *entry = {element, position};
  // On any failure the entry is freed and the element released, so the layout takes over the
  // caller's reference either way.
  if (!entry || !(item ? kxList_insertPrev(self->entries, item, entry) : kxList_pushBack(self->entries, entry))) {
    kxm_free(entry);
    kxOOP_release(element);
    return;
  }
  // Layouts are reparented after each successful insert.
  kxLayout_reparentLayouts(self);
}

// Left, Right and Centre widths add up, and Top, Bottom and Centre heights add up. Left 50x10,
// Centre 100x80 and Top 30x20 give 150 x 100, without margin or spacing.
kxSize sumOf(kxBorderLayout* self, kxSize (*sizeOf)(kxLayoutElement*)) {
  kxInt64 w = 0;
  kxInt64 h = 0;
  for (kxListItem* item = self->entries->first; item; item = item->next) {
    kxInt32 position = entryOf(item)->position;
    kxSize size = sizeOf(entryOf(item)->element);
    if (position == kxBorderPosition_Left || position == kxBorderPosition_Right ||
        position == kxBorderPosition_Centre) {
      w += size.w;
    }
    if (position == kxBorderPosition_Top || position == kxBorderPosition_Bottom ||
        position == kxBorderPosition_Centre) {
      h += size.h;
    }
  }
  return {kxLayoutShare_saturate(w), kxLayoutShare_saturate(h)};
}

// Gives the element the rectangle and answers the one it actually took.
kxRect place(kxLayoutElement* element, kxInt64 x, kxInt64 y, kxInt64 w, kxInt64 h) {
  kxRect r{kxLayoutShare_saturate(x), kxLayoutShare_saturate(y), kxLayoutShare_saturate(w), kxLayoutShare_saturate(h)};
  kxLayoutElement_setRect(element, &r);
  // Reads the rect back because the element may not take the one requested.
  return kxLayoutElement_getRect(element);
}
}  // namespace

bool kxBorderLayout::create(kxBorderLayout* self) {
  self->rect = {0, 0, 0, 0};
  return kxFields_create(self);
}

void kxBorderLayout::destroy(kxBorderLayout* self) {
  // The entry list may be null if creation failed; each element is released and its entry freed.
  for (kxListItem* item = self->entries ? self->entries->first : nullptr; item; item = item->next) {
    kxOOP_release(entryOf(item)->element);
    kxm_free(entryOf(item));
  }
  kxFields_destroy(self);
}

kxSize kxBorderLayout::getMinimumSize(kxBorderLayout* self) { return sumOf(self, kxLayoutShare_minimumOf); }

kxSize kxBorderLayout::getPreferredSize(kxBorderLayout* self) { return sumOf(self, kxLayoutShare_preferredOf); }

kxSize kxBorderLayout::getMaximumSize(kxBorderLayout* self) { return sumOf(self, kxLayoutShare_preferredOf); }

void kxBorderLayout::setRect(kxBorderLayout* self, const kxRect* rect) {
  // Without entries, even the rect is not stored.
  if (!rect || !self->entries->first) return;
  self->rect = *rect;
  kxInt64 m = self->margin;
  kxInt64 s = kxLayout_getSpacing(self);
  kxInt64 left = rect->x + m;
  kxInt64 width = rect->w - 2 * m;
  kxInt64 rightEdge = kxInt64(rect->x) + rect->w - m;
  kxInt64 bottomEdge = kxInt64(rect->y) + rect->h - m;
  kxInt64 top = rect->y + m;
  kxInt64 bottomUsed = 0;
  kxLayoutElement* centre = nullptr;
  for (kxListItem* item = self->entries->first; item; item = item->next) {
    kxLayoutElement* e = entryOf(item)->element;
    kxSize pref = kxLayoutElement_getPreferredSize(e);
    if (entryOf(item)->position == kxBorderPosition_Top) {
      // Each Top entry is placed at the current top at full width; the height it took plus spacing
      // moves top down.
      top += place(e, left, top, width, pref.h).h + s;
    } else if (entryOf(item)->position == kxBorderPosition_Bottom) {
      kxRect at = kxLayoutElement_getRect(e);
      // A Bottom entry is placed once only to learn the height it takes, then moved above the
      // earlier ones. With bottom edge 200 and spacing 4, heights 20 and 10 land at y 180 and 166.
      kxInt64 h = place(e, at.x, at.y, width, pref.h).h;
      bottomUsed += s + h;
      place(e, left, bottomEdge - (bottomUsed - s), width, h);
    } else if (entryOf(item)->position == kxBorderPosition_Centre) {
      // Only the last Centre entry is kept.
      centre = e;
    }
  }
  // The height of the band between the Top and Bottom stacks, with their spacings already counted.
  kxInt64 middle = bottomEdge - bottomUsed - top;
  kxInt64 leftUsed = 0;
  kxInt64 rightUsed = 0;
  for (kxListItem* item = self->entries->first; item; item = item->next) {
    kxLayoutElement* e = entryOf(item)->element;
    kxSize pref = kxLayoutElement_getPreferredSize(e);
    if (entryOf(item)->position == kxBorderPosition_Left) {
      // Left entries stack rightward from the inner left edge, each advancing by the width it took
      // plus spacing.
      leftUsed += place(e, left + leftUsed, top, pref.w, middle).w + s;
    } else if (entryOf(item)->position == kxBorderPosition_Right) {
      kxRect at = kxLayoutElement_getRect(e);
      // Right entries use the same two steps as Bottom ones: they are placed to learn their width,
      // then moved left of the earlier ones.
      kxRect took = place(e, at.x, at.y, pref.w, middle);
      rightUsed += s + took.w;
      place(e, rightEdge - (rightUsed - s), top, took.w, took.h);
    }
  }
  // The centre takes the inner width less everything the Left and Right stacks used, spacings
  // included.
  if (centre) place(centre, left + leftUsed, top, width - leftUsed - rightUsed, middle);
}

kxRect kxBorderLayout::getRect(kxBorderLayout* self) { return self->rect; }

void kxBorderLayout::addElement(kxBorderLayout* self, kxLayoutElement* element) {
  // Plain adds go to the Left position, at the end of the list.
  insertEntry(self, element, kxBorderPosition_Left, -1);
}

void kxBorderLayout::addElementAt(kxBorderLayout* self, kxLayoutElement* element, kxInt32 index) {
  insertEntry(self, element, kxBorderPosition_Left, index);
}

kxLayoutElement* kxBorderLayout::getElementAt(kxBorderLayout* self, kxInt32 index) {
  auto* entry = static_cast<kxBorderEntry*>(kxList_getAt(self->entries, index));
  return entry ? entry->element : nullptr;
}

kxLayoutElement* kxBorderLayout::removeElementAt(kxBorderLayout* self, kxInt32 index) {
  auto* entry = static_cast<kxBorderEntry*>(kxList_getAt(self->entries, index));
  // An index with no entry gives null; otherwise the entry is freed and the element is returned
  // unreleased, so the caller gets the layout's reference.
  if (!entry) return nullptr;
  kxLayoutElement* element = entry->element;
  kxList_removeAt(self->entries, index);
  kxm_free(entry);
  return element;
}

kxInt32 kxBorderLayout::getCount(kxBorderLayout* self) { return self->entries->count; }

void kxBorderLayout::addWidgetAtPos(kxBorderLayout* self, kxWidget* widget, kxInt32 position) {
  // The widget is wrapped into a layout element before it is inserted.
  insertEntry(self, kxLayout_wrapWidget(self, widget), position, -1);
}

void kxBorderLayout::addElementAtPos(kxBorderLayout* self, kxLayout* layout, kxInt32 position) {
  // A null layout or the layout itself is ignored; the layout is wrapped in a new holder widget,
  // and it is released if the holder cannot be allocated.
  if (!layout || layout == self) return;
  kxWidget* holder = kxWidget_ctor(nullptr, true);
  if (!holder) {
    kxOOP_release(layout);
    return;
  }
  kxWidget_setLayout(holder, layout);
  kxBorderLayout_addWidgetAtPos(self, holder, position);
}
