// kxOpenFileDialog: the toolkit's own modal file dialog. Left, the places (home, Desktop,
// Documents, Downloads, the cloud folder, the volumes); in the middle, the entries of the current
// folder in six columns (name, type, size and three dates), hidden entries left out and files
// filtered by the chosen file type; right, an optional preview of the first selected file. Above,
// the path field and the parent-folder button; below, the name field, the type chooser and the
// buttons.
//
// Four modes: open one file, open several, save (asks for a name and before overwriting the
// exact file that will be written) and choose a folder (no files, no name, no type, no preview).
// The class functions build a dialog, run it modally, hand the choice back and release it.
//
// Listing is never recursive: a link to a folder shows as a folder and is entered only when the
// user opens it. A folder is read, and its rows made, on a thread of its own while the window keeps
// running frames; the rows are shown, sorted, once all are made.
#pragma once

#include "kxDialog.h"

struct kxComboBox;
struct kxGroupBox;
struct kxLabel;
struct kxLineEdit;
struct kxOpenFileDialogCB;
struct kxOpenFileDialogLister;
struct kxPushButton;
struct kxSplitter;
struct kxStringArray;
struct kxTreeWidget;
struct kxTreeWidgetElement;
struct kxVBoxLayout;

enum kxOpenFileDialogMode : kxInt32 {
  kxOpenFileDialogMode_Open = 0,
  kxOpenFileDialogMode_OpenMultiple = 1,
  kxOpenFileDialogMode_Save = 2,
  kxOpenFileDialogMode_Directory = 3,
};

#define kxOpenFileDialog_METHODS(X, C)                                                                            \
  X(C, OVERRIDE, create)                                                                                          \
  X(C, OVERRIDE, destroy)                                                                                         \
  /* The first listing, once the dialog is live. */                                                               \
  X(C, OVERRIDE, realized)                                                                                        \
  /* Sized by the scale ratio against the main window when there is one, then run modally: 1 accepted,            \
     0 rejected. */                                                                                               \
  X(C, OVERRIDE, exec)                                                                                            \
  /* Open: a selected folder is entered, a selected file accepts, nothing selected does nothing. Save: an         \
     empty name is refused with a message; an existing file is written only after a Yes. */                       \
  X(C, OVERRIDE, accept)                                                                                          \
  /* Parent, title, start folder (null keeps the current path), filter text ("Text (*.txt);All (*.*)",            \
     null for none), mode and preview flag. */                                                                    \
  X(C, NEW, void, init, kxWidget* parent, kxString* title, kxString* directory, kxString* filter, kxInt32 mode,   \
    kxUInt8 preview)                                                                                              \
  X(C, NEW, void, slotFileSelectionChanged)                                                                       \
  /* A file accepts; a folder is entered. */                                                                      \
  X(C, NEW, void, slotElementDoubleClicked, kxTreeWidgetElement* element)                                         \
  /* Lists the current path again, ending any listing under way; an unreadable path lists nothing. The            \
     rows come at a later frame of the GUI manager (at once without one). */                                      \
  X(C, NEW, void, reload)                                                                                         \
  X(C, NEW, void, slotCurPathListChanged)                                                                         \
  X(C, NEW, void, slotGoToParentDir)                                                                              \
  X(C, NEW, void, slotOSPlaceChanged)                                                                             \
  /* Mode 0: true and the first selected path assigned to out (when given) on acceptance; false,                  \
     out untouched, otherwise. */                                                                                 \
  X(C, CLASS_FN, bool, getOpenFileName, kxWidget* parent, kxString* title, kxString* directory, kxString* filter, \
    kxString* out, kxUInt8 preview)                                                                               \
  /* Mode 2: on acceptance appends to out the path of the file to write (the name given the filter's              \
     extension when it has another or none) and answers true; false, out untouched, otherwise or for a            \
     null out. */                                                                                                 \
  X(C, CLASS_FN, bool, getSaveFileName, kxWidget* parent, kxString* title, kxString* directory, kxString* filter, \
    kxString* out, kxUInt8 preview)                                                                               \
  /* Mode 3: on acceptance appends the current folder to out and answers true; false otherwise or for a           \
     null out. */                                                                                                 \
  X(C, CLASS_FN, bool, getDirectory, kxWidget* parent, kxString* title, kxString* directory, kxString* out)       \
  /* A new provider (the caller's, reference count 0) for the extension, any case, without the dot; the           \
     first registered provider handling it wins. Null when none does. */                                          \
  X(C, CLASS_FN, kxOpenFileDialogCB*, getPreviewCB, const char* extension)                                        \
  /* Registers a provider class by name: false for an unknown class, one not derived from                         \
     kxOpenFileDialogCB, or one handling an extension a registered provider handles; true when                    \
     registered now or before. */                                                                                 \
  X(C, CLASS_FN, bool, registerPreviewCB, const char* className)                                                  \
  /* The share of the main window a dialog run afterwards takes, clamped to 0.3 .. 1.0. */                        \
  X(C, CLASS_FN, void, setScaleRatio, double ratio)                                                               \
  X(C, CLASS_HOOK, classInit)                                                                                     \
  X(C, CLASS_HOOK, classDestroy)

