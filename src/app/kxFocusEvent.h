// kxFocusEvent: a widget takes (kxEventType_FocusIn) or gives up (kxEventType_FocusOut) the input
// focus; the sender sets the type and the source.
#pragma once

#include "kxEvent.h"

struct kxFocusEvent : kxEvent {};

KX_CLASS_INHERIT(kxFocusEvent, kxEvent)
