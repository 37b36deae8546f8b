// kxTTFFont: a TrueType font at one size, made by the TrueType handler. Each glyph is rasterised
// by the handler the first time the font measures, draws or is asked for it, and kept in the
// font's glyph cache for the rest of its life; measuring and drawing afterwards cost one lookup
// per byte. Glyphs are single-channel coverage images drawn in the painter's colour. Bytes from
// 0x80 on are negative codes, cached as such, and show the font's missing glyph.
#pragma once

#include "kxFont.h"

struct kxIntGlyphDataHashTable;
struct kxTTFFontInfo;

#define kxTTFFont_METHODS(X, C)       \
  X(C, OVERRIDE, create)              \
  X(C, OVERRIDE, calcTextWidth)       \
  X(C, OVERRIDE, drawText)            \
  X(C, OVERRIDE, drawGlyph)           \
  X(C, OVERRIDE, getGlyphWidth)       \
  X(C, OVERRIDE, getGlyphData)        \
  X(C, OVERRIDE, getGlyphDataByIndex) \
  X(C, OVERRIDE, getNumGlyphs)

#define kxTTFFont_FIELDS(X, C)                                                                \
  /* The glyph cache, owned; its bucket count is the font file's glyph count (at least 1). */ \
  X(C, OWN, kxIntGlyphDataHashTable, glyphs)
struct kxTTFFont : kxFont {
  KX_MEMBERS(kxTTFFont, kxFont)
  KX_FIELDS(kxTTFFont)
  // The handler's record of the font's family and style, holding the font bytes; null once the
  // handler's class is gone (the font then makes no more glyphs).
  kxTTFFontInfo* record;
};
KX_CLASS(kxTTFFont)
