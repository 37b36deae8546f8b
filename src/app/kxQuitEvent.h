// kxQuitEvent: the application is asked to quit.
#pragma once

#include "kxEvent.h"

#define kxQuitEvent_METHODS(X, C) X(C, OVERRIDE, create)
struct kxQuitEvent : kxEvent {
  KX_MEMBERS(kxQuitEvent, kxEvent)
};

KX_CLASS(kxQuitEvent)