#define kxOpenFileDialog_FIELDS(X, C)                                                                             \
  /* The widgets belong to the widget tree. */                                                                    \
  X(C, CHILD, kxTreeWidget, placesTree)                                                                           \
  X(C, CHILD, kxTreeWidget, fileTree)                                                                             \
  X(C, CHILD, kxComboBox, typeCombo)                                                                              \
  X(C, CHILD, kxLineEdit, pathEdit)                                                                               \
  X(C, CHILD, kxLineEdit, nameEdit)                                                                               \
  X(C, CHILD, kxLabel, nameLabel)                                                                                 \
  X(C, CHILD, kxLabel, typeLabel)                                                                                 \
  X(C, CHILD, kxSplitter, splitter)                                                                               \
  X(C, CHILD, kxGroupBox, previewBox)                                                                             \
  X(C, LINK, kxVBoxLayout, previewLayout)                                                                         \
  X(C, CHILD, kxPushButton, cancelButton)                                                                         \
  X(C, CHILD, kxPushButton, acceptButton)                                                                         \
  /* Reads the current folder and makes its rows on a thread of its own (owned). listing: rows are still to come; \
   * rescan: the folder changed while the lister still ran. */                                                    \
  X(C, LATER, kxOpenFileDialogLister, lister)                                                                     \
  /* Owned; null without a preview. */                                                                            \
  X(C, LATER, kxOpenFileDialogCB, currentPreview)                                                                 \
  X(C, OWN, kxStringArray, selectedPaths)                                                                         \
  X(C, OWN, kxString, currentPath)
struct kxOpenFileDialog : kxDialog {
  KX_MEMBERS(kxOpenFileDialog, kxDialog)
  KX_FIELDS(kxOpenFileDialog)
  kxInt32 mode;
  kxUInt8 preview;
  kxUInt8 listing;
  kxUInt8 rescan;
};
KX_CLASS(kxOpenFileDialog)

// The file patterns of a filter element "Description (*.a *.b)": ".a", ".b"; "*.*" for the
// catch-all. Appended to out; patterns longer than 255 characters are cut there.
void kxOpenFileDialog_extractFilters(const char* element, kxStringArray* out);
// True while the dialog reads its folder or makes its rows.
bool kxOpenFileDialog_isListing(kxOpenFileDialog* dialog);
// Waits for the folder's scan and makes and shows all rows now (a dialog without a GUI manager,
// or a caller that needs the rows at once); does nothing when no listing is under way.
void kxOpenFileDialog_finishListing(kxOpenFileDialog* dialog);
// The scale ratio in force; never fails.
double kxOpenFileDialog_getScaleRatio();
// The text of a date cell for a time in seconds since the epoch, local time: "5 mar 2024 09:07 ".
// Null out writes nothing.
void kxOpenFileDialog_formatDate(kxInt64 time, kxString* out);
