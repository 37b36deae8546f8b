// kxShortcut: a keyboard shortcut by its key-sequence text (the display names of the held keys
// joined with "+", as the GUI manager writes it: "Ctrl+s"). Widgets keep shortcuts in a table by
// that text; when a shortcut event matches, the shortcut emits "activated" (the shortcut).
#pragma once

#include "kxObject.h"

struct kxString;

#define kxShortcut_METHODS(X, C)                          \
  /* Copies the text in; null changes nothing. */         \
  X(C, NEW, void, setKeySequence, kxString* text)         \
  /* The shortcut's own string, owned by the shortcut. */ \
  X(C, NEW, kxString*, getKeySequence)                    \
  /* (shortcut): its key sequence was typed. */           \
  X(C, SIGNAL, "activated", kxShortcut*)
#define kxShortcut_FIELDS(X, C) X(C, OWN, kxString, keySequence)

struct kxShortcut : kxObject {
  KX_MEMBERS(kxShortcut, kxObject)
  KX_FIELDS(kxShortcut)
};
KX_CLASS(kxShortcut)
