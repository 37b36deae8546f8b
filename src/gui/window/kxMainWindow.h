// kxMainWindow: the root widget of an application, the drawn window that fills the desktop window,
// maximised, without title bar, border or title buttons. Creating it makes the GUI manager that
// drives the desktop window, with this window as its main widget; init opens the desktop window.
// The window layer stores the drawable size in device pixels; the main window answers its size,
// width, height and content rectangle in logical units (divided by the integer part of the display
// pixel scale), so its children and layouts work in logical units throughout.
// Signal: "pulsing" (none), once per frame while visible.
#pragma once

#include "kxWindow.h"

struct kxGuiManager;

#define kxMainWindow_METHODS(X, C)                                                                   \
  X(C, OVERRIDE, create)                                                                             \
  /* A copy drives no desktop window: it has no GUI manager (its init fails). */                     \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxMainWindow* destination)                                  \
  /* Emits "pulsing". */                                                                             \
  X(C, OVERRIDE, pulse)                                                                              \
  /* True while anything listens to "pulsing". */                                                    \
  X(C, OVERRIDE, wantsEveryFrame)                                                                    \
  /* The stored content rectangle. */                                                                \
  X(C, OVERRIDE, getContentRect)                                                                     \
  /* Stores the rectangle with its width and height in logical units. */                             \
  X(C, OVERRIDE, setContentRect)                                                                     \
  X(C, OVERRIDE, getWidth)                                                                           \
  X(C, OVERRIDE, getHeight)                                                                          \
  X(C, OVERRIDE, getSize)                                                                            \
  /* Opens the desktop window with a content area of width x height points (400 x 400, zoomed, for   \
     -1) and takes its drawable size; false, with the reason on stderr, when it cannot be opened. */ \
  X(C, NEW, bool, init, kxInt32 x, kxInt32 y, kxInt32 width, kxInt32 height, kxInt32 flags)          \
  /* On: the painter fits its reference size into the drawable; off: it follows the window in        \
     logical units. Nothing without a GUI manager or painter. */                                     \
  X(C, NEW, void, setAutoScale, bool on)                                                             \
  /* Every main window has it from its creation: once per frame (pulse). */                          \
  X(C, SIGNAL_AT_CREATE, "pulsing")

// The GUI manager is made once the window is the application's main window.
#define kxMainWindow_FIELDS(X, C) X(C, LATER, kxGuiManager, guiManager)
struct kxMainWindow : kxWindow {
  KX_MEMBERS(kxMainWindow, kxWindow)
  KX_FIELDS(kxMainWindow)
};
KX_CLASS(kxMainWindow)
