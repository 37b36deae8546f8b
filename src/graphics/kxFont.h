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

struct kxFont_VT : kxObject_VT {
  kxInt32 (*calcTextWidth)(kxFont* self, kxString* text);
  kxInt32 (*getHeight)(kxFont* self);
  void (*drawText)(kxFont* self, kxPainter* painter, kxString* text, kxInt32 x, kxInt32 y);
  kxInt32 (*drawGlyph)(kxFont* self, kxPainter* painter, kxInt32 code, kxInt32 x, kxInt32 y);
  kxInt32 (*getGlyphWidth)(kxFont* self, kxInt32 code);
  kxString* (*getFace)(kxFont* self);
  kxInt32 (*getSize)(kxFont* self);
  kxUInt8 (*getType)(kxFont* self);
  kxGlyphData* (*getGlyphData)(kxFont* self, kxInt32 code);
  kxGlyphData* (*getGlyphDataByIndex)(kxFont* self, kxInt32 index);
  kxInt32 (*getNumGlyphs)(kxFont* self);
};

struct kxFont : kxObject {
  // Line height in device pixels.
  kxInt32 height;
  kxString* name;
  // The face (family) name the font was loaded under.
  kxString* face;
  // The nominal size the font was requested with.
  kxInt32 size;
  kxUInt8 type;
  // Non-zero: glyphs keep their own colours; zero: they take the painter's colour.
  kxInt32 keepGlyphColors;

  static bool create(kxFont* self);
  static void destroy(kxFont* self);
  static kxInt32 getHeight(kxFont* self);
  static kxString* getFace(kxFont* self);
  static kxInt32 getSize(kxFont* self);
  static kxUInt8 getType(kxFont* self);
};

KX_CLASS(kxFont, kxObject, kxFont_VT, kxObject_CT)

// Width of the text in logical pixels (abstract).
KX_VIRTUAL(kxFont, calcTextWidth)
// Line height in logical pixels: height / the integer part of the pixel scale.
KX_VIRTUAL(kxFont, getHeight)
// Draws the text's bytes from (x, y) in logical pixels (abstract).
KX_VIRTUAL(kxFont, drawText)
// Draws one glyph; its advance in logical pixels (abstract).
KX_VIRTUAL(kxFont, drawGlyph)
// A glyph's advance in logical pixels (abstract).
KX_VIRTUAL(kxFont, getGlyphWidth)
// The face string, owned by the font.
KX_VIRTUAL(kxFont, getFace)
KX_VIRTUAL(kxFont, getSize)
KX_VIRTUAL(kxFont, getType)
// The glyph of a character code, owned by the font; null when none (abstract).
KX_VIRTUAL(kxFont, getGlyphData)
// The glyph at a glyph index, owned by the font; null when none (abstract).
KX_VIRTUAL(kxFont, getGlyphDataByIndex)
// The number of glyphs (abstract).
KX_VIRTUAL(kxFont, getNumGlyphs)
