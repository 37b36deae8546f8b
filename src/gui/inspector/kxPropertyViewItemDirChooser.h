// kxPropertyViewItemDirChooser: the editor of "kxDirPath" properties: the path editor with its
// chooser switched to choosing a directory.
#pragma once

#include "kxPropertyViewItemFileChooser.h"

#define kxPropertyViewItemDirChooser_METHODS(X, C) \
  X(C, OVERRIDE, create)                           \
  X(C, OVERRIDE, getHandledType)

struct kxPropertyViewItemDirChooser : kxPropertyViewItemFileChooser {
  KX_MEMBERS(kxPropertyViewItemDirChooser, kxPropertyViewItemFileChooser)
};
KX_CLASS(kxPropertyViewItemDirChooser)
