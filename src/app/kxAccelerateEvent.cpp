/*
 * An event of type Accelerate that carries three doubles. create zeroes them, and accelerateEvent
 * fills them together with the source.
 */
#include "kxAccelerateEvent.h"

KX_DEFINE_CLASS(kxAccelerateEvent)

bool kxAccelerateEvent::create(kxAccelerateEvent* self) {
  if (!kxEvent_createWithType(self, kxEventType_Accelerate)) return false;
  self->x = self->y = self->z = 0.0;
  return true;
}

void kxAccelerateEvent::accelerateEvent(kxAccelerateEvent* self, kxBaseClass* source, double x, double y, double z) {
  kxEvent_setSource(self, source);
  self->x = x;
  self->y = y;
  self->z = z;
}
