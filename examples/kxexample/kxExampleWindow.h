// kxExampleWindow: the example program's main window: a button that opens a drawn dialog, a button
// that opens a popup menu (say hello, open the dialog, quit), and a line on standard output for
// each thing that happens, so that a script driving the window can follow it.
#pragma once

#include "kxMainWindow.h"

struct kxAction;
struct kxMenu;
struct kxPushButton;

#define kxExampleWindow_METHODS(X, C)                                                   \
  X(C, OVERRIDE, create)                                                                \
  X(C, OVERRIDE, destroy)                                                               \
  /* Runs the dialog and reports its answer. */                                         \
  X(C, NEW, void, slotOpenDialog)                                                       \
  /* Opens the menu below its button. */                                                \
  X(C, NEW, void, slotOpenMenu)                                                         \
  /* Acts on the chosen menu item. */                                                   \
  X(C, NEW, void, slotMenuItem, kxAction* action)                                       \
  /* Reports the first frame once it has been painted. */                               \
  X(C, NEW, void, slotFrameDone)

struct kxExampleWindow : kxMainWindow {
  KX_MEMBERS(kxExampleWindow, kxMainWindow)
  // Owned; shown only while open.
  kxMenu* menu;
  // Not owned: children of this window.
  kxPushButton* dialogButton;
  kxPushButton* menuButton;
  kxUInt8 framesReported;
};
KX_CLASS(kxExampleWindow)

// Where the menu button lies and where its menu opens, in the window's units.
inline constexpr kxRect kxExampleWindow_menuButton{180, 20, 100, 30};
inline constexpr kxRect kxExampleWindow_dialogButton{20, 20, 140, 30};

// Writes "kxexample: <text>" on standard output at once.
void kxExampleWindow_say(const char* format, ...) __attribute__((format(printf, 1, 2)));
