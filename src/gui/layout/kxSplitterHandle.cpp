/*
 * Implements a splitter's draggable bar: a widget pinned to a thickness of 4 across the splitter's
 * axis and left free, up to 65535, along it. A press captures the mouse and stores the grab point.
 * Each later drag computes a new position from the handle's origin plus the pointer's offset from
 * that grab point, and passes it to setPosition. setPosition moves the widget and emits
 * sigPositionChanged. Release ends the drag and repaints. setOrientation and create both go
 * through applyLimits, which reapplies the size limits and the split cursor for the current
 * orientation.
 */
#include "kxSplitterHandle.h"

#include "kxByteColor.h"
#include "kxControls.h"
#include "kxEvent.h"
#include "kxMouseCursor.h"
#include "kxMouseEvent.h"
#include "kxPainter.h"
#include "kxPalette.h"

KX_DEFINE_CLASS(kxSplitterHandle)

namespace {

constexpr kxInt32 kHandleThickness = 4;
constexpr kxInt32 kLength = 65535;

// A nonzero orientation makes the bar horizontal: long in width, 4 high, and moving along y.
bool liesAcross(kxSplitterHandle* self) { return kxWidget_getOrientation(self) != 0; }

// The split cursor of an orientation, made on first use and shared by every handle for the life
// of the process (the cache holds one reference); null when its images cannot be loaded.
kxMouseCursor* splitCursor(bool vertical) {
  static kxMouseCursor* cursors[2] = {nullptr, nullptr};
  kxMouseCursor*& cursor = cursors[vertical ? 1 : 0];
  if (!cursor) {
    cursor = kxMouseCursor_newSystemCursor(vertical ? "kxMouseCursor::kxMouseCursorShape_SplitV"
                                                    : "kxMouseCursor::kxMouseCursorShape_SplitH");
    // The cache keeps its own reference. A failed load leaves the slot null, so the next call
    // tries again.
    if (cursor) kxBaseClass_ref(cursor);
  }
  return cursor;
}

kxSize thickness(kxSplitterHandle* self) {
  // A horizontal bar is 65535 wide and 4 high; a vertical bar swaps the two.
  return liesAcross(self) ? kxSize{kLength, kHandleThickness} : kxSize{kHandleThickness, kLength};
}

// Fixes the thickness along the axis, frees the other extent and shows the matching split cursor.
void applyLimits(kxSplitterHandle* self) {
  bool v = liesAcross(self);
  kxWidget_setMouseCursor(self, splitCursor(v));
  // Equal minimum and maximum on the thickness axis pin it at 4, while 0..65535 on the other axis
  // leaves the length to the layout.
  kxWidget_setMinimumWidth(self, v ? 0 : kHandleThickness);
  kxWidget_setMaximumWidth(self, v ? kLength : kHandleThickness);
  kxWidget_setMinimumHeight(self, v ? kHandleThickness : 0);
  kxWidget_setMaximumHeight(self, v ? kHandleThickness : kLength);
}

}  // namespace

bool kxSplitterHandle::create(kxSplitterHandle* self) {
  if (!kxSuper<kxSplitterHandle>()->create(self)) return false;
  // No drag is in progress until the first press.
  self->grabX = self->grabY = 0;
  self->dragging = 0;
  kxWidget_setAcceptDrag(self, true);
  applyLimits(self);
  return true;
}

void kxSplitterHandle::destroy(kxSplitterHandle* self) { kxSuper<kxSplitterHandle>()->destroy(self); }

void kxSplitterHandle::paint(kxSplitterHandle* self, kxPainter* painter) {
  const kxByteColor* background = kxControls_color(self, kxPaletteRole_Background);
  // Without a background colour in the palette, nothing is painted.
  if (!background) return;
  // A running drag keeps the highlight even after the pointer leaves the handle.
  bool lit = kxWidget_haveMouseFocus(self) || self->dragging;
  kxByteColor shade = lit ? kxByteColor_lighter(background, 80) : kxByteColor_darker(background, 10);
  // Fills the whole handle in its own coordinates, from 0,0.
  kxRect all{0, 0, self->rect.w, self->rect.h};
  kxPainter_setColor(painter, &shade);
  kxPainter_fillRect(painter, &all);
}

kxSize kxSplitterHandle::getPreferredSize(kxSplitterHandle* self) { return thickness(self); }

kxSize kxSplitterHandle::getPreferredMinimumSize(kxSplitterHandle* self) { return thickness(self); }

void kxSplitterHandle::setOrientation(kxSplitterHandle* self, kxInt32 orientation) {
  kxSuper<kxSplitterHandle>()->setOrientation(self, orientation);
  applyLimits(self);
}

void kxSplitterHandle::processMouseEvent(kxSplitterHandle* self, kxMouseEvent* event) {
  switch (kxEvent_getType(event)) {
    case kxEventType_MousePress:
      kxWidget_captureMouse(self);
      self->dragging = 1;
      // The grab point is in handle coordinates; drags are measured against it.
      self->grabX = event->x;
      self->grabY = event->y;
      break;
    case kxEventType_MouseDrag:
      // A drag without a press on this handle is left unconsumed.
      if (!self->dragging) break;
      kxEvent_consume(event);
      // Origin plus pointer offset minus grab offset. For example, a handle at y=100 grabbed at
      // y=2 with the pointer now at y=7 moves to 105.
      kxSplitterHandle_setPosition(
          self, liesAcross(self) ? self->rect.y + event->y - self->grabY : self->rect.x + event->x - self->grabX);
      break;
    case kxEventType_MouseRelease:
      kxEvent_consume(event);
      self->dragging = 0;
      kxWidget_releaseMouse(self);
      // Repaints with dragging cleared, so the drag highlight goes unless the pointer still
      // hovers.
      kxWidget_invalidate(self);
      break;
    default:
      break;
  }
  // Every event still reaches the base handler after the switch, consumed or not.
  kxSuper<kxSplitterHandle>()->processMouseEvent(self, event);
}

void kxSplitterHandle::setPosition(kxSplitterHandle* self, kxInt32 position) {
  if (liesAcross(self)) {
    kxWidget_setPosY(self, position);
  } else {
    kxWidget_setPosX(self, position);
  }
  // Emitted even when the position did not change.
  kxSigSlot_emit<"sigPositionChanged">(self, self);
}

kxInt32 kxSplitterHandle::getPosition(kxSplitterHandle* self) { return liesAcross(self) ? self->rect.y : self->rect.x; }

// The same constant as the thickness applyLimits pins.
kxInt32 kxSplitterHandle::getHandleSize(kxSplitterHandle*) { return kHandleThickness; }
