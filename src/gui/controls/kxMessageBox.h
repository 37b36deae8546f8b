// kxMessageBox: the modal message dialog: an icon chosen by the kind of message, a text, and a row
// of standard buttons chosen by bits. The four class functions build a box, run it modally and
// answer the bit of the button that ended it: 0 when it was dismissed with Escape or the close
// button, 1 when it was confirmed with Return (the value of the Cancel bit too: a caller that
// offers Cancel cannot tell the two apart).
#pragma once

#include "kxDialog.h"

// The kind of message and the decorator image it shows; any other kind shows none.
enum kxMessageBoxKind : kxInt32 {
  kxMessageBoxKind_Question = 1,
  kxMessageBoxKind_Information = 2,
  kxMessageBoxKind_Warning = 3,
  kxMessageBoxKind_Critical = 4,
};

// The buttons, by bit; they stand left to right as Ok, Yes, No, Cancel, Close whatever the bits'
// order in the number. Other bits are ignored.
enum kxMessageBoxButton : kxInt32 {
  kxMessageBoxButton_Cancel = 1,
  kxMessageBoxButton_Close = 2,
  kxMessageBoxButton_Ok = 4,
  kxMessageBoxButton_Yes = 8,
  kxMessageBoxButton_No = 16,
};

#define kxMessageBox_METHODS(X, C)                                                                \
  X(C, OVERRIDE, create)                                                                          \
  X(C, OVERRIDE, destroy)                                                                         \
  /* Builds the box: 280 wide, titled, the icon of the kind and the text in one row, the buttons \
     under them, each button's "click" ending the box with its bit. A parent (or null) takes the \
     box as its child. Null title or text leave the title or text empty. A text with line ends,  \
     or too wide for the parent's content (else the main window's), shows in lines, a label     \
     each, that keep the fitted box inside it; more lines than its height holds scroll. */       \
  X(C, NEW, void, init, kxWidget* parent, kxInt32 kind, kxString* title, kxString* text, kxInt32 buttons) \
  /* Slot of every button's "click": ends the box with the sender's bit. */                       \
  X(C, NEW, void, slotHandleButton)                                                               \
  /* Build, size, run and release a box of kind 4, 2, 1 and 3: the answer as above. */            \
  X(C, CLASS_FN, kxInt32, critical, kxWidget* parent, kxString* title, kxString* text, kxInt32 buttons) \
  X(C, CLASS_FN, kxInt32, information, kxWidget* parent, kxString* title, kxString* text, kxInt32 buttons) \
  X(C, CLASS_FN, kxInt32, question, kxWidget* parent, kxString* title, kxString* text, kxInt32 buttons) \
  X(C, CLASS_FN, kxInt32, warning, kxWidget* parent, kxString* title, kxString* text, kxInt32 buttons)

struct kxMessageBox : kxDialog {
  KX_MEMBERS(kxMessageBox, kxDialog)
};
KX_CLASS(kxMessageBox)

// The name of the decorator image for a kind, or null for a kind without one.
const char* kxMessageBox_imageName(kxInt32 kind);
