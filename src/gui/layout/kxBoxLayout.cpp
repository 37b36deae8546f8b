/*
 * Computes a box's three sizes and places its elements one after another along its direction. Size
 * queries go through sizeOf, which reads every element's three sizes and content offset once per
 * outermost call and keeps the results on the box. setRect reads the elements afresh and lets
 * kxLayoutShare turn the free room into each element's length. A thread-local pass number ties the
 * kept sizes to the outermost call, and every change to the element list or orientation clears
 * them so the next query reads again.
 */
#include "kxBoxLayout.h"

#include <algorithm>
#include <vector>

#include "kxLayoutList.h"
#include "kxLayoutShare.h"
#include "kxSpringElement.h"

KX_DEFINE_CLASS(kxBoxLayout)

namespace {
enum Kind { Minimum, Preferred, Maximum };

bool isVertical(kxBoxLayout* self) { return self->orientation != 0; }
kxInt64 along(kxSize s, bool vertical) { return vertical ? s.h : s.w; }
kxInt64 across(kxSize s, bool vertical) { return vertical ? s.w : s.h; }

// The outermost box call under way on this thread, 0 when none. The sizes a box reads within it
// are kept until it returns: without that, every level of a nest would read its whole subtree
// again, three times over.
thread_local kxUInt64 currentPass = 0;
// lastPass only grows from 0, so every outermost call gets a new nonzero number. A box's sizesPass
// from an earlier call, or the 0 set by forgetSizes, never equals it.
thread_local kxUInt64 lastPass = 0;

// Opens a pass for the outermost call; calls nested in it join that pass.
class Pass {
 public:
  // A Pass made while currentPass is 0 is the outermost and takes the next number. Nested ones
  // leave currentPass alone, and only the outermost one's destructor sets it back to 0.
  Pass() : outermost_(currentPass == 0) {
    if (outermost_) currentPass = ++lastPass;
  }
  ~Pass() {
    if (outermost_) currentPass = 0;
  }
  // A copy of the outermost Pass would also reset currentPass when destroyed, ending the pass
  // while the original is still alive.
  Pass(const Pass&) = delete;
  Pass& operator=(const Pass&) = delete;

 private:
  bool outermost_;
};

// What one element reports, read once per call.
struct Hints {
  kxSize size[3];  // by Kind
  kxSize offset;
};

// Reads the four values of each element in list order, so hints[i] belongs to the i-th element, as
// setRect relies on.
std::vector<Hints> hintsOf(kxBoxLayout* self) {
  std::vector<Hints> hints;
  hints.reserve(size_t(self->elements->count));
  for (kxListItem* item = self->elements->first; item; item = item->next) {
    kxLayoutElement* e = kxLayoutList_element(item);
    hints.push_back(
        {{kxLayoutElement_getMinimumSize(e), kxLayoutElement_getPreferredSize(e), kxLayoutElement_getMaximumSize(e)},
         kxLayoutElement_getContentOffset(e)});
  }
  return hints;
}

struct Total {
  kxInt64 along = 0;
  kxInt64 across = 0;
};

// One kind of size over all elements, content offsets and spacings included, margins not.
Total totalOf(kxBoxLayout* self, const std::vector<Hints>& hints, Kind kind) {
  // In a row with spacing 5, elements of 50×20 and 30×40 without offsets give along 50 + 30 + 5 =
  // 85 and across 40. With no elements, both stay 0.
  bool vertical = isVertical(self);
  Total total;
  bool first = true;
  for (const Hints& h : hints) {
    total.along += along(h.size[kind], vertical) + along(h.offset, vertical);
    kxInt64 breadth = across(h.size[kind], vertical) + across(h.offset, vertical);
    // The first element sets the breadth outright rather than being compared with 0.
    total.across = first ? breadth : std::max(total.across, breadth);
    first = false;
  }
  // Spacing goes only between neighbours: n elements add n − 1 spacings.
  if (hints.size() >= 2) total.along += kxInt64(self->spacing) * kxInt64(hints.size() - 1);
  return total;
}

// The margin counts on both sides: the 85×40 row with margin 10 becomes 105×60.
kxSize withMargins(kxBoxLayout* self, Total total) {
  kxInt64 margins = 2 * kxInt64(self->margin);
  kxInt32 a = kxLayoutShare_saturate(total.along + margins);
  kxInt32 c = kxLayoutShare_saturate(total.across + margins);
  // Along and across are turned back into width and height by the direction.
  return isVertical(self) ? kxSize{c, a} : kxSize{a, c};
}

// One of the box's sizes; the three are read together once per pass.
kxSize sizeOf(kxBoxLayout* self, Kind kind) {
  Pass pass;
  // The Pass above makes currentPass nonzero, so a box queried again in the same outermost call
  // reuses its first reading. All three kinds are filled at once, so a later query for any kind
  // finds them.
  if (self->sizesPass != currentPass) {
    std::vector<Hints> hints = hintsOf(self);
    for (Kind k : {Minimum, Preferred, Maximum}) self->sizes[k] = withMargins(self, totalOf(self, hints, k));
    self->sizesPass = currentPass;
  }
  return self->sizes[kind];
}

// The element's length along the box, its content offset included.
kxInt64 lengthOf(const Hints& h, const kxLayoutShare& share, bool vertical) {
  // The share picks a length from the element's own three lengths. The offset is added afterwards,
  // as totalOf counted it in every total.
  kxInt64 length = kxLayoutShare_length(share, along(h.size[Minimum], vertical), along(h.size[Preferred], vertical),
                                        along(h.size[Maximum], vertical));
  return kxLayoutShare_saturate(length + along(h.offset, vertical));
}

// Sizes read earlier in the pass no longer hold once the elements or their direction change.
void forgetSizes(kxBoxLayout* self) { self->sizesPass = 0; }

}  // namespace

