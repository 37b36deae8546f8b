// kxOpenFileDialogLister: reads one folder for the file dialog on a thread of its own and makes
// the dialog's rows there, so that a folder of many thousand entries never stops the window. A
// row holds the entry's name, type, size and three dates and the dialog's path and type
// properties; it gets no image (images are shared with the window's thread, which sets them).
//
// Hidden entries and entries whose information cannot be read are left out; files are taken by
// the patterns as the directory scanner takes them, or not at all. Links to folders are listed,
// never entered. The rows are handed over whole once the worker has ended: until then only the
// worker touches them.
#pragma once

#include "kxThread.h"

struct kxPtrArray;
struct kxString;
struct kxStringArray;
struct kxTreeWidgetElement;

#define kxOpenFileDialogLister_METHODS(X, C)                                                         \
  X(C, OVERRIDE, create)                                                                             \
  X(C, OVERRIDE, destroy)                                                                            \
  X(C, OVERRIDE, run)                                                                                \
  /* Starts reading the folder: false while a listing runs or when no thread starts. Rows not taken  \
     from an earlier listing are dropped. */                                                         \
  X(C, NEW, bool, list, kxString* path, kxStringArray* patterns, kxUInt8 listFiles)                  \
  /* Asks a running listing to make no more rows; it ends soon after. */                             \
  X(C, NEW, void, cancel)                                                                            \
  /* Moves the rows of the ended listing into out, in the folder's order, one reference each for the \
     caller; false, out untouched, while a listing runs or when there is nothing to take. */         \
  X(C, NEW, bool, takeRows, kxPtrArray* out)

#define kxOpenFileDialogLister_FIELDS(X, C)                                          \
  /* Written before the worker starts, read by it. Owned. */                         \
  X(C, OWN, kxString, path)                                                          \
  X(C, OWN, kxStringArray, patterns)                                                 \
  /* The rows made (owned, one reference each); the worker's alone while it runs. */ \
  X(C, FRESH, kxPtrArray, rows)
struct kxOpenFileDialogLister : kxThread {
  KX_MEMBERS(kxOpenFileDialogLister, kxThread)
  KX_FIELDS(kxOpenFileDialogLister)
  kxUInt8 listFiles;
  // Set by cancel, read by the worker: accessed atomically only.
  kxUInt8 cancelled;
  kxUInt8 made;
};
KX_CLASS(kxOpenFileDialogLister)

// The columns of a row: name, type, size and three dates.
constexpr kxInt32 kxOpenFileDialog_columnCount = 6;

// Sets the dialog's two properties on a row or place: its full path ("__fdabspath") and its type
// ("__fdtype", 0 folder, 1 file).
void kxOpenFileDialogLister_setEntry(kxTreeWidgetElement* element, const char* path, kxInt32 type);
