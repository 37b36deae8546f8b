// kxDialog: a drawn window that runs modally. exec centres it over its parent (the main window
// when it has none), shows it, gives it the focus and runs a nested event loop until the dialog
// is closed, while frames, timers and "sigIdle" go on; it answers the result set by accept (1),
// reject (0) or done (any value). Escape rejects and Return accepts, on their press. exec also
// raises the dialog above its siblings.
//
// A dialog released while exec runs (by its owner, its parent's death or its own destruction on
// close) ends the loop; it dies once exec has returned the result it held.
//
// Created hidden and focusable, titled "Dialog", with a close button, title bar, border and
// resizing (flags 0xb1).
#pragma once

#include "kxWindow.h"

struct kxEventLoop;

#define kxDialog_METHODS(X, C)                                                                    \
  X(C, OVERRIDE, create)                                                                          \
  /* The copy is a dialog at its creation values, with a loop of its own. */                      \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxDialog* destination)                                   \
  /* A release that leaves the dialog to die after a running exec stops its loop. */              \
  X(C, OVERRIDE, unRef)                                                                           \
  X(C, OVERRIDE, dealloc)                                                                         \
  /* Escape pressed: reject; Return pressed: accept (both consumed); then the window's. */        \
  X(C, OVERRIDE, processKeyEvent)                                                                 \
  /* Stops the loop, then hides the dialog. */                                                    \
  X(C, OVERRIDE, processCloseEvent)                                                               \
  /* The result; at once, without showing anything, when the dialog runs already or has neither a \
     parent nor a main window to centre against. */                                               \
  X(C, NEW, kxInt32, exec)                                                                        \
  /* Set the result (1, 0, value), then close. */                                                 \
  X(C, NEW, void, accept)                                                                         \
  X(C, NEW, void, reject)                                                                         \
  X(C, NEW, void, done, kxInt32 value)

#define kxDialog_FIELDS(X, C) X(C, OWN, kxEventLoop, eventLoop)
struct kxDialog : kxWindow {
  KX_MEMBERS(kxDialog, kxWindow)
  KX_FIELDS(kxDialog)
  kxInt32 result;
};
KX_CLASS(kxDialog)
