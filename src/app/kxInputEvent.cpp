/*
 * Registers the input event base and sets its modifier bits to zero before a subclass fills them.
 */
#include "kxInputEvent.h"

KX_DEFINE_CLASS(kxInputEvent)

bool kxInputEvent::create(kxInputEvent* self) {
  if (!kxSuper<kxInputEvent>()->create(self)) return false;
  self->modifiers = 0;
  return true;
}

kxUInt32 kxInputEvent::getModifiers(kxInputEvent* self) { return self->modifiers; }
