/*
 * Keeps a row or column of panes separated by handles, with one record per pane (the pane and the
 * handle before it), followed by an end record created with a hidden handle and no pane. A size
 * event runs layOut, which pins the first handle at 0 and the end handle at the length, then
 * spreads that length over the visible handles and panes; on the first layout only, it also stores
 * each pane's size. A handle's position signal reaches slotHandlePositionChanged, which keeps the
 * handle apart from its neighbours and resizes the panes from the handle positions. getState and
 * setState turn every record into bytes and back. placeHandle raises adjusting, so handle moves
 * the splitter makes itself never reach the slot.
 */
#include "kxSplitter.h"

#include <algorithm>
#include <vector>

#include "kxEvent.h"
#include "kxSplitterLayoutDataArray.h"

KX_DEFINE_CLASS(kxSplitter)

namespace {

// Version written first in each state; setState refuses any other value.
constexpr kxInt16 kStateVersion = 1;
// Header bytes: 2 for the version plus 4 for the record count.
constexpr kxInt32 kStateHeader = 6;
// Bytes per record: three 1-byte flags plus three 4-byte values (position, stored width, stored
// height), so 3 + 12 = 15.
constexpr kxInt32 kStateRecord = 15;
// The smallest distance kept between a moved handle and each neighbouring handle.
constexpr kxInt32 kKeepApart = 20;

// Any nonzero orientation stacks the panes one above another, so lengths run along the height.
bool splitsAcross(kxSplitter* self) { return kxWidget_getOrientation(self) != 0; }
kxInt32 lengthAlong(kxSplitter* self, kxSize size) { return splitsAcross(self) ? size.h : size.w; }
// Counts records including the end record, so a splitter with two panes answers 3.
kxInt32 count(kxSplitter* self) { return kxContainer_getSize(self->panes); }
// The record at i, valid until the records change.
kxSplitterData* record(kxSplitter* self, kxInt32 i) {
  return static_cast<kxSplitterData*>(kxArray_getAt(self->panes, i));
}
kxSplitterLayoutData* entry(kxSplitterLayoutDataArray* list, kxInt32 i) {
  return static_cast<kxSplitterLayoutData*>(kxArray_getAt(list, i));
}

// Each new handle is a child of the splitter, takes the splitter's orientation and reports its
// moves to slotHandlePositionChanged.
kxSplitterHandle* newHandle(kxSplitter* self, bool visible) {
  kxSplitterHandle* handle = kxSplitterHandle_ctor(nullptr, true);
  kxTree_addChild(self, handle);
  kxWidget_setOrientation(handle, kxWidget_getOrientation(self));
  kxWidget_setVisible(handle, visible);
  KX_CONNECT(handle, "sigPositionChanged", self, slotHandlePositionChanged);
  return handle;
}

// Each pane spans from the end of its handle to the next handle; handles paint over the panes.
void resizeFromHandles(kxSplitter* self) {
  kxInt32 n = count(self);
  // The end record has no pane, so only the records before it are sized, and pane i ends at the
  // handle of record i + 1. For example, with handles at 0 (hidden), 100 (visible, 5 thick) and
  // 300, the panes span 0 to 100 and 105 to 300, so their lengths are 100 and 195.
  for (kxInt32 i = 0; i + 1 < n; ++i) {
    kxSplitterData* r = record(self, i);
    kxInt32 start = kxSplitterHandle_getPosition(r->handle);
    if (kxWidget_isVisible(r->handle)) start += kxSplitterHandle_getHandleSize(r->handle);
    kxInt32 end = kxSplitterHandle_getPosition(record(self, i + 1)->handle);
    // The absolute difference keeps the length non-negative if two handles cross.
    kxInt32 length = end > start ? end - start : start - end;
    if (r->widget && splitsAcross(self)) {
      kxWidget_setPosY(r->widget, start);
      kxWidget_setHeight(r->widget, length);
    } else if (r->widget) {
      kxWidget_setPosX(r->widget, start);
      kxWidget_setWidth(r->widget, length);
    }
    // Raising the handle keeps it painted over the pane just resized.
    kxWidget_moveToTop(r->handle);
    // Only the length along the split is stored and the cross size is zeroed, since fillEntries
    // reads only the length along the split.
    r->storedWidth = splitsAcross(self) ? 0 : length;
    r->storedHeight = splitsAcross(self) ? length : 0;
  }
}

// Moves a handle without the splitter hearing of it.
void placeHandle(kxSplitter* self, kxSplitterHandle* handle, kxInt32 position) {
  // The previous value is restored rather than cleared, so in nested calls the flag stays up until
  // the outermost call ends.
  kxUInt8 was = self->adjusting;
  self->adjusting = 1;
  kxSplitterHandle_setPosition(handle, position);
  self->adjusting = was;
}

// The entries in record order: visible handles at their thickness, visible panes between their
// limits around the preferred length (fixed at it when not stretchable).
void fillEntries(kxSplitter* self, bool firstLayout, kxSplitterLayoutDataArray* list) {
  for (kxInt32 i = 0; i < count(self); ++i) {
    kxSplitterData* r = record(self, i);
    // A visible handle gets a fixed entry with minimum, preferred and maximum all equal to its
    // thickness, so spread gives it exactly that length in every regime.
    if (kxWidget_isVisible(r->handle)) {
      kxInt32 t = lengthAlong(self, kxWidget_getPreferredSize(r->handle));
      kxSplitterLayoutData e{t, t, t, r->handle};
      kxArray_pushBack(list, &e);
    }
    // The end record and hidden panes add no pane entry.
    if (!r->widget || !kxWidget_isVisible(r->widget)) continue;
    // Before the first layout nothing has been stored, so the widget's preferred size is used;
    // afterwards the stored size is used, and that size follows handle moves.
    kxInt32 pref = firstLayout ? lengthAlong(self, kxWidget_getPreferredSize(r->widget))
                               : lengthAlong(self, {r->storedWidth, r->storedHeight});
    kxSplitterLayoutData e{pref, pref, pref, r->widget};
    if (r->stretchable) {
      e.minimum = lengthAlong(self, kxWidget_getMinimumSize(r->widget));
      e.maximum = lengthAlong(self, kxWidget_getMaximumSize(r->widget));
      // A pane that prefers less than its minimum would be squeezed below it.
      e.preferred = std::max(e.preferred, e.minimum);
    }
    kxArray_pushBack(list, &e);
  }
}

// Spreads length over the entries: minimums when short, else towards the preferred lengths, else
// towards the maximums; products in double, truncated toward zero.
void spread(kxSplitterLayoutDataArray* list, kxInt32 length, std::vector<kxInt32>& out) {
  const kxInt32 n = kxContainer_getSize(list);
  // Totals are kept in double, so adding many 32-bit lengths cannot wrap.
  double smin = 0, spref = 0, smax = 0;
  for (kxInt32 i = 0; i < n; ++i) {
    smin += entry(list, i)->minimum;
    spref += entry(list, i)->preferred;
    smax += entry(list, i)->maximum;
  }
  for (kxInt32 i = 0; i < n; ++i) {
    const kxSplitterLayoutData& e = *entry(list, i);
    double v;
    // Example: with minimums 50 and 50, preferred lengths 100 and 200 and a length of 240, smin is
    // 100 and spref is 300, so the second regime applies: 50 + 50*140/200 = 85 and 50 +
    // 150*140/200 = 155, which sum to 240.
    if (length <= smin) {
      v = e.minimum;
    } else if (length <= spref) {
      v = e.minimum + (double(e.preferred) - e.minimum) * (length - smin) / (spref - smin == 0 ? 1 : spref - smin);
    } else {
      v = e.preferred + (double(e.maximum) - e.preferred) * (length - spref) / (smax - spref == 0 ? 1 : smax - spref);
    }
    // The conversion truncates toward zero, so the lengths can add up to slightly less than
    // length.
    out.push_back(kxInt32(v));
  }
}

// Slot of the splitter's own "childDeleted": a pane that died or left takes its record and its
// handle with it, the pane before it (or, for the first, the one after it) spanning the gap.
void paneGone(kxSplitter* self, kxTree* child) {
  // Handles and other children match no record's pane, so they return here.
  kxInt32 i = self->panes ? kxSplitter_getWidgetIndex(self, kxOOP_cast<kxWidget>(child)) : -1;
  if (i < 0) return;
  kxSplitterHandle* handle = record(self, i)->handle;
  // Removing record i also removes the handle before pane i, so pane i - 1 now runs up to the
  // handle of the former record i + 1.
  kxArray_removeAt(self->panes, i);
  kxTree_deleteChild(self, handle);
  // When only the end record is left, no pane remains, so the end record goes too and the records
  // end up empty, as they were before the first addWidget.
  if (count(self) == 1) {
    handle = record(self, 0)->handle;
    kxArray_removeAt(self->panes, 0);
    kxTree_deleteChild(self, handle);
    return;
  }
  // The first record's handle is hidden and pinned at 0, so whichever pane is now first starts at
  // the beginning.
  kxWidget_setVisible(record(self, 0)->handle, false);
  placeHandle(self, record(self, 0)->handle, 0);
  // Before the first layout, the panes are left for layOut to place.
  if (!self->firstLayout) resizeFromHandles(self);
}

void layOut(kxSplitter* self) {
  kxRect area = kxWidget_getContentRect(self);
  // The length shared out is the content rect's height or width, depending on the orientation.
  kxInt32 length = splitsAcross(self) ? area.h : area.w;
  // Pinning the first handle at 0 and the end handle at the length gives resizeFromHandles fixed
  // outer bounds.
  placeHandle(self, record(self, 0)->handle, 0);
  placeHandle(self, record(self, count(self) - 1)->handle, length);
  kxSplitterLayoutDataArray* list = kxSplitterLayoutDataArray_ctor(nullptr, true);
  // If the list cannot be made, the handles stay pinned but nothing is placed.
  if (!list) return;
  fillEntries(self, self->firstLayout, list);
  std::vector<kxInt32> lengths;
  spread(list, length, lengths);
  // Entries are laid end to end from the start of the content area, in record order and handles
  // included, and each spans the full cross size.
  kxInt32 at = splitsAcross(self) ? area.y : area.x;
  for (size_t i = 0; i < lengths.size(); ++i) {
    kxRect r = splitsAcross(self) ? kxRect{area.x, at, area.w, lengths[i]} : kxRect{at, area.y, lengths[i], area.h};
    kxWidget_setRect(entry(list, kxInt32(i))->widget, &r);
    at += lengths[i];
  }
  kxOOP_release(list);
  // Only the first layout stores sizes; later layouts read them back in fillEntries as preferred
  // lengths.
  if (!self->firstLayout) return;
  // Every record before the end record holds a pane, because addWidget refuses null widgets.
  for (kxInt32 i = 0; i + 1 < count(self); ++i) {
    kxSplitterData* r = record(self, i);
    kxSize size = kxWidget_getSize(r->widget);
    r->storedWidth = size.w;
    r->storedHeight = size.h;
  }
  self->firstLayout = 0;
}

// A big-endian reader that refuses to run past the end.
struct StateReader {
  const kxByte* data;
  kxInt32 size;
  kxInt32 at = 0;
  bool ok = true;
  kxInt64 read(kxInt32 bytes) {
    // On any shortfall, ok latches false and 0 is returned, so every later read fails as well and
    // readState needs to check ok only once.
    if (!ok || size - at < bytes) return ok = false;
    kxUInt32 v = 0;
    for (kxInt32 i = 0; i < bytes; ++i) v = (v << 8) | data[at++];
    // Two bytes are sign-extended through kxInt16; a single byte stays between 0 and 255, and four
    // bytes become a signed 32-bit value.
    return bytes == 2 ? kxInt64(kxInt16(v)) : kxInt64(kxInt32(v));
  }
  bool flag() {
    kxInt64 v = read(1);
    // A flag byte other than 0 or 1 marks the state as corrupt.
    if (v > 1) ok = false;
    return v == 1;
  }
};

struct StateRecord {
  bool handleVisible;
  kxInt32 position;
  bool paneVisible;
  kxInt32 width, height;
  bool stretchable;
};

void writeBytes(kxByteArray* state, kxUInt32 value, kxInt32 bytes) {
  // Bytes are written highest first, matching StateReader; each kxByte keeps the low 8 bits of the
  // shifted value.
  for (kxInt32 i = bytes - 1; i >= 0; --i) {
    kxByte b = kxByte(value >> (8 * i));
    kxArray_pushBack(state, &b);
  }
}

// Reads the whole state first, so that nothing changes unless all of it is sound.
bool readState(kxSplitter* self, kxByteArray* state, std::vector<StateRecord>& out) {
  kxInt32 size = kxContainer_getSize(state);
  StateReader in{static_cast<const kxByte*>(kxArray_getData(state)), size};
  // A too-short array fails here too, because read returns 0 and clears ok.
  if (in.read(2) != kStateVersion) return false;
  kxInt64 n = in.read(4);
  // The record count must match this splitter's count, end record included, and the size must be
  // exact: for three records that is 6 + 15*3 = 51 bytes. Because n is 64-bit, the product cannot
  // wrap.
  if (!in.ok || n != count(self) || size != kStateHeader + kStateRecord * n) return false;
  for (kxInt64 i = 0; i < n; ++i) {
    StateRecord r{};
    // Fields are read in the order getState writes them.
    r.handleVisible = in.flag();
    r.position = kxInt32(in.read(4));
    r.paneVisible = in.flag();
    r.width = kxInt32(in.read(4));
    r.height = kxInt32(in.read(4));
    r.stretchable = in.flag();
    out.push_back(r);
  }
  return in.ok;
}

}  // namespace

