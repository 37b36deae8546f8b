// kxKeyEvent: a key press or release: the key code (kxKeyCode, kxKey_Unknow for a key without a
// special code) and the printable character it produced (-1 for none).
#pragma once

#include "kxInputEvent.h"

struct kxKeyEvent;

struct kxKeyEvent_VT : kxInputEvent_VT {
  void (*keyEvent)(kxKeyEvent* self, kxInt32 type, kxUInt32 modifiers, kxInt32 key, kxInt32 character);
  kxInt32 (*getCharacter)(kxKeyEvent* self);
  kxInt32 (*getKey)(kxKeyEvent* self);
};

struct kxKeyEvent : kxInputEvent {
  kxInt32 key;
  kxInt32 character;

  static bool create(kxKeyEvent* self);
  static void keyEvent(kxKeyEvent* self, kxInt32 type, kxUInt32 modifiers, kxInt32 key, kxInt32 character);
  static kxInt32 getCharacter(kxKeyEvent* self);
  static kxInt32 getKey(kxKeyEvent* self);
};

KX_CLASS(kxKeyEvent, kxInputEvent, kxKeyEvent_VT, kxClassFunctions)

// Sets the type through setType, then key, character and modifiers; the source is not touched.
KX_VIRTUAL(kxKeyEvent, keyEvent)
// The character; -1 after create.
KX_VIRTUAL(kxKeyEvent, getCharacter)
// The key code; kxKey_Unknow after create.
KX_VIRTUAL(kxKeyEvent, getKey)
