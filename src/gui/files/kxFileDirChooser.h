// kxFileDirChooser: a path field with a browse button. The button opens the file dialog in the
// home folder to choose a file (type 0) or a folder (type 1); a choice or a finished edit of the
// field emits "sigChoosed"(), after which getPath reads the new path. Other types make the
// button do nothing.
#pragma once

#include "kxWidget.h"

struct kxLineEdit;
struct kxToolButton;

enum kxFileDirChooserType : kxUInt8 { kxFileDirChooserType_File = 0, kxFileDirChooserType_Directory = 1 };

#define kxFileDirChooser_METHODS(X, C)                                               \
  X(C, OVERRIDE, create)                                                             \
  X(C, NEW, void, setType, kxUInt8 type)                                             \
  X(C, NEW, kxUInt8, getType)                                                        \
  /* The field's own string, live; not the caller's. */                              \
  X(C, NEW, kxString*, getPath)                                                      \
  /* Opens the dialog; an accepted choice fills the field and emits "sigChoosed". */ \
  X(C, NEW, void, slotClicked)                                                       \
  /* Fills the field; emits nothing. */                                              \
  X(C, NEW, void, setPath, kxString* path)                                           \
  X(C, NEW, void, slotPathEdited)                                                    \
  /* (): a path was chosen or typed. */                                              \
  X(C, SIGNAL, "sigChoosed")

#define kxFileDirChooser_FIELDS(X, C) \
  /* Both the widget tree's. */       \
  X(C, CHILD, kxLineEdit, lineEdit)   \
  X(C, CHILD, kxToolButton, browseButton)
struct kxFileDirChooser : kxWidget {
  KX_MEMBERS(kxFileDirChooser, kxWidget)
  KX_FIELDS(kxFileDirChooser)
  kxUInt8 type;
};
KX_CLASS(kxFileDirChooser)