bool kxSplitter::create(kxSplitter* self) {
  if (!kxFields_create(self)) return false;
  // While firstLayout is set, the next layOut takes pane lengths from the widgets' preferred sizes
  // and then stores the resulting sizes.
  self->firstLayout = 1;
  self->adjusting = 0;
  // A pane that is deleted or leaves reaches paneGone through the splitter's own childDeleted
  // signal.
  kxSigSlot_connect(self, "childDeleted", self, "paneGone", &paneGone);
  return true;
}

void kxSplitter::destroy(kxSplitter* self) { kxFields_destroy(self); }

void kxSplitter::setLayout(kxSplitter*, kxLayout*) {}

kxLayout* kxSplitter::getLayout(kxSplitter*) { return nullptr; }

void kxSplitter::setOrientation(kxSplitter* self, kxInt32 orientation) {
  kxSuper<kxSplitter>()->setOrientation(self, orientation);
  // Each handle takes the same orientation, so it matches the new axis.
  for (kxInt32 i = 0; i < count(self); ++i) kxWidget_setOrientation(record(self, i)->handle, orientation);
  kxWidget_invalidate(self);
}

void kxSplitter::processWidgetEvent(kxSplitter* self, kxEvent* event) {
  // An empty splitter skips layOut, which needs the first record and the end record.
  if (kxEvent_getType(event) == kxEventType_Size && count(self) > 0) layOut(self);
  kxSuper<kxSplitter>()->processWidgetEvent(self, event);
}

