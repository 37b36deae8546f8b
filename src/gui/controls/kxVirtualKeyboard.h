// kxVirtualKeyboard: an on-screen keyboard for devices without a hardware one: four rows of push
// buttons (lower-case letters and a few special keys) built from a static key table. A click on
// a key queues a key press with the GUI manager, as if the key had been typed; the key buttons
// never take the focus, so the focused text widget receives it. Desktops have a keyboard: the
// GUI manager never shows this one there.
#pragma once

#include "kxWidget.h"

// One entry of a key row: what the entry makes, the character and key code it types, and its
// label (a text or an image name), or its gap in pixels for a spacing entry.
struct kxVirtualKey {
  kxInt32 flags;
  kxInt32 character;
  kxInt32 key;
  const char* label;
  kxInt32 spacing;
};

// Flags of a key entry.
enum kxVirtualKeyFlag : kxInt32 {
  kxVirtualKey_Char = 0x01,
  kxVirtualKey_Text = 0x02,
  kxVirtualKey_Checkable = 0x04,
  kxVirtualKey_Image = 0x08,
  kxVirtualKey_Spacing = 0x10,
  kxVirtualKey_Stretch = 0x20,
};

// One row of the key table: its first entry and the number of entries.
struct kxVirtualKeyRow {
  const kxVirtualKey* keys;
  kxInt32 count;
};

#define kxVirtualKeyboard_METHODS(X, C)                                                           \
  X(C, OVERRIDE, create)                                                                          \
  X(C, OVERRIDE, destroy)                                                                         \
  /* Queues a key press of the clicked key with the GUI manager; nothing without a sender or a    \
     GUI manager. */                                                                              \
  X(C, NEW, void, slotKeyPressed)

struct kxVirtualKeyboard : kxWidget {
  KX_MEMBERS(kxVirtualKeyboard, kxWidget)
  // Children, top to bottom.
  kxWidget* rows[4];
};
KX_CLASS(kxVirtualKeyboard)

// The lower-case layout, four rows.
extern const kxVirtualKeyRow kxVirtualKeyboard_stdTextLow[4];
// Fills the row widget from count key entries: its box layout emptied, then a stretch, an item
// per entry that makes one, a stretch. Nothing when the row has no box layout.
void kxVirtualKeyboard_makeRow(kxVirtualKeyboard* keyboard, kxWidget* row, const kxVirtualKey* keys, kxInt32 count);
// Fills the four rows from the four row records of table.
void kxVirtualKeyboard_makeStdTextLower(kxVirtualKeyboard* keyboard, const kxVirtualKeyRow* table);
