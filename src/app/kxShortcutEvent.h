// kxShortcutEvent: the text of the keys held down ("Meta+c"), sent before the key event that
// completed it. Its type stays 0: receivers know it by its class. It owns its string.
#pragma once

#include "kxInputEvent.h"

struct kxString;

#define kxShortcutEvent_METHODS(X, C)                                              \
  X(C, OVERRIDE, create)                                                           \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, C* destination)                           \
  X(C, OVERRIDE, destroy)                                                          \
  /* Copies the text into the event's own string; nothing for null. */             \
  X(C, NEW, void, setKeySequence, kxString* text)                                  \
  /* The event's own string, owned by the event (null only when create failed). */ \
  X(C, NEW, kxString*, getKeySequence)

struct kxShortcutEvent : kxInputEvent {
  KX_MEMBERS(kxShortcutEvent, kxInputEvent)
  kxString* keySequence;
};

KX_CLASS(kxShortcutEvent)