bool kxBoxLayout::create(kxBoxLayout* self) {
  if (!kxFields_create(self)) return false;
  self->orientation = 0;
  self->rect = {0, 0, 0, 0};
  // 0 never equals a running pass, so the first query reads the elements.
  forgetSizes(self);
  return true;
}

void kxBoxLayout::destroy(kxBoxLayout* self) {
  // Drops the one reference held on each element before the list field itself is destroyed.
  kxLayoutList_releaseElements(self->elements);
  kxFields_destroy(self);
}

// Within one outermost call, only the first of these three queries reads the elements.
kxSize kxBoxLayout::getMinimumSize(kxBoxLayout* self) { return sizeOf(self, Minimum); }

kxSize kxBoxLayout::getPreferredSize(kxBoxLayout* self) { return sizeOf(self, Preferred); }

kxSize kxBoxLayout::getMaximumSize(kxBoxLayout* self) { return sizeOf(self, Maximum); }

void kxBoxLayout::setRect(kxBoxLayout* self, const kxRect* rect) {
  // A null rect leaves the box, its stored rect and its elements untouched.
  if (!rect) return;
  // Opens a pass, so nested boxes read their sizes once across this placement and every placement
  // it sets off.
  Pass pass;
  self->rect = *rect;
  bool vertical = isVertical(self);
  kxInt64 margin = self->margin;
  kxSize outer{rect->w, rect->h};
  // avail is negative when the margins exceed the box's length.
  kxInt64 avail = along(outer, vertical) - 2 * margin;
  kxInt32 cross = kxLayoutShare_saturate(across(outer, vertical) - 2 * margin);
  std::vector<Hints> hints = hintsOf(self);
  kxLayoutShare share =
      kxLayoutShare_choose(avail, totalOf(self, hints, Minimum).along, totalOf(self, hints, Preferred).along,
                           totalOf(self, hints, Maximum).along);
  // The position is kept in 64 bits and saturated per element, so a long run does not wrap midway.
  kxInt64 position = (vertical ? rect->y : rect->x) + margin;
  kxInt32 crossAt = kxLayoutShare_saturate((vertical ? rect->x : rect->y) + margin);
  size_t index = 0;
  // The index bound keeps hints[index] inside the vector read at the start.
  for (kxListItem* item = self->elements->first; item && index < hints.size(); item = item->next, ++index) {
    kxInt64 length = lengthOf(hints[index], share, vertical);
    kxInt32 at = kxLayoutShare_saturate(position);
    kxRect placed =
        vertical ? kxRect{crossAt, at, cross, kxInt32(length)} : kxRect{at, crossAt, kxInt32(length), cross};
    kxLayoutElement_setRect(kxLayoutList_element(item), &placed);
    // With spacing 5, an element at x = 10 of length 50 puts the next one at 65.
    position += length + self->spacing;
  }
}

kxRect kxBoxLayout::getRect(kxBoxLayout* self) { return self->rect; }

void kxBoxLayout::addElement(kxBoxLayout* self, kxLayoutElement* element) {
  // Cleared before inserting, so a later query in the same pass reads the new list.
  forgetSizes(self);
  kxLayoutList_insert(self, self->elements, element, -1);
}

void kxBoxLayout::addElementAt(kxBoxLayout* self, kxLayoutElement* element, kxInt32 index) {
  forgetSizes(self);
  kxLayoutList_insert(self, self->elements, element, index);
}

// The index goes straight to the list, and no reference is taken for the caller.
kxLayoutElement* kxBoxLayout::getElementAt(kxBoxLayout* self, kxInt32 index) {
  return static_cast<kxLayoutElement*>(kxList_getAt(self->elements, index));
}

kxLayoutElement* kxBoxLayout::removeElementAt(kxBoxLayout* self, kxInt32 index) {
  forgetSizes(self);
  return kxLayoutList_remove(self->elements, index);
}

kxInt32 kxBoxLayout::getCount(kxBoxLayout* self) { return self->elements->count; }

void kxBoxLayout::setOrientation(kxBoxLayout* self, kxInt32 orientation) {
  // The orientation decides which side is along, so kept sizes would have width and height
  // swapped.
  forgetSizes(self);
  self->orientation = orientation;
}

kxInt32 kxBoxLayout::getOrientation(kxBoxLayout* self) { return self->orientation; }

void kxBoxLayout::insertSpring(kxBoxLayout* self, kxInt32 min, kxInt32 max, kxInt32 index) {
  // When no spring can be made, nothing is inserted.
  kxSpringElement* spring = kxSpringElement_ctor(nullptr, true);
  if (!spring) return;
  kxSpringElement_setParentLayout(spring, self);
  kxSpringElement_setMinSize(spring, min);
  kxSpringElement_setMaxSize(spring, max);
  // In a list of 3, index 0 inserts at 1, just after the first element; index 3 or −1 appends.
  bool inside = index >= 0 && index < self->elements->count;
  forgetSizes(self);
  kxLayoutList_insert(self, self->elements, spring, inside ? index + 1 : -1);  // after the element at index
}

void kxBoxLayout::insertSpacing(kxBoxLayout* self, kxInt32 size, kxInt32 index) {
  kxBoxLayout_insertSpring(self, size, size, index);
}

void kxBoxLayout::insertStretch(kxBoxLayout* self, kxInt32 min, kxInt32 index) {
  kxBoxLayout_insertSpring(self, min, 65535, index);
}

void kxBoxLayout::reparentLayouts(kxBoxLayout* self) { kxLayoutList_reparent(self, self->elements); }
