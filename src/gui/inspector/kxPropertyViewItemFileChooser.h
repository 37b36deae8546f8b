// kxPropertyViewItemFileChooser: the editor of "kxFilePath" properties: a path chooser (a field and a
// button opening the file dialog); a choice or a finished edit of the field writes the path to
// every target.
#pragma once

#include "kxPropertyViewItem.h"

struct kxFileDirChooser;

#define kxPropertyViewItemFileChooser_METHODS(X, C) \
  X(C, OVERRIDE, create)                            \
  X(C, OVERRIDE, getHandledType)                    \
  X(C, OVERRIDE, initWidget)                        \
  X(C, OVERRIDE, updateFromProperty)                \
  X(C, NEW, void, slotChoosed)

#define kxPropertyViewItemFileChooser_FIELDS(X, C) \
  /* A child of the editor. */                     \
  X(C, CHILD, kxFileDirChooser, chooser)
struct kxPropertyViewItemFileChooser : kxPropertyViewItem {
  KX_MEMBERS(kxPropertyViewItemFileChooser, kxPropertyViewItem)
  KX_FIELDS(kxPropertyViewItemFileChooser)
};
KX_CLASS(kxPropertyViewItemFileChooser)
