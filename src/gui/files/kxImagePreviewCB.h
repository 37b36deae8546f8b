// kxImagePreviewCB: the file dialog's image preview: the picture scaled to fit and a line with
// its width, height and depth, for every extension the image loader reads.
#pragma once

#include "kxOpenFileDialogCB.h"

struct kxLabel;
struct kxPicture;

#define kxImagePreviewCB_METHODS(X, C)                                            \
  X(C, OVERRIDE, getPreviewWidget)                                                \
  /* An image that does not load leaves the picture and the line as they were. */ \
  X(C, OVERRIDE, slotFileSelectionChanged)                                        \
  X(C, OVERRIDE, getHandledFileExtesions)

#define kxImagePreviewCB_FIELDS(X, C)                                             \
  /* Null until getPreviewWidget; the widget tree's once the widget is placed. */ \
  X(C, CHILD, kxWidget, widget)                                                   \
  X(C, CHILD, kxPicture, picture)                                                 \
  X(C, CHILD, kxLabel, label)
struct kxImagePreviewCB : kxOpenFileDialogCB {
  KX_MEMBERS(kxImagePreviewCB, kxOpenFileDialogCB)
  KX_FIELDS(kxImagePreviewCB)
};
KX_CLASS(kxImagePreviewCB)
