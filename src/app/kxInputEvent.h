// kxInputEvent: the base of the input events; adds the modifier bits (kxKeyModifiers, and for
// mouse events the held buttons too).
#pragma once

#include "kxEvent.h"

struct kxInputEvent;

struct kxInputEvent_VT : kxEvent_VT {
  kxUInt32 (*getModifiers)(kxInputEvent* self);
};

struct kxInputEvent : kxEvent {
  kxUInt32 modifiers;

  static bool create(kxInputEvent* self);
  static kxUInt32 getModifiers(kxInputEvent* self);
};

KX_CLASS(kxInputEvent, kxEvent, kxInputEvent_VT, kxClassFunctions)

// The modifier bits; 0 after create.
KX_VIRTUAL(kxInputEvent, getModifiers)
