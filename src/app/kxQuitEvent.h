// kxQuitEvent: the application is asked to quit.
#pragma once

#include "kxEvent.h"

struct kxQuitEvent : kxEvent {
  static bool create(kxQuitEvent* self);
};

KX_CLASS_INHERIT(kxQuitEvent, kxEvent)
