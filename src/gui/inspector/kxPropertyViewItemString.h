// kxPropertyViewItemString: the editor of "kxString" properties: a line editor that writes its text
// at the end of an edit (Return or leaving a changed field), never per keystroke.
#pragma once

#include "kxPropertyViewItem.h"

struct kxLineEdit;

#define kxPropertyViewItemString_METHODS(X, C) \
  X(C, OVERRIDE, create)                       \
  X(C, OVERRIDE, getHandledType)               \
  X(C, OVERRIDE, initWidget)                   \
  X(C, OVERRIDE, updateFromProperty)           \
  X(C, NEW, void, slotTextEdited)

#define kxPropertyViewItemString_FIELDS(X, C) \
  /* A child of the editor. */                \
  X(C, CHILD, kxLineEdit, lineEdit)
struct kxPropertyViewItemString : kxPropertyViewItem {
  KX_MEMBERS(kxPropertyViewItemString, kxPropertyViewItem)
  KX_FIELDS(kxPropertyViewItemString)
};
KX_CLASS(kxPropertyViewItemString)
