// kxKeyEvent: a key press or release: the key code (kxKeyCode, kxKey_Unknow for a key without a
// special code) and the printable character it produced (-1 for none).
#pragma once

#include "kxInputEvent.h"

#define kxKeyEvent_METHODS(X, C)                                                                     \
  X(C, OVERRIDE, create)                                                                             \
  /* Sets the type through setType, then key, character and modifiers; the source is not touched. */ \
  X(C, NEW, void, keyEvent, kxInt32 type, kxUInt32 modifiers, kxInt32 key, kxInt32 character)        \
  /* The character; -1 after create. */                                                              \
  X(C, NEW, kxInt32, getCharacter)                                                                   \
  /* The key code; kxKey_Unknow after create. */                                                     \
  X(C, NEW, kxInt32, getKey)

struct kxKeyEvent : kxInputEvent {
  KX_MEMBERS(kxKeyEvent, kxInputEvent)
  kxInt32 key;
  kxInt32 character;
};

KX_CLASS(kxKeyEvent)
