#include "kxList.h"

#include <algorithm>
#include <utility>

KX_DEFINE_CLASS(kxList)

// ---- linking ----------------------------------------------------------------------------

// Items are made by the item manager, so a wrapping container decides what an element is.
static kxListItem* makeListItem(kxList* self, void* value) {
  return static_cast<kxListItem*>(kxContainer_newItem(self->itemManager, value));
}

// Puts item between before and after (either may be null: an end of the list).
static kxListItem* link(kxList* self, kxListItem* item, kxListItem* before, kxListItem* after) {
  if (!item) return nullptr;
  item->prev = before;
  item->next = after;
  (before ? before->next : self->first) = item;
  (after ? after->prev : self->last) = item;
  ++self->count;
  return item;
}

// Takes item out of the chain and deletes it together with its element.
static void unlink(kxList* self, kxListItem* item) {
  (item->prev ? item->prev->next : self->first) = item->next;
  (item->next ? item->next->prev : self->last) = item->prev;
  --self->count;
  kxContainer_deleteItem(self->itemManager, item);
}

static void resetChain(kxList* self) {
  self->first = nullptr;
  self->last = nullptr;
  self->count = 0;
}

// Appends a copy of every element of source, front to back, made by destination's descriptor.
static void appendElements(kxList* destination, kxList* source) {
  for (kxListItem* item = source->first; item; item = item->next) kxList_pushBack(destination, item->data);
}

static bool sameListDescriptor(kxList* a, kxList* b) {
  kxElementDesc x = a->element();
  kxElementDesc y = b->element();
  return x.size == y.size && x.storePointer == y.storePointer && x.constructor == y.constructor;
}

// ---- class operations -------------------------------------------------------------------

bool kxList::create(kxList* self) {
  if (!kxSuper<kxList>()->create(self)) return false;
  resetChain(self);
  kxContainer_setItemConstructor(self, &kxCtorOf<kxListItem>);
  return true;
}

// Copies the elements, as a set's assign does: a list that kept its old elements after a
// successful assign would silently differ from its source.
bool kxList::assign(kxList* self, kxBaseClass* source) {
  if (!kxOOP_objectIsClassOf(source, "kxList")) return false;
  auto* list = static_cast<kxList*>(source);
  if (!sameListDescriptor(self, list)) return false;
  if (!kxSuper<kxList>()->assign(self, source)) return false;
  if (list == self) return true;
  kxList_empty(self);
  appendElements(self, list);
  return true;
}

kxBaseClass* kxList::clone(kxList* self, kxList* destination) {
  if (destination == self) return nullptr;
  if (!kxSuper<kxList>()->clone(self, destination)) return nullptr;
  resetChain(destination);
  appendElements(destination, self);
  return destination;
}

void kxList::destroy(kxList* self) {
  kxSuper<kxList>()->destroy(self);
  kxList_empty(self);
}

kxInt32 kxList::getSize(kxList* self) { return self->count; }

void kxList::sort(kxList* self, kxCompareFunc compare) { kxList_quickSort(self->first, self->last, compare); }

// ---- list operations --------------------------------------------------------------------

kxListItem* kxList::pushBack(kxList* self, void* value) {
  return link(self, makeListItem(self, value), self->last, nullptr);
}

kxListItem* kxList::pushFront(kxList* self, void* value) {
  return link(self, makeListItem(self, value), nullptr, self->first);
}

kxListItem* kxList::insertPrev(kxList* self, kxListItem* item, void* value) {
  if (!item) return nullptr;
  if (item == self->first) return kxList_pushFront(self, value);
  return link(self, makeListItem(self, value), item->prev, item);
}

kxListItem* kxList::insertNext(kxList* self, kxListItem* item, void* value) {
  if (!item) return nullptr;
  if (item == self->last) return kxList_pushBack(self, value);
  return link(self, makeListItem(self, value), item, item->next);
}

kxListItem* kxList::popFront(kxList* self) {
  if (!self->first) return nullptr;
  unlink(self, self->first);
  return self->first;
}

kxListItem* kxList::popBack(kxList* self) {
  if (!self->last) return nullptr;
  unlink(self, self->last);
  return self->last;
}

kxListItem* kxList::removeItem(kxList* self, kxListItem* item) {
  if (!item) return nullptr;
  if (item == self->first) return kxList_popFront(self);
  if (item == self->last) return kxList_popBack(self);
  kxListItem* before = item->prev;
  unlink(self, item);
  return before;
}

kxListItem* kxList::find(kxList* self, const void* key) {
  if (!self->compareFunction) return nullptr;
  for (kxListItem* item = self->first; item; item = item->next) {
    if (self->compareFunction(item->data, key) == 0) return item;
  }
  return nullptr;
}

void* kxList::getBack(kxList* self) { return self->last ? self->last->data : nullptr; }

void* kxList::getFront(kxList* self) { return self->first ? self->first->data : nullptr; }

// The chain is detached first so that the list reads empty while elements are released.
void kxList::empty(kxList* self) {
  kxListItem* item = self->first;
  resetChain(self);
  while (item) {
    kxListItem* following = item->next;
    kxContainer_deleteItem(self->itemManager, item);
    item = following;
  }
}

