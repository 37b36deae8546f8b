// kxImageFont: a font rendered in advance for one family, size, style and display scale, read
// from a kff file: 256 glyph records (one per byte value) whose pictures lie in page images.
// Measuring adds the glyphs' advances; drawing copies each glyph's rectangle out of its page with
// the painter, in the painter's colour unless the tint flag says the pages keep their own. Codes
// outside 0 to 255 (bytes from 0x80 on) have no glyph. It offers no glyph data.
#pragma once

#include "kxFont.h"

struct kxFile;
struct kxImage;

inline constexpr kxInt32 kxImageFont_Glyphs = 256;

#define kxImageFont_METHODS(X, C) \
  X(C, OVERRIDE, create)          \
  X(C, OVERRIDE, destroy)         \
  X(C, OVERRIDE, calcTextWidth)   \
  X(C, OVERRIDE, drawText)        \
  X(C, OVERRIDE, drawGlyph)       \
  X(C, OVERRIDE, getGlyphWidth)

struct kxImageFont : kxFont {
  KX_MEMBERS(kxImageFont, kxFont)
  // The page images (owned) and their count.
  kxImage** pages;
  kxInt32 pageCount;
  // Per byte value: the glyph's rectangle in its page (x, y, w, h), its page (-1: no glyph), its
  // offset from the pen at the top of the line and its advance, all in device pixels.
  kxInt32 rect[kxImageFont_Glyphs][4];
  kxInt32 page[kxImageFont_Glyphs];
  kxInt32 xOffset[kxImageFont_Glyphs];
  kxInt32 yOffset[kxImageFont_Glyphs];
  kxInt32 advance[kxImageFont_Glyphs];
};
KX_CLASS(kxImageFont)

// Reads a whole kff file from the file's position into a freshly created font: its name becomes
// the face; tint flag, height, glyph records (the line feed's forced empty) and pages follow.
// False for a wrong magic, a short read, a page count or page length that is negative or reaches
// past the end of the file, or a page that is not an accepted PNG image; the font then holds no
// pages. The file stays the caller's.
bool kxImageFont_load(kxImageFont* font, kxFile* file);