kxSize kxSplitter::getPreferredSize(kxSplitter* self) {
  kxSize sum{0, 0};
  for (kxInt32 i = 0; i < count(self); ++i) {
    kxSplitterData* r = record(self, i);
    // The end record has no pane and is skipped, its handle included.
    if (!r->widget) continue;
    for (kxWidget* w : {static_cast<kxWidget*>(r->handle), r->widget}) {
      if (!kxWidget_isVisible(w)) continue;
      // Both sums use each visible widget's current rect, not its preferred size, whatever the
      // orientation.
      sum.w += w->rect.w;
      sum.h += w->rect.h;
    }
  }
  return sum;
}

void kxSplitter::addWidget(kxSplitter* self, kxWidget* widget) {
  if (!widget || kxSplitter_getWidgetIndex(self, widget) >= 0) return;
  if (count(self) == 0) {
    // The first pane also creates the end record, whose handle starts hidden and is later pinned
    // at the length by layOut.
    kxSplitterData end{0, 0, 0, newHandle(self, false), nullptr};
    kxArray_pushBack(self->panes, &end);
  }
  // The handle before a pane is visible only when another pane comes before it: the first pane
  // sees a count of 1 and gets a hidden handle, while the second sees a count of 2 and gets a
  // visible one.
  kxSplitterData pane{1, 0, 0, newHandle(self, count(self) >= 2), widget};
  kxTree_addChild(self, widget);
  // Inserting before the last index keeps the end record last.
  kxArray_insertAt(self->panes, count(self) - 1, &pane);
}

