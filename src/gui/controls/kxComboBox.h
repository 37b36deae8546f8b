// kxComboBox: one current item out of a list, chosen from a drop-down list. The drop-down is a
// kxListWidget the combo box holds; while open it is a child of the main window, placed under
// the combo box and kept inside the main window (a long list becomes a short scrolling one).
// Items are kxListWidgetElement rows with a text, an optional image and optional user data (the
// element's dynamic property "kxComboBoxUserData" of type "kxVoidPtr").
// In editable mode a kxLineEdit replaces the painted current item: with search type 1 typing
// filters the drop-down; with insert type 1 finishing an edit gives the current item the text,
// with insert type 0 the field gets the item's text back.
// Signals: "currentIndexChanged" (int) from setCurrentIndex on a change and on every choice in
// the drop-down; "elementHighlited" (int) as the pointer moves over a row; "elementActivated"
// (int) after a choice; "sigTextChanged" (kxString) after each edit; "sigTextEditFinished" ().
// Class-wide state: one preferred size for every combo box, measured on the first request.
#pragma once

#include "kxWidget.h"

struct kxImage;
struct kxLineEdit;
struct kxListWidget;

#define kxComboBox_METHODS(X, C)                                                                                       \
  X(C, OVERRIDE, create)                                                                                               \
  X(C, OVERRIDE, destroy)                                                                                              \
  X(C, OVERRIDE, getPreferredSize)                                                                                     \
  X(C, OVERRIDE, getPreferredMinimumSize)                                                                              \
  X(C, OVERRIDE, paint)                                                                                                \
  /* A press opens or closes the drop-down (in editable mode only on the arrow). */                                    \
  X(C, OVERRIDE, processMouseEvent)                                                                                    \
  X(C, OVERRIDE, processKeyEvent)                                                                                      \
  /* A size event sizes the line editor in editable mode. */                                                           \
  X(C, OVERRIDE, processWidgetEvent)                                                                                   \
  /* Slots of the drop-down's events; each consumes what it gets. */                                                   \
  X(C, NEW, void, comboListActivated, kxEvent* event)                                                                  \
  X(C, NEW, void, comboListMouseMoved, kxEvent* event)                                                                 \
  X(C, NEW, void, comboListMouseReleased, kxEvent* event)                                                              \
  X(C, NEW, void, comboListKeyPressed, kxEvent* event)                                                                 \
  /* Appends an item (the text is copied; the image is held; data is never owned); the first                           \
     item of an empty combo box becomes current. */                                                                    \
  X(C, NEW, void, addElement, kxString* text, kxImage* image, void* data)                                              \
  X(C, NEW, void, setEditable, bool editable)                                                                          \
  X(C, NEW, bool, isEditable)                                                                                          \
  /* Opens the drop-down, or closes it when open. */                                                                   \
  X(C, NEW, void, popUp)                                                                                               \
  X(C, NEW, void, closePopUp)                                                                                          \
  /* Slot of the GUI manager's "dispatchEvent": a press or focus change elsewhere in the main                          \
     window closes the open drop-down. */                                                                              \
  X(C, NEW, void, globalEventDispatch, kxEvent* event)                                                                 \
  X(C, NEW, kxInt32, getCurrentIndex)                                                                                  \
  /* Stores any index; on a change emits "currentIndexChanged". */                                                     \
  X(C, NEW, void, setCurrentIndex, kxInt32 index)                                                                      \
  /* Installs another drop-down (a reference is taken); null is ignored. */                                            \
  X(C, NEW, void, setListWidget, kxListWidget* list)                                                                   \
  X(C, NEW, void, setImageSize, kxSize size)                                                                           \
  X(C, NEW, kxSize, getImageSize)                                                                                      \
  X(C, NEW, void, clear)                                                                                               \
  X(C, NEW, kxInt32, getCount)                                                                                         \
  /* The current item's own text (not a copy), or null. */                                                             \
  X(C, NEW, kxString*, getCurrentText)                                                                                 \
  /* The item's user data, or null. */                                                                                 \
  X(C, NEW, void*, getUserData, kxInt32 index)                                                                         \
  X(C, NEW, void, slotEditTextChanged)                                                                                 \
  X(C, NEW, void, slotEditTextFinished)                                                                                \
  X(C, NEW, void, setInsertType, kxInt32 type)                                                                         \
  X(C, NEW, kxInt32, getInsertType)                                                                                    \
  X(C, NEW, void, setSearchType, kxInt32 type)                                                                         \
  X(C, NEW, kxInt32, getSearchType)                                                                                    \
  /* (index), (element), (element): the current element changed, was activated or highlighted; (text): the edited text \
   * changed or its edit ended. */                                                                                     \
  X(C, SIGNAL, "currentIndexChanged", kxInt32)                                                                         \
  X(C, SIGNAL, "elementActivated", kxInt32)                                                                            \
  X(C, SIGNAL, "elementHighlited", kxInt32)                                                                            \
  X(C, SIGNAL, "sigTextChanged", kxString*)                                                                            \
  X(C, SIGNAL, "sigTextEditFinished")

#define kxComboBox_FIELDS(X, C)        \
  /* One reference held. */            \
  X(C, HOLD, kxListWidget, listWidget) \
  /* A child of the combo box. */      \
  X(C, CHILD, kxLineEdit, lineEdit)
struct kxComboBox : kxWidget {
  KX_MEMBERS(kxComboBox, kxWidget)
  KX_FIELDS(kxComboBox)
  kxUInt8 editable;
  kxInt32 currentIndex;
  kxSize imageSize;
  kxInt32 insertType;
  kxInt32 searchType;
};
KX_CLASS(kxComboBox)

// Fits the drop-down's rectangle into the main window: moved right to its left edge, left by
// what passes its right edge, shortened to end at its bottom edge.
void kxComboBox_adjustListRect(kxComboBox* combo, kxRect* rect);
