// kxPalette: a named set of 13 colours, one per colour role. Widgets paint with the colours of
// roles taken from their palette; a new palette holds the scheme "kestrix". Palettes are not
// serialised: read and write do nothing and succeed.
// Signal: "sigColorChanged" (role) from setColor.
#pragma once

#include "kxByteColor.h"
#include "kxObject.h"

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

#define kxPalette_METHODS(X, C)                                                                 \
  X(C, OVERRIDE, create)                                                                        \
  X(C, OVERRIDE, read)                                                                          \
  X(C, OVERRIDE, write)                                                                         \
  /* The role's colour inside the palette, valid while the palette lives (writing through it \
     emits nothing); null for a role outside 0..12. */                                          \
  X(C, NEW, kxByteColor*, getColor, kxInt32 role)                                               \
  /* Copies the colour into the role and emits "sigColorChanged" (role); a role outside 0..12 \
     or a null colour changes nothing and emits nothing. */                                     \
  X(C, NEW, void, setColor, kxInt32 role, const kxByteColor* color)

struct kxPalette : kxObject {
  KX_MEMBERS(kxPalette, kxObject)
  kxByteColor colors[kxPalette_roleCount];
};
KX_CLASS(kxPalette)

// A new palette of the same class as palette, filled by its clone (name and 13 colours), owned by
// the caller; null for a null palette or when no memory is left.
kxPalette* kxPalette_copy(kxPalette* palette);