kxSplitterData* kxSplitter::getSplitterHandle(kxSplitter* self, kxInt32 index) {
  // Valid indexes include the end record, so count - 1 gives the record that has no pane.
  return index >= 0 && index < count(self) ? record(self, index) : nullptr;
}

void kxSplitter::slotHandlePositionChanged(kxSplitter* self, kxSplitterHandle* handle) {
  // Moves made through placeHandle stop here, so the clamping below does not recurse.
  if (self->adjusting) return;
  // The search runs from the end; -1 means the handle is unknown.
  kxInt32 i = count(self) - 1;
  while (i >= 0 && record(self, i)->handle != handle) --i;
  // The first handle is pinned at 0 and the end handle at the length, so neither is adjusted.
  if (i <= 0 || i == count(self) - 1) return;
  kxInt32 p = kxSplitterHandle_getPosition(handle);
  kxInt32 pp = kxSplitterHandle_getPosition(record(self, i - 1)->handle);
  kxInt32 np = kxSplitterHandle_getPosition(record(self, i + 1)->handle);
  // Both tests compare the position as it was received: with neighbours at 100 and 300, a handle
  // dropped at 105 moves to 120, and one dropped at 290 moves to 280.
  if (pp + kKeepApart > p) placeHandle(self, handle, pp + kKeepApart);
  if (np - kKeepApart < p) placeHandle(self, handle, np - kKeepApart);
  resizeFromHandles(self);
}

