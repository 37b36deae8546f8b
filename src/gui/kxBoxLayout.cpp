/*
 * Lays out elements in one row or column. totalOf sums one kind of element size (minimum,
 * preferred or maximum) along the box and keeps the largest breadth across it, and the three size
 * getters add the margins to that total. setRect picks one share with kxLayoutShare_choose from
 * the length left inside the margins and the three totals. It then walks the element list in
 * order, giving each element its length under that share plus its content offset, and the whole
 * inner breadth across the box. Springs, spacings and stretches are spring elements inserted into
 * the same list, so they take part in the share like any other element.
 */
#include "kxBoxLayout.h"

#include <algorithm>

#include "kxLayoutShare.h"
#include "kxLayoutList.h"
#include "kxSpringElement.h"

KX_DEFINE_CLASS(kxBoxLayout)

namespace {
using SizeOf = kxLayoutShare_SizeOf;

// Any non-zero orientation counts as vertical; only 0 is horizontal.
bool isVertical(kxBoxLayout* self) { return self->orientation != 0; }
// along reads the size on the box's axis (the height when vertical) and across reads the other
// one.
kxInt64 along(kxSize s, bool vertical) { return vertical ? s.h : s.w; }
kxInt64 across(kxSize s, bool vertical) { return vertical ? s.w : s.h; }

// The summed length along the box and the largest breadth across it.
struct Total {
  kxInt64 along = 0;
  kxInt64 across = 0;
};

// One kind of size over all elements, content offsets and spacings included, margins not.
Total totalOf(kxBoxLayout* self, SizeOf sizeOf) {
  bool vertical = isVertical(self);
  Total total;
  bool first = true;
  for (kxListItem* item = self->elements->first; item; item = item->next) {
    kxSize size = sizeOf(kxLayoutList_element(item));
    kxSize offset = kxLayoutElement_getContentOffset(kxLayoutList_element(item));
    total.along += along(size, vertical) + along(offset, vertical);
    kxInt64 breadth = across(size, vertical) + across(offset, vertical);
    // Seeding the breadth from the first element stops the initial 0 from hiding a negative
    // breadth.
    total.across = first ? breadth : std::max(total.across, breadth);
    first = false;
  }
  // Spacing goes only between neighbours, so 3 elements with spacing 4 add 8. The multiply is done
  // in 64 bits.
  if (self->elements->count >= 2) total.along += kxInt64(self->spacing) * (self->elements->count - 1);
  return total;
}

kxSize sizeWithMargins(kxBoxLayout* self, SizeOf sizeOf) {
  Total total = totalOf(self, sizeOf);
  // There is a margin at both ends of each axis: an along total of 100 with margin 5 gives 110,
  // clamped into 32 bits.
  kxInt64 margins = 2 * kxInt64(self->margin);
  kxInt32 a = kxLayoutShare_saturate(total.along + margins);
  kxInt32 c = kxLayoutShare_saturate(total.across + margins);
  // Maps the along and across results back to width and height.
  return isVertical(self) ? kxSize{c, a} : kxSize{a, c};
}

// The element's length along the box, its content offset included.
kxInt64 lengthOf(kxLayoutElement* e, const kxLayoutShare& share, bool vertical) {
  // Each element's minimum, preferred and maximum along the box go through the one share chosen
  // for the whole box.
  kxInt64 length = kxLayoutShare_length(share, along(kxLayoutShare_minimumOf(e), vertical), along(kxLayoutShare_preferredOf(e), vertical),
                                        along(kxLayoutShare_maximumOf(e), vertical));
  return kxLayoutShare_saturate(length + along(kxLayoutElement_getContentOffset(e), vertical));
}

}  // namespace

bool kxBoxLayout::create(kxBoxLayout* self) {
  // Nothing is set up unless the base create succeeds; a failed list allocation then fails
  // creation.
  if (!kxSuper<kxBoxLayout>()->create(self)) return false;
  self->orientation = 0;
  self->rect = {0, 0, 0, 0};
  self->elements = kxPtrList_ctor(nullptr, true);
  return self->elements != nullptr;
}

void kxBoxLayout::destroy(kxBoxLayout* self) {
  // The list is freed before the base destroy runs.
  kxLayoutList_free(self->elements);
  kxSuper<kxBoxLayout>()->destroy(self);
}

kxSize kxBoxLayout::getMinimumSize(kxBoxLayout* self) { return sizeWithMargins(self, kxLayoutShare_minimumOf); }

kxSize kxBoxLayout::getPreferredSize(kxBoxLayout* self) { return sizeWithMargins(self, kxLayoutShare_preferredOf); }

