/*
 * Gives the caret its defaults and blinking: create connects the blink timer's "tick" to
 * slotBlinkTimer and starts it, each tick toggles hiddenPhase, and paint draws only while visible
 * is set and hiddenPhase is clear.
 */
#include "kxCaret.h"

#include "kxGuiDefaults.h"
#include "kxPainter.h"
#include "kxPalette.h"
#include "kxSigSlot.h"
#include "kxTimer.h"

KX_DEFINE_CLASS(kxCaret)

namespace {

// In the microseconds kxTimer_setTicks takes: 600000 is 0.6 s per phase, so one shown-plus-hidden
// cycle lasts 1.2 s.
constexpr kxInt64 kBlinkMicroseconds = 600000;

}  // namespace

bool kxCaret::create(kxCaret* self) {
  if (!kxFields_create(self)) return false;
  kxPalette* palette = kxGuiDefaults_getPalette();
  const kxByteColor* caret = palette ? kxPalette_getColor(palette, kxPaletteRole_Caret) : nullptr;
  // Falls back to opaque black when there is no default palette or it lacks a caret colour.
  self->color = caret ? *caret : kxByteColor{0, 0, 0, 255};
  self->visible = 1;
  self->hiddenPhase = 0;
  self->position = {0, 0};
  self->height = 12;
  KX_CONNECT(self->blinkTimer, "tick", self, slotBlinkTimer);
  kxTimer_setTicks(self->blinkTimer, kBlinkMicroseconds);
  kxTimer_start(self->blinkTimer);
  return true;
}

void kxCaret::destroy(kxCaret* self) { kxFields_destroy(self); }

void kxCaret::setPos(kxCaret* self, kxPoint position) { self->position = position; }
kxPoint kxCaret::getPos(kxCaret* self) { return self->position; }
kxInt32 kxCaret::getSize(kxCaret* self) { return self->height; }
void kxCaret::setSize(kxCaret* self, kxInt32 height) { self->height = height; }

void kxCaret::paint(kxCaret* self, kxPainter* painter, const kxPoint* origin) {
  if (!painter || !self->visible || self->hiddenPhase) return;
  // Example: position (40, 10) with origin (30, 0) and height 12 draws from (10, 10) to (10, 22).
  kxInt32 x = self->position.x - (origin ? origin->x : 0);
  kxInt32 y = self->position.y - (origin ? origin->y : 0);
  kxPainter_setColor(painter, &self->color);
  kxPainter_drawLine(painter, x, y, x, y + self->height);
}

void kxCaret::setBlinkTime(kxCaret* self, kxInt64 microseconds) {
  if (!self->blinkTimer) return;
  // hiddenPhase keeps its value here, so a caret in its hidden phase stays hidden until the next
  // tick.
  kxTimer_stop(self->blinkTimer);
  kxTimer_setTicks(self->blinkTimer, microseconds);
  kxTimer_start(self->blinkTimer);
}

kxInt64 kxCaret::getBlinkTime(kxCaret* self) { return self->blinkTimer ? kxTimer_getTicks(self->blinkTimer) : 0; }
void kxCaret::slotBlinkTimer(kxCaret* self) { self->hiddenPhase = !self->hiddenPhase; }

void kxCaret::setColor(kxCaret* self, const kxByteColor* color) {
  if (color) self->color = *color;
}
kxByteColor kxCaret::getColor(kxCaret* self) { return self->color; }
void kxCaret::setVisible(kxCaret* self, kxUInt8 visible) { self->visible = visible; }
kxUInt8 kxCaret::getVisible(kxCaret* self) { return self->visible; }