void* kxList::getAt(kxList* self, kxInt32 index) {
  kxListItem* item = kxList_getItemAt(self, index);
  return item ? item->data : nullptr;
}

kxListItem* kxList::getItemAt(kxList* self, kxInt32 index) {
  if (index < 0) return nullptr;
  kxListItem* item = self->first;
  for (kxInt32 step = 0; item && step < index; ++step) item = item->next;
  return item;
}

kxListItem* kxList::removeAt(kxList* self, kxInt32 index) {
  if (index < 0 || index >= self->count) return nullptr;
  return kxList_removeItem(self, kxList_getItemAt(self, index));
}

// ---- sorting ----------------------------------------------------------------------------

namespace {

// A run of n items from lo to hi.
struct kxListRange {
  kxListItem* lo;
  kxListItem* hi;
  kxInt32 n;
};

// Below this size a pivot probe costs more than an unlucky pivot.
constexpr kxInt32 kxListProbeRunSize = 16;

// Picks the probe positions. Fixed seed: the same input always sorts the same way, while no
// natural pattern (sorted, reversed, organ pipe) lines up with the probes.
struct kxListProbe {
  kxUInt64 state = 0x9E3779B97F4A7C15ull;

  kxInt32 below(kxInt32 n) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<kxInt32>((state >> 33) % static_cast<kxUInt64>(n));
  }
};

void swapData(kxListItem* a, kxListItem* b) { std::swap(a->data, b->data); }

kxListItem* advance(kxListItem* item, kxInt32 steps) {
  for (kxInt32 step = 0; step < steps; ++step) item = item->next;
  return item;
}

// Items from lo to hi, or 0 when hi does not follow lo.
kxInt32 span(kxListItem* lo, kxListItem* hi) {
  kxInt32 n = 1;
  for (kxListItem* item = lo; item != hi; item = item->next) {
    if (!item->next || n == INT32_MAX) return 0;
    ++n;
  }
  return n;
}

// Moves the median of three elements taken at probe positions to hi, so that no input order
// makes every pass peel off one element.
void placeMedianLast(const kxListRange& r, kxCompareFunc compare, kxListProbe& probe) {
  kxInt32 at[3] = {probe.below(r.n), probe.below(r.n), probe.below(r.n)};
  std::sort(at, at + 3);
  kxListItem* a = advance(r.lo, at[0]);
  kxListItem* b = advance(a, at[1] - at[0]);
  kxListItem* c = advance(b, at[2] - at[1]);
  if (compare(b->data, a->data) < 0) swapData(a, b);
  if (compare(c->data, b->data) < 0) swapData(b, c);
  if (compare(b->data, a->data) < 0) swapData(a, b);
  swapData(b, r.hi);
}

// Splits the run around hi's element into smaller, equal and larger parts and returns the outer
// two. The equal part is final, so runs of equal elements cost one pass.
std::pair<kxListRange, kxListRange> partition(const kxListRange& r, kxCompareFunc compare) {
  void* pivot = r.hi->data;
  kxListItem* lessEnd = r.lo;
  kxListItem* equalEnd = r.lo;
  kxInt32 less = 0;
  kxInt32 equal = 0;
  kxListItem* j = r.lo;
  for (kxInt32 k = 1; k < r.n; ++k, j = j->next) {
    int order = compare(j->data, pivot);
    if (order > 0) continue;
    swapData(equalEnd, j);
    if (order < 0) {
      swapData(lessEnd, equalEnd);
      lessEnd = lessEnd->next;
      ++less;
    } else {
      ++equal;
    }
    equalEnd = equalEnd->next;
  }
  swapData(equalEnd, r.hi);
  kxListRange smaller{r.lo, lessEnd->prev, less};
  kxListRange larger{equalEnd->next, r.hi, r.n - less - equal - 1};
  return {smaller, larger};
}

// Recurses into the shorter part and loops on the longer, so the depth stays below log2(n).
void sortRange(kxListRange r, kxCompareFunc compare, kxListProbe& probe) {
  while (r.n > 1) {
    if (r.n > kxListProbeRunSize) placeMedianLast(r, compare, probe);
    auto [shorter, longer] = partition(r, compare);
    if (shorter.n > longer.n) std::swap(shorter, longer);
    sortRange(shorter, compare, probe);
    r = longer;
  }
}

}  // namespace

void kxList_quickSort(kxListItem* lo, kxListItem* hi, kxCompareFunc compare) {
  if (!lo || !hi || !compare) return;
  kxListProbe probe;
  sortRange({lo, hi, span(lo, hi)}, compare, probe);
}

bool kxList_describe(kxList* list, const kxElementDesc& desc, kxCompareFunc compare) {
  if (desc.constructor) kxSequenceContainer_setElementConstructor(list, desc.constructor);
  kxSequenceContainer_setElementSize(list, desc.size, desc.storePointer);
  kxContainer_setCompareFunction(list, compare);
  return true;
}
