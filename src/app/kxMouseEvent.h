// kxMouseEvent: a pointer event. x and y are the position (rewritten by the dispatcher into the
// receiving widget's coordinates), windowX and windowY the position in the window, deltaX and
// deltaY the motion since the previous dispatched mouse event, buttons the button bits the event
// is about.
#pragma once

#include "kxInputEvent.h"

struct kxMouseEvent;

struct kxMouseEvent_VT : kxInputEvent_VT {
  void (*mouseEvent)(kxMouseEvent* self, kxBaseClass* source, kxInt32 type, kxUInt32 modifiers, kxUInt32 buttons,
                     kxInt32 x, kxInt32 y);
  kxUInt32 (*getButtons)(kxMouseEvent* self);
};

struct kxMouseEvent : kxInputEvent {
  kxUInt32 buttons;
  kxInt32 windowX;
  kxInt32 windowY;
  kxInt32 deltaX;
  kxInt32 deltaY;
  kxInt32 x;
  kxInt32 y;

  static bool create(kxMouseEvent* self);
  static void mouseEvent(kxMouseEvent* self, kxBaseClass* source, kxInt32 type, kxUInt32 modifiers, kxUInt32 buttons,
                         kxInt32 x, kxInt32 y);
  static kxUInt32 getButtons(kxMouseEvent* self);
};

KX_CLASS(kxMouseEvent, kxInputEvent, kxMouseEvent_VT, kxClassFunctions)

// Sets the type through setType, then source, modifiers, buttons, x and y; the window position
// and the deltas stay as they are.
KX_VIRTUAL(kxMouseEvent, mouseEvent)
// The button bits; 0 after create.
KX_VIRTUAL(kxMouseEvent, getButtons)
