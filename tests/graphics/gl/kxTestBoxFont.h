// A font for the drawing tests: every byte is a 5 x 8 box filled in the painter's colour, with an
// advance of 6 logical pixels.
#pragma once

#include "kxFont.h"

inline constexpr int kxTestBoxFont_Advance = 6;

#define kxTestBoxFont_METHODS(X, C) \
  X(C, OVERRIDE, calcTextWidth)     \
  X(C, OVERRIDE, drawText)          \
  X(C, OVERRIDE, drawGlyph)         \
  X(C, OVERRIDE, getGlyphWidth)

struct kxTestBoxFont : kxFont {
  KX_MEMBERS(kxTestBoxFont, kxFont)
};
KX_CLASS(kxTestBoxFont)
