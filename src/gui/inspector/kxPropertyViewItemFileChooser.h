// kxPropertyViewItemFileChooser: the editor of "kxFilePath" properties: a path chooser (a field and a
// button opening the file dialog); a choice or a finished edit of the field writes the path to
// every target.
#pragma once

#include "kxPropertyViewItem.h"

struct kxFileDirChooser;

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
  kxFileDirChooser* chooser;
};
KX_CLASS(kxPropertyViewItemFileChooser)
