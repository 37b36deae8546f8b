#include "kxInputEvent.h"

KX_DEFINE_CLASS(kxInputEvent)

void kxClassDef<kxInputEvent>::ownTable(kxClassRecord* R) {
  KX_OVERRIDE_METHOD(R, create);
  KX_OVERRIDE_METHOD(R, getModifiers);
}

bool kxInputEvent::create(kxInputEvent* self) {
  if (!kxSuper<kxInputEvent>()->create(self)) return false;
  self->modifiers = 0;
  return true;
}

kxUInt32 kxInputEvent::getModifiers(kxInputEvent* self) { return self->modifiers; }
