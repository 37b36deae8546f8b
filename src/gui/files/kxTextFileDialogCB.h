// kxTextFileDialogCB: the file dialog's text preview: the first 16383 bytes of a file (up to a
// zero byte) in a text widget, its line breaks kept, followed by a "(Continue...)" line. Serves
// "txt" and, as "*", any file no other provider claims. Only regular files are read.
#pragma once

#include "kxOpenFileDialogCB.h"

struct kxTextWidget;

#define kxTextFileDialogCB_METHODS(X, C)                                 \
  X(C, OVERRIDE, getPreviewWidget)                                       \
  /* A path that is not a readable regular file shows "Invalid file". */ \
  X(C, OVERRIDE, slotFileSelectionChanged)                               \
  X(C, OVERRIDE, getHandledFileExtesions)

#define kxTextFileDialogCB_FIELDS(X, C)                                           \
  /* Null until getPreviewWidget; the widget tree's once the widget is placed. */ \
  X(C, CHILD, kxTextWidget, widget)
struct kxTextFileDialogCB : kxOpenFileDialogCB {
  KX_MEMBERS(kxTextFileDialogCB, kxOpenFileDialogCB)
  KX_FIELDS(kxTextFileDialogCB)
};
KX_CLASS(kxTextFileDialogCB)

// The bytes of a preview read at most.
inline constexpr int kxTextFileDialogCB_MaxBytes = 16383;
