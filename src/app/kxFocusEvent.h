// kxFocusEvent: a widget takes (kxEventType_FocusIn) or gives up (kxEventType_FocusOut) the input
// focus; the sender sets the type and the source.
#pragma once

#include "kxEvent.h"

#define kxFocusEvent_METHODS(X, C)
struct kxFocusEvent : kxEvent {
  KX_MEMBERS(kxFocusEvent, kxEvent)
};

KX_CLASS(kxFocusEvent)
