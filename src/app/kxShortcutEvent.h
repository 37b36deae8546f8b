// kxShortcutEvent: the text of the keys held down ("Meta+c"), sent before the key event that
// completed it. Its type stays 0: receivers know it by its class. It owns its string.
#pragma once

#include "kxInputEvent.h"

struct kxShortcutEvent;
struct kxString;

struct kxShortcutEvent_VT : kxInputEvent_VT {
  void (*setKeySequence)(kxShortcutEvent* self, kxString* text);
  kxString* (*getKeySequence)(kxShortcutEvent* self);
};

struct kxShortcutEvent : kxInputEvent {
  kxString* keySequence;

  static bool create(kxShortcutEvent* self);
  static kxBaseClass* clone(kxShortcutEvent* self, kxShortcutEvent* destination);
  static void destroy(kxShortcutEvent* self);
  static void setKeySequence(kxShortcutEvent* self, kxString* text);
  static kxString* getKeySequence(kxShortcutEvent* self);
};

KX_CLASS(kxShortcutEvent, kxInputEvent, kxShortcutEvent_VT, kxClassFunctions)

// Copies the text into the event's own string; nothing for null.
KX_VIRTUAL(kxShortcutEvent, setKeySequence)
// The event's own string, owned by the event (null only when create failed).
KX_VIRTUAL(kxShortcutEvent, getKeySequence)
