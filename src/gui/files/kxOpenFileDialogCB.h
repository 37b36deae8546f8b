// kxOpenFileDialogCB: a preview provider of the file dialog. A provider names the file
// extensions it handles (lower case, no dot; "*" stands for any file), builds its widget on first
// request and shows the first of the selected paths in it. This base handles nothing.
#pragma once

#include "kxObject.h"

struct kxStringArray;
struct kxWidget;

#define kxOpenFileDialogCB_METHODS(X, C)                                                          \
  /* The provider's widget, built on the first call; null here. The widget belongs to whatever \
     layout it is put into. */                                                                    \
  X(C, NEW, kxWidget*, getPreviewWidget)                                                          \
  /* Shows the first path; nothing before the widget exists or for an empty list. */              \
  X(C, NEW, void, slotFileSelectionChanged, kxStringArray* paths)                                 \
  /* Appends the handled extensions to list. */                                                   \
  X(C, NEW, void, getHandledFileExtesions, kxStringArray* list)

struct kxOpenFileDialogCB : kxObject {
  KX_MEMBERS(kxOpenFileDialogCB, kxObject)
};
KX_CLASS(kxOpenFileDialogCB)

// The first path of the list when it names a regular file (links followed), else null: previews
// never open pipes, devices or folders, whose reading could block or mean nothing. The text stays
// the list's.
const char* kxOpenFileDialogCB_firstRegularFile(kxStringArray* paths);
