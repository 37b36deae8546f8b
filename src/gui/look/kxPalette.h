// kxPalette: a named set of 13 colours, one per colour role. Widgets paint with the colours of
// roles taken from their palette. A colour scheme is a stored palette: the class keeps a table
// of them that starts with "kestrix", "Brightmoor", "Brightmoor lite" and "Windows 10"; a new
// palette holds the first. Scheme names are compared byte for byte (case matters). Palettes are
// not serialised: read and write do nothing and succeed.
// Signal: "sigColorChanged" (role) from setColor.
#pragma once

#include "kxByteColor.h"
#include "kxObject.h"

struct kxStringArray;

// The colour roles, indexes into a palette.
enum kxPaletteRole : kxInt32 {
  kxPaletteRole_Background = 0,
  kxPaletteRole_Foreground = 1,
  kxPaletteRole_FieldBackground = 2,
  kxPaletteRole_FieldText = 3,
  kxPaletteRole_ButtonFace = 4,
  kxPaletteRole_ButtonText = 5,
  kxPaletteRole_Selection = 6,
  kxPaletteRole_SelectionText = 7,
  kxPaletteRole_TitleActive = 8,
  kxPaletteRole_TitleInactive = 9,
  kxPaletteRole_Caret = 10,
  kxPaletteRole_TipBackground = 11,
  kxPaletteRole_TipText = 12,
};
inline constexpr kxInt32 kxPalette_roleCount = 13;

#define kxPalette_METHODS(X, C)                                                               \
  X(C, OVERRIDE, create)                                                                      \
  X(C, OVERRIDE, read)                                                                        \
  X(C, OVERRIDE, write)                                                                       \
  /* The role's colour inside the palette, valid while the palette lives (writing through it  \
     emits nothing); null for a role outside 0..12. */                                        \
  X(C, NEW, kxByteColor*, getColor, kxInt32 role)                                             \
  /* Copies the colour into the role and emits "sigColorChanged" (role); a role outside 0..12 \
     or a null colour changes nothing and emits nothing. */                                   \
  X(C, NEW, void, setColor, kxInt32 role, const kxByteColor* color)                           \
  /* Appends a scheme of that name and 13 colours (role order); false, nothing changed, for a \
     name in use, null arguments or a name longer than 254 bytes. */                          \
  X(C, CLASS_FN, bool, addColorScheme, const char* name, const kxByteColor* colors)           \
  /* Copies the scheme's 13 colours into out; false, out untouched, for an unknown name. */   \
  X(C, CLASS_FN, bool, getColorScheme, const char* name, kxByteColor* out)                    \
  /* Empties the list and appends every scheme name in table order; true when not empty. */   \
  X(C, CLASS_FN, bool, getColorSchemeList, kxStringArray* list)                               \
  /* The index of the first scheme of that name, or -1. */                                    \
  X(C, CLASS_FN, kxInt32, getColorSchemeIndex, const char* name)                              \
  /* A new palette named after the scheme with its colours, owned by the caller; null for an  \
     unknown name or index. */                                                                \
  X(C, CLASS_FN, kxPalette*, newFromColorScheme, const char* name)                            \
  X(C, CLASS_FN, kxPalette*, newFromColorSchemeIndex, kxInt32 index)                          \
  X(C, CLASS_HOOK, classInit)                                                                 \
  X(C, CLASS_HOOK, classDestroy)                                                              \
  /* (role): a colour of the palette changed. */                                              \
  X(C, SIGNAL, "sigColorChanged", kxInt32)

struct kxPalette : kxObject {
  KX_MEMBERS(kxPalette, kxObject)
  kxByteColor colors[kxPalette_roleCount];
};
KX_CLASS(kxPalette)

// A new palette of the same class as palette, filled by its clone (name and 13 colours), owned by
// the caller; null for a null palette or when no memory is left.
kxPalette* kxPalette_copy(kxPalette* palette);
