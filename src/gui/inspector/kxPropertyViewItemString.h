// kxPropertyViewItemString: the editor of "kxString" properties: a line editor that writes its text
// at the end of an edit (Return or leaving a changed field), never per keystroke.
#pragma once

#include "kxPropertyViewItem.h"

struct kxLineEdit;

#define kxPropertyViewItemString_METHODS(X, C) \
  X(C, OVERRIDE, create)                       \
  X(C, OVERRIDE, destroy)                      \
  X(C, OVERRIDE, getHandledType)               \
  X(C, OVERRIDE, initWidget)                   \
  X(C, OVERRIDE, updateFromProperty)           \
  X(C, NEW, void, slotTextEdited)

struct kxPropertyViewItemString : kxPropertyViewItem {
  KX_MEMBERS(kxPropertyViewItemString, kxPropertyViewItem)
  // A child of the editor.
  kxLineEdit* lineEdit;
};
KX_CLASS(kxPropertyViewItemString)
