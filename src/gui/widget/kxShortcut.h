// kxShortcut: a keyboard shortcut by its key-sequence text (the display names of the held keys
// joined with "+", as the GUI manager writes it: "Ctrl+s"). Widgets keep shortcuts in a table by
// that text; when a shortcut event matches, the shortcut emits "activated" (the shortcut).
#pragma once

#include "kxObject.h"

struct kxString;

#define kxShortcut_METHODS(X, C)                                      \
  X(C, OVERRIDE, create)                                              \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxShortcut* destination)     \
  X(C, OVERRIDE, destroy)                                             \
  /* Copies the text in; null changes nothing. */                     \
  X(C, NEW, void, setKeySequence, kxString* text)                     \
  /* The shortcut's own string, owned by the shortcut. */             \
  X(C, NEW, kxString*, getKeySequence)

struct kxShortcut : kxObject {
  KX_MEMBERS(kxShortcut, kxObject)
  kxString* keySequence;
};
KX_CLASS(kxShortcut)
