/*
 * The event base. create gives type None, no source and not consumed, and each accessor reads or
 * writes one field directly. kxEvent_isKnownType checks type codes against the enumeration's
 * range.
 */
#include "kxEvent.h"

#include "kxLc.h"

KX_DEFINE_CLASS(kxEvent)

bool kxEvent::create(kxEvent* self) {
  if (!kxSuper<kxEvent>()->create(self)) return false;
  self->type = kxEventType_None;
  self->source = nullptr;
  self->consumed = false;
  return true;
}

void kxEvent::setSource(kxEvent* self, kxBaseClass* source) { self->source = source; }

kxBaseClass* kxEvent::getSource(kxEvent* self) { return self->source; }

void kxEvent::setType(kxEvent* self, kxInt32 type) { self->type = type; }

kxInt32 kxEvent::getType(kxEvent* self) { return self->type; }

bool kxEvent::isConsumed(kxEvent* self) { return self->consumed; }

void kxEvent::consume(kxEvent* self) { self->consumed = true; }

bool kxEvent_isKnownType(kxInt32 type) {
  // For example, 23 passes, while 22, 24 and -1 fail and each failing call is logged.
  bool known = type >= kxEventType_None && type <= kxEventType_Accelerate && type != kxEventType_Unused;
  if (!known) kxLc_log("kxEvent -> unknown event type %d skipped\n", type);
  return known;
}
