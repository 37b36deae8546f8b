// kxInputEvent: the base of the input events; adds the modifier bits (kxKeyModifiers, and for
// mouse events the held buttons too).
#pragma once

#include "kxEvent.h"

#define kxInputEvent_METHODS(X, C)         \
  X(C, OVERRIDE, create)                   \
  /* The modifier bits; 0 after create. */ \
  X(C, NEW, kxUInt32, getModifiers)

struct kxInputEvent : kxEvent {
  KX_MEMBERS(kxInputEvent, kxEvent)
  kxUInt32 modifiers;
};

KX_CLASS(kxInputEvent)
