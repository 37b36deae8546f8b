// kxPkgMessageBox: the wizard's modal question and error boxes, drawn inside the main window
// over everything else: a titled panel with the text and one button per answer. The call runs
// the window's frames until a button is pressed, so "sigIdle" and the rest of the window go on
// meanwhile; a window closed in the meantime ends the call with no answer.
#pragma once

#include "kxWidget.h"

struct kxGroupBox;
struct kxLabel;

// The answers, combined as the buttons a box offers.
inline constexpr kxInt32 kxPkgMessageBox_Ok = 4;
inline constexpr kxInt32 kxPkgMessageBox_Yes = 8;
inline constexpr kxInt32 kxPkgMessageBox_No = 16;

#define kxPkgMessageBox_METHODS(X, C)                                    \
  X(C, OVERRIDE, create)                                                 \
  X(C, OVERRIDE, destroy)                                                \
  /* Dims the window and fills the panel, which then draws its frame. */ \
  X(C, OVERRIDE, paint)

struct kxPkgMessageBox : kxWidget {
  KX_MEMBERS(kxPkgMessageBox, kxWidget)
  // Owned by the box's widget tree.
  kxGroupBox* panel;
  kxLabel* text;
  kxWidget* buttonRow;
  // The button pressed; 0 while none was.
  kxInt32 answer;
};
KX_CLASS(kxPkgMessageBox)

// Asks the question over the main window of the GUI manager and returns the button pressed (one
// of the bits of buttons), or 0 when there is no window or it closed first. parent only names
// the asker. The texts are shown as given.
kxInt32 kxPkgMessageBox_warning(kxWidget* parent, const char* title, const char* text, kxInt32 buttons);
kxInt32 kxPkgMessageBox_critical(kxWidget* parent, const char* title, const char* text, kxInt32 buttons);
// The box open now, or null; owned by the window. Lets a caller answer it by pressing a button.
kxPkgMessageBox* kxPkgMessageBox_getOpen();
// Presses the button of that answer as a click would; false when the box has no such button.
bool kxPkgMessageBox_press(kxPkgMessageBox* box, kxInt32 answer);
