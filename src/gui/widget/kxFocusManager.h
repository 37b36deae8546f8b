// kxFocusManager: moves the input focus to a widget when it is pressed. Every widget offers it
// each mouse and key event that no signal listener consumed; the manager acts once per press
// event (the same event object bubbles through several widgets), asking the press's first
// receiver to take the focus and announcing the widget that holds it.
// Signal: "focusWidgetChanged" (the widget holding the input focus).
// One manager serves the process: getFocusManager makes it on first use.
#pragma once

#include "kxObject.h"

struct kxWidget;

struct kxEvent;

#define kxFocusManager_METHODS(X, C)                                                              \
  /* Press (6): the first time this press event is offered, its source takes the focus            \
     (requestFocus) and, when a widget holds the focus then, "focusWidgetChanged" is emitted with \
     it. Other types do nothing. */                                                               \
  X(C, NEW, void, processEvent, kxEvent* event)                                                   \
  /* The process's manager, made on first use (null only when no memory is left); owned by the    \
     class. */                                                                                    \
  X(C, CLASS_FN, kxFocusManager*, getFocusManager)                                                \
  /* Releases the current manager and installs the given one, whose ownership passes to the       \
     class (null: the next getFocusManager makes a new one). The current manager itself changes   \
     nothing. */                                                                                  \
  X(C, CLASS_FN, void, setFocusManager, kxFocusManager* manager)                                  \
  X(C, CLASS_HOOK, classDestroy)                                                                  \
  /* (widget): the widget that took the focus on a press. */                                      \
  X(C, SIGNAL, "focusWidgetChanged", kxWidget*)

struct kxFocusManager : kxObject {
  KX_MEMBERS(kxFocusManager, kxObject)
};
KX_CLASS(kxFocusManager)
