// kxFont: the abstract base of every font: its identity (face, size, style), its line height in
// device pixels, and the operations with which text is measured and drawn through the painter.
// Concrete fonts provide the abstract operations; calling one that a class leaves abstract goes
// to the engine's handler and draws nothing. Logical pixels are device pixels divided by the
// integer part of the pixel scale.
#pragma once

#include "kxObject.h"

struct kxFont;
struct kxGlyphData;
struct kxPainter;
struct kxString;

// Style values of kxFont::type ("n", "b", "i", "bi").
enum kxFontStyle : kxUInt8 {
  kxFontStyle_Normal = 0,
  kxFontStyle_Bold = 1,
  kxFontStyle_Italic = 2,
  kxFontStyle_BoldItalic = 3
};

#define kxFont_METHODS(X, C)                                                                     \
  X(C, OVERRIDE, create)                                                                         \
  X(C, OVERRIDE, destroy)                                                                        \
  /* Width of the text in logical pixels (abstract). */                                          \
  X(C, NEW_ABSTRACT, kxInt32, calcTextWidth, kxString* text)                                     \
  /* Line height in logical pixels: height / the integer part of the pixel scale. */             \
  X(C, NEW, kxInt32, getHeight)                                                                  \
  /* Draws the text's bytes from (x, y) in logical pixels (abstract). */                         \
  X(C, NEW_ABSTRACT, void, drawText, kxPainter* painter, kxString* text, kxInt32 x, kxInt32 y)   \
  /* Draws one glyph; its advance in logical pixels (abstract). */                               \
  X(C, NEW_ABSTRACT, kxInt32, drawGlyph, kxPainter* painter, kxInt32 code, kxInt32 x, kxInt32 y) \
  /* A glyph's advance in logical pixels (abstract). */                                          \
  X(C, NEW_ABSTRACT, kxInt32, getGlyphWidth, kxInt32 code)                                       \
  /* The face string, owned by the font. */                                                      \
  X(C, NEW, kxString*, getFace)                                                                  \
  X(C, NEW, kxInt32, getSize)                                                                    \
  X(C, NEW, kxUInt8, getType)                                                                    \
  /* The glyph of a character code, owned by the font; null when none (abstract). */             \
  X(C, NEW_ABSTRACT, kxGlyphData*, getGlyphData, kxInt32 code)                                   \
  /* The glyph at a glyph index, owned by the font; null when none (abstract). */                \
  X(C, NEW_ABSTRACT, kxGlyphData*, getGlyphDataByIndex, kxInt32 index)                           \
  /* The number of glyphs (abstract). */                                                         \
  X(C, NEW_ABSTRACT, kxInt32, getNumGlyphs)

#define kxFont_FIELDS(X, C)                               \
  X(C, OWN, kxString, name)                               \
  /* The face (family) name the font was loaded under. */ \
  X(C, OWN, kxString, face)
struct kxFont : kxObject {
  KX_MEMBERS(kxFont, kxObject)
  KX_FIELDS(kxFont)
  // Line height in device pixels.
  kxInt32 height;
  // The nominal size the font was requested with.
  kxInt32 size;
  kxUInt8 type;
  // Non-zero: glyphs keep their own colours; zero: they take the painter's colour.
  kxInt32 keepGlyphColors;
};

KX_CLASS(kxFont)