void kxSplitter::setStretchable(kxSplitter* self, kxInt32 index, bool stretchable) {
  // Any index that getSplitterHandle accepts, the end record's included, is set.
  if (kxSplitterData* r = kxSplitter_getSplitterHandle(self, index)) r->stretchable = stretchable;
}

bool kxSplitter::getStretchable(kxSplitter* self, kxInt32 index) {
  kxSplitterData* r = kxSplitter_getSplitterHandle(self, index);
  return r && r->stretchable;
}

kxInt32 kxSplitter::getWidgetIndex(kxSplitter* self, kxWidget* widget) {
  // The loop condition means a null widget never matches, so the end record's null pane is never
  // found.
  for (kxInt32 i = 0; widget && i < count(self); ++i)
    if (record(self, i)->widget == widget) return i;
  return -1;
}

bool kxSplitter::getState(kxSplitter* self, kxByteArray* state) {
  if (!state) return false;
  // Earlier contents are dropped before writing.
  kxArray_empty(state);
  writeBytes(state, kxUInt16(kStateVersion), 2);
  // The count includes the end record, so setState expects one more record than there are panes.
  writeBytes(state, kxUInt32(count(self)), 4);
  for (kxInt32 i = 0; i < count(self); ++i) {
    kxSplitterData* r = record(self, i);
    // Each record is written in the order readState reads it: handle visibility, handle position,
    // pane visibility (0 when there is no pane), stored width, stored height and the stretchable
    // flag.
    writeBytes(state, kxWidget_isVisible(r->handle), 1);
    writeBytes(state, kxUInt32(kxSplitterHandle_getPosition(r->handle)), 4);
    writeBytes(state, r->widget && kxWidget_isVisible(r->widget), 1);
    writeBytes(state, kxUInt32(r->storedWidth), 4);
    writeBytes(state, kxUInt32(r->storedHeight), 4);
    writeBytes(state, r->stretchable, 1);
  }
  return true;
}

bool kxSplitter::setState(kxSplitter* self, kxByteArray* state) {
  std::vector<StateRecord> saved;
  // readState checks the whole array before this loop changes any record.
  if (!state || !readState(self, state, saved)) return false;
  for (size_t i = 0; i < saved.size(); ++i) {
    kxSplitterData* r = record(self, kxInt32(i));
    const StateRecord& s = saved[i];
    kxWidget_setVisible(r->handle, s.handleVisible);
    kxSplitterHandle_setPosition(r->handle, s.position);
    // The end record has no pane, so its pane flag is not applied.
    if (r->widget) kxWidget_setVisible(r->widget, s.paneVisible);
    r->storedWidth = s.width;
    r->storedHeight = s.height;
    r->stretchable = s.stretchable;
  }
  // Pane sizes are rebuilt from the restored handle positions, and firstLayout is left as it was.
  resizeFromHandles(self);
  return true;
}
