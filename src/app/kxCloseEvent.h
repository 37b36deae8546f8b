// kxCloseEvent: a widget asks to be closed; the sender sets the source.
#pragma once

#include "kxEvent.h"

struct kxCloseEvent : kxEvent {
  static bool create(kxCloseEvent* self);
};

KX_CLASS_INHERIT(kxCloseEvent, kxEvent)
