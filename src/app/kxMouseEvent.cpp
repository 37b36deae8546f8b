/*
 * Registers the mouse event, zeroes its buttons, positions and deltas at create, and fills the
 * source, type, modifiers, buttons and widget position in one call.
 */
#include "kxMouseEvent.h"

KX_DEFINE_CLASS(kxMouseEvent)

bool kxMouseEvent::create(kxMouseEvent* self) {
  if (!kxSuper<kxMouseEvent>()->create(self)) return false;
  self->buttons = 0;
  self->windowX = self->windowY = 0;
  self->deltaX = self->deltaY = 0;
  self->x = self->y = 0;
  return true;
}

void kxMouseEvent::mouseEvent(kxMouseEvent* self, kxBaseClass* source, kxInt32 type, kxUInt32 modifiers,
                              kxUInt32 buttons, kxInt32 x, kxInt32 y) {
  kxEvent_setType(self, type);
  // The source is stored directly here; the pair events set theirs through setSource.
  self->source = source;
  self->modifiers = modifiers;
  self->buttons = buttons;
  self->x = x;
  self->y = y;
}

kxUInt32 kxMouseEvent::getButtons(kxMouseEvent* self) { return self->buttons; }
