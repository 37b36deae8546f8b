// kxCloseEvent: a widget asks to be closed; the sender sets the source.
#pragma once

#include "kxEvent.h"

#define kxCloseEvent_METHODS(X, C) X(C, OVERRIDE, create)
struct kxCloseEvent : kxEvent {
  KX_MEMBERS(kxCloseEvent, kxEvent)
};

KX_CLASS(kxCloseEvent)
