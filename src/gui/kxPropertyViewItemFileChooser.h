// kxPropertyViewItemFileChooser: the editor of "kxFilePath" properties: the path in a line editor;
// a finished edit (Return or leaving a changed field) writes it to every target.
#pragma once

#include "kxPropertyViewItem.h"

struct kxLineEdit;

#define kxPropertyViewItemFileChooser_METHODS(X, C)                                  \
  X(C, OVERRIDE, create)                                                             \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxPropertyViewItemFileChooser* destination) \
  X(C, OVERRIDE, destroy)                                                            \
  X(C, OVERRIDE, getHandledType)                                                     \
  X(C, OVERRIDE, initWidget)                                                         \
  X(C, OVERRIDE, updateFromProperty)                                                 \
  X(C, NEW, void, slotChoosed)

struct kxPropertyViewItemFileChooser : kxPropertyViewItem {
  KX_MEMBERS(kxPropertyViewItemFileChooser, kxPropertyViewItem)
  // A child of the editor.
  kxLineEdit* pathEdit;
};
KX_CLASS(kxPropertyViewItemFileChooser)
