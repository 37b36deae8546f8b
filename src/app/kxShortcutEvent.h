// kxShortcutEvent: the text of the keys held down ("Meta+c"), sent before the key event that
// completed it. Its type stays 0: receivers know it by its class. It owns its string.
#pragma once

#include "kxInputEvent.h"

struct kxString;

#define kxShortcutEvent_METHODS(X, C)                                              \
  /* Copies the text into the event's own string; nothing for null. */             \
  X(C, NEW, void, setKeySequence, kxString* text)                                  \
  /* The event's own string, owned by the event (null only when create failed). */ \
  X(C, NEW, kxString*, getKeySequence)

// A copy gets a string of its own, so that two events never share one.
#define kxShortcutEvent_FIELDS(X, C) X(C, OWN, kxString, keySequence)
struct kxShortcutEvent : kxInputEvent {
  KX_MEMBERS(kxShortcutEvent, kxInputEvent)
  KX_FIELDS(kxShortcutEvent)
};

KX_CLASS(kxShortcutEvent)
