// kxMouseEvent: a pointer event. x and y are the position (rewritten by the dispatcher into the
// receiving widget's coordinates), windowX and windowY the position in the window, deltaX and
// deltaY the motion since the previous dispatched mouse event, buttons the button bits the event
// is about.
#pragma once

#include "kxInputEvent.h"

#define kxMouseEvent_METHODS(X, C)                                                                                \
  X(C, OVERRIDE, create)                                                                                          \
  /* Sets the type through setType, then source, modifiers, buttons, x and y; the window position                 \
     and the deltas stay as they are. */                                                                          \
  X(C, NEW, void, mouseEvent, kxBaseClass* source, kxInt32 type, kxUInt32 modifiers, kxUInt32 buttons, kxInt32 x, \
    kxInt32 y)                                                                                                    \
  /* The button bits; 0 after create. */                                                                          \
  X(C, NEW, kxUInt32, getButtons)

struct kxMouseEvent : kxInputEvent {
  KX_MEMBERS(kxMouseEvent, kxInputEvent)
  kxUInt32 buttons;
  kxInt32 windowX;
  kxInt32 windowY;
  kxInt32 deltaX;
  kxInt32 deltaY;
  kxInt32 x;
  kxInt32 y;
};

KX_CLASS(kxMouseEvent)
