// kxEvent: the base of every event object: a type code, the object the event is about and a
// consumed flag that receivers set. Events are plain data carriers; they decide nothing. Also the
// numbering of event types and the bits of modifier keys and mouse buttons, which share one
// 32-bit space so that one word can hold both.
#pragma once

#include "kxBaseClass.h"

// Event type codes. 22 is never produced.
enum kxEventType : kxInt32 {
  kxEventType_None = 0,
  kxEventType_Quit = 1,
  kxEventType_MouseMove = 2,
  kxEventType_MouseEnter = 3,
  kxEventType_MouseLeave = 4,
  kxEventType_MouseDrag = 5,
  kxEventType_MousePress = 6,
  kxEventType_MouseDoublePress = 7,
  kxEventType_MouseRelease = 8,
  kxEventType_MouseWheel = 9,
  kxEventType_KeyPress = 10,
  kxEventType_KeyRelease = 11,
  kxEventType_Move = 12,
  kxEventType_Size = 13,
  kxEventType_FocusIn = 14,
  kxEventType_FocusOut = 15,
  kxEventType_Show = 16,
  kxEventType_Hide = 17,
  kxEventType_Activate = 18,
  kxEventType_Deactivate = 19,
  kxEventType_Close = 20,
  kxEventType_Tip = 21,
  kxEventType_Unused = 22,
  kxEventType_Accelerate = 23,
};

// Modifier key bits and mouse button bits: distinct bits of one word, combined freely.
using kxKeyModifiers = kxUInt32;
using kxMouseButtons = kxUInt32;
inline constexpr kxKeyModifiers kxKeyModifier_Shift = 0x02;
inline constexpr kxKeyModifiers kxKeyModifier_Ctrl = 0x04;
inline constexpr kxKeyModifiers kxKeyModifier_Alt = 0x08;
inline constexpr kxKeyModifiers kxKeyModifier_Meta = 0x10;
inline constexpr kxMouseButtons kxMouseButton_Left = 0x20;
inline constexpr kxMouseButtons kxMouseButton_Other = 0x40;
inline constexpr kxMouseButtons kxMouseButton_Right = 0x80;
inline constexpr kxMouseButtons kxMouseButton_WheelUp = 0x100;
inline constexpr kxMouseButtons kxMouseButton_WheelDown = 0x200;

#define kxEvent_METHODS(X, C)                                        \
  X(C, OVERRIDE, create)                                             \
  /* Stores the pointer; the event neither keeps nor releases it. */ \
  X(C, NEW, void, setSource, kxBaseClass* source)                    \
  /* The stored pointer, or null; not owned by the caller. */        \
  X(C, NEW, kxBaseClass*, getSource)                                 \
  /* Stores the code as given. */                                    \
  X(C, NEW, void, setType, kxInt32 type)                             \
  /* The stored code; 0 unless create or a sender set one. */        \
  X(C, NEW, kxInt32, getType)                                        \
  /* True once consume has run; never fails. */                      \
  X(C, NEW, bool, isConsumed)                                        \
  /* Marks the event consumed for good. */                           \
  X(C, NEW, void, consume)

struct kxEvent : kxBaseClass {
  KX_MEMBERS(kxEvent, kxBaseClass)
  kxInt32 type;
  kxBaseClass* source;  // neither referenced nor released by the event
  bool consumed;
};

KX_CLASS(kxEvent)

// True for a code that names a kind of event (0 to 21 and 23); any other code is logged once per
// call so that a dispatcher can skip it.
bool kxEvent_isKnownType(kxInt32 type);

// Runs the parent's create of C and then stores the type code: the create of the event classes
// whose code is fixed at creation. False, fields untouched, when the parent's create fails.
template <class C>
bool kxEvent_createWithType(C* self, kxInt32 type) {
  if (!kxSuper<C>()->create(self)) return false;
  self->type = type;
  return true;
}
