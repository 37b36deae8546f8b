// kxFileDirView: a tree view of the models the directory scanner builds: a "Name" and a "Type"
// column ("Folder" or "File") and a folder or file icon for each kxFileDirNode. Other objects get
// neither an icon nor a type.
#pragma once

#include "kxTreeView.h"

#define kxFileDirView_METHODS(X, C) \
  X(C, OVERRIDE, create)            \
  X(C, OVERRIDE, destroy)           \
  X(C, OVERRIDE, slotObjectAdded)   \
  X(C, OVERRIDE, getObjectImage)

struct kxFileDirView : kxTreeView {
  KX_MEMBERS(kxFileDirView, kxTreeView)
};
KX_CLASS(kxFileDirView)
