// kxLineEdit: the single-line text field. It shows one line in the field colours, places a caret
// with the mouse or the arrows, selects with the mouse, types, deletes, and cuts, copies, pastes
// and selects all through shortcuts. The clipboard always takes and gives the whole text.
// One byte is one character; there is no length limit, mask or password mode.
// Signals (no arguments): "textChanged" after every change the user makes (typing, Backspace,
// Delete, paste); "returnPressed" on every Return; "endEdit" on Return or on focus loss when the
// text differs from the committed one (the text last set or committed).
// Class-wide state: whether a mouse release happened since the last focus loss of any editor;
// until then a press does not collapse the selection and a drag does not extend it.
#pragma once

#include "kxWidget.h"

struct kxCaret;

#define kxLineEdit_METHODS(X, C)                                                                \
  X(C, OVERRIDE, create)                                                                        \
  X(C, OVERRIDE, destroy)                                                                       \
  X(C, OVERRIDE, paint)                                                                         \
  /* max(width of "MMMMM", width of the text) + 4 by font height + 8; 0 x 0 without a font. */  \
  X(C, OVERRIDE, getPreferredSize)                                                              \
  X(C, OVERRIDE, getPreferredMinimumSize)                                                       \
  X(C, OVERRIDE, handleTextInput)                                                               \
  X(C, OVERRIDE, processMouseEvent)                                                             \
  X(C, OVERRIDE, processFocusEvent)                                                             \
  /* Every key press is consumed. */                                                            \
  X(C, OVERRIDE, processKeyEvent)                                                               \
  /* The editor's own text (not a copy), owned by the editor. */                                \
  X(C, NEW, kxString*, getText)                                                                 \
  /* Copies the text into the text and the committed text; null changes nothing. No signal. */  \
  X(C, NEW, void, setText, kxString* text)                                                      \
  X(C, NEW, kxInt32, getCursorPos)                                                              \
  /* Stores the position clamped to 0..length. */                                               \
  X(C, NEW, void, setCursorPos, kxInt32 position)                                               \
  /* The character index under a point in widget coordinates. */                                \
  X(C, NEW, kxInt32, getCursorPosAt, kxInt32 x, kxInt32 y)                                      \
  X(C, NEW, void, clearSelection)                                                               \
  /* Removes the selected characters (nothing for an empty or reversed range) and puts the      \
     cursor there. No signal. */                                                                \
  X(C, NEW, void, cutSelection)                                                                 \
  X(C, NEW, void, selectAll)                                                                    \
  /* The whole text to the clipboard, then (unless read-only) cutSelection. */                  \
  X(C, NEW, void, cut)                                                                          \
  X(C, NEW, void, copy)                                                                         \
  /* Unless read-only: the clipboard's text replaces the whole text, the cursor goes to its end \
     and "textChanged" is emitted; nothing when the clipboard has no text. */                   \
  X(C, NEW, void, paste)                                                                        \
  X(C, NEW, void, setReadOnly, bool readOnly)                                                   \
  X(C, NEW, bool, getReadOnly)                                                                  \
  /* (): the edit ended, Return was pressed, the text changed; getText reads the text. */       \
  X(C, SIGNAL, "endEdit")                                                                       \
  X(C, SIGNAL, "returnPressed")                                                                 \
  X(C, SIGNAL, "textChanged")

#define kxLineEdit_FIELDS(X, C) \
  X(C, OWN, kxCaret, caret)     \
  X(C, OWN, kxString, text)     \
  X(C, OWN, kxString, committedText)
struct kxLineEdit : kxWidget {
  KX_MEMBERS(kxLineEdit, kxWidget)
  KX_FIELDS(kxLineEdit)
  // Added to every x of the text: 0, or negative while scrolled to the right.
  kxInt32 xOffset;
  kxInt32 cursorPos;
  kxInt32 selectionStart;
  kxInt32 selectionEnd;
  kxUInt8 pressed;
  kxUInt8 readOnly;
};
KX_CLASS(kxLineEdit)

// The caret's x for position p in the inner text area: the text's width minus the width of the
// text from p on, plus the offset; 0 without a font or text.
kxInt32 kxLineEdit_getCaretPos(kxLineEdit* edit, kxInt32 p);
// Scrolls by at most one character so that the caret stays inside the field.
void kxLineEdit_updateXOffset(kxLineEdit* edit);
