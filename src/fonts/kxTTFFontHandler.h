// kxTTFFontHandler: the font handler of TrueType and OpenType files with TrueType outlines
// ("ttf,otf"), over stb_truetype. An offered file is read once to learn its family (the
// Macintosh full name without " Bold" and " Italic") and style (head.macStyle), and indexed under
// family-style; its bytes are dropped. The first font of that family and style loads them again
// and keeps them; every size is its own kxTTFFont, shared by key family-size-style. A size is the
// distance from descender to ascender in device pixels. The info map and the font cache are
// class-wide; main thread only.
#pragma once

#include "kxBaseFontHandler.h"

struct kxAsset;
struct kxGlyphData;
struct kxTTFFont;
struct kxTTFFontInfo;

// The largest font size made, in device pixels.
inline constexpr kxInt32 kxTTFFontHandler_MaxSize = 2048;

#define kxTTFFontHandler_METHODS(X, C)                                                            \
  /* Registers kxFont and kxScreenSpecs, fixes the display's pixel scale, makes the maps. */      \
  X(C, CLASS_HOOK, classInit)                                                                     \
  /* Gives back the handler's references on its fonts, cuts them off their records and releases  \
     the maps with the font bytes. */                                                             \
  X(C, CLASS_HOOK, classDestroy)                                                                  \
  /* Null also for a size text whose number passes kxTTFFontHandler_MaxSize. */                   \
  X(C, OVERRIDE, getFont)                                                                         \
  /* Lowers the use count of the font's record, frees the font bytes when no font uses them, and \
     drops the font from the cache. */                                                            \
  X(C, OVERRIDE, slotFontDestroyed)                                                               \
  X(C, OVERRIDE, loadFont)                                                                        \
  X(C, OVERRIDE, loadFromAsset)                                                                   \
  /* "ttf,otf". */                                                                                \
  X(C, OVERRIDE, getFontFileExtensions)                                                           \
  /* A new glyph (the caller's) for the character code in the font: the character map's glyph,   \
     or the missing glyph for a negative code or one the map lacks. Null when the font has no     \
     record any more. */                                                                          \
  X(C, CLASS_FN, kxGlyphData*, getGlyphData, kxTTFFont* font, kxInt32 code)                       \
  /* The same for a glyph index of the font file; null also for an index outside its glyphs. */   \
  X(C, CLASS_FN, kxGlyphData*, getGlyphDataByIndex, kxTTFFont* font, kxInt32 glyphIndex)

struct kxTTFFontHandler : kxBaseFontHandler {
  KX_MEMBERS(kxTTFFontHandler, kxBaseFontHandler)
};
KX_CLASS(kxTTFFontHandler)

// Indexes the TrueType file of an opened asset (at its start). False when the file cannot be read
// whole, fails the checks of kxTTFCheck, has no Macintosh full name, gives a family or key of 128
// bytes or more, names a family and style indexed before, or has a path of 1280 bytes or more.
bool kxTTFFontHandler_preLoadFont(kxAsset* asset);
// Removes every occurrence of pattern from text in place, going on from each removal point, and
// returns text; nothing when text is shorter than pattern or pattern is empty. Null for null.
char* kxTTFFontHandler_removeString(char* text, const char* pattern);
// Whether the low byte of a style value is 0, 1, 2 or 3.
bool kxTTFFontHandler_isNormal(kxUInt32 style);
bool kxTTFFontHandler_isBold(kxUInt32 style);
bool kxTTFFontHandler_isItalic(kxUInt32 style);
bool kxTTFFontHandler_isBoldItalic(kxUInt32 style);
// The byte as eight '0' and '1' characters, most significant bit first, in a static buffer that
// the next call overwrites.
const char* printByte(kxUInt8 value);
