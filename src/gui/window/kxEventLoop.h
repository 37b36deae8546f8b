// kxEventLoop: the nested loop of modal dialogs. Each pass is one pass of the desktop window's
// loop (events waited for up to the next frame tick, then the frame when it is due); without a
// desktop window, as in tests, a pass is one frame of the GUI manager that paints nothing. start
// returns once stop was called from a frame, once no pass can run (no GUI manager, or its window
// was closed), or once the application stops running (a quit while a dialog is open ends the
// dialog's loop too).
#pragma once

#include "kxBaseEventLoop.h"

struct kxApplication;
struct kxObserver;

#define kxEventLoop_METHODS(X, C)                                                 \
  X(C, OVERRIDE, create)                                                          \
  /* One pass; nothing when no pass can run. */                                   \
  X(C, OVERRIDE, processEvents)                                                   \
  /* Passes while running; stops itself when a pass cannot run or the application \
     quits. Answers false. */                                                     \
  X(C, OVERRIDE, loop)

#define kxEventLoop_FIELDS(X, C)                                       \
  /* The application at creation, or null. */                          \
  X(C, LINK, kxApplication, application)                               \
  /* The GUI manager at creation, null without one or once it died. */ \
  X(C, WEAK, kxGuiManager, guiManager)
struct kxEventLoop : kxBaseEventLoop {
  KX_MEMBERS(kxEventLoop, kxBaseEventLoop)
  KX_FIELDS(kxEventLoop)
};
KX_CLASS(kxEventLoop)