kxSize kxBoxLayout::getMaximumSize(kxBoxLayout* self) { return sizeWithMargins(self, kxLayoutShare_maximumOf); }

void kxBoxLayout::setRect(kxBoxLayout* self, const kxRect* rect) {
  // A null rect is ignored; otherwise the rect is stored even when the list is empty.
  if (!rect) return;
  self->rect = *rect;
  bool vertical = isVertical(self);
  kxInt64 margin = self->margin;
  kxSize outer{rect->w, rect->h};
  // This is the inner length, e.g. width 200 with margin 10 gives 180; it can go negative when the
  // margins exceed the rect.
  kxInt64 avail = along(outer, vertical) - 2 * margin;
  kxInt32 cross = kxLayoutShare_saturate(across(outer, vertical) - 2 * margin);
  kxLayoutShare share = kxLayoutShare_choose(avail, totalOf(self, kxLayoutShare_minimumOf).along, totalOf(self, kxLayoutShare_preferredOf).along,
                                             totalOf(self, kxLayoutShare_maximumOf).along);
  // The running position is kept in 64 bits and clamped only when each element is placed.
  kxInt64 position = (vertical ? rect->y : rect->x) + margin;
  kxInt32 crossAt = kxLayoutShare_saturate((vertical ? rect->x : rect->y) + margin);
  for (kxListItem* item = self->elements->first; item; item = item->next) {
    kxLayoutElement* element = kxLayoutList_element(item);
    kxInt64 length = lengthOf(element, share, vertical);
    kxInt32 at = kxLayoutShare_saturate(position);
    // For a horizontal box at 0,0 of 200 x 50 with margin 10, the first element lands at x 10, y
    // 10, 30 high.
    kxRect placed = vertical ? kxRect{crossAt, at, cross, kxInt32(length)} : kxRect{at, crossAt, kxInt32(length), cross};
    kxLayoutElement_setRect(element, &placed);
    // Spacing is added after every element; after the last one it is never read.
    position += length + self->spacing;
  }
}

kxRect kxBoxLayout::getRect(kxBoxLayout* self) { return self->rect; }

void kxBoxLayout::addElement(kxBoxLayout* self, kxLayoutElement* element) {
  // An index of -1 appends.
  kxLayoutList_insert(self, self->elements, element, -1);
}

void kxBoxLayout::addElementAt(kxBoxLayout* self, kxLayoutElement* element, kxInt32 index) {
  kxLayoutList_insert(self, self->elements, element, index);
}

kxLayoutElement* kxBoxLayout::getElementAt(kxBoxLayout* self, kxInt32 index) {
  return static_cast<kxLayoutElement*>(kxList_getAt(self->elements, index));
}

kxLayoutElement* kxBoxLayout::removeElementAt(kxBoxLayout* self, kxInt32 index) {
  return kxLayoutList_remove(self->elements, index);
}

kxInt32 kxBoxLayout::getCount(kxBoxLayout* self) { return self->elements->count; }

void kxBoxLayout::setOrientation(kxBoxLayout* self, kxInt32 orientation) { self->orientation = orientation; }

kxInt32 kxBoxLayout::getOrientation(kxBoxLayout* self) { return self->orientation; }

void kxBoxLayout::insertSpring(kxBoxLayout* self, kxInt32 min, kxInt32 max, kxInt32 index) {
  // If the spring cannot be allocated, nothing is inserted.
  kxSpringElement* spring = kxSpringElement_ctor(nullptr, true);
  if (!spring) return;
  kxSpringElement_setParentLayout(spring, self);
  kxSpringElement_setMinSize(spring, min);
  kxSpringElement_setMaxSize(spring, max);
  // An index inside the list puts the spring after that element, and any other index appends it.
  // With 3 elements, index 0 inserts at 1 and index 5 appends.
  bool inside = index >= 0 && index < self->elements->count;
  kxLayoutList_insert(self, self->elements, spring, inside ? index + 1 : -1);  // after the element at index
}

void kxBoxLayout::insertSpacing(kxBoxLayout* self, kxInt32 size, kxInt32 index) {
  // A spacing is a spring whose minimum equals its maximum, so its length stays fixed.
  kxBoxLayout_insertSpring(self, size, size, index);
}

void kxBoxLayout::insertStretch(kxBoxLayout* self, kxInt32 min, kxInt32 index) {
  // A stretch is a spring with the given minimum and a maximum of 65535, so it can take up spare
  // length.
  kxBoxLayout_insertSpring(self, min, 65535, index);
}
