/*
 * Gives each byte of text a box. The width is the byte count times the advance. drawText moves x
 * by what drawGlyph returns. drawGlyph fills one box, ignoring the code, and returns the advance.
 */
#include "kxTestBoxFont.h"

#include "kxPainter.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxTestBoxFont)

kxInt32 kxTestBoxFont::calcTextWidth(kxTestBoxFont*, kxString* text) {
  return kxString_length(text) * kxTestBoxFont_Advance;
}

void kxTestBoxFont::drawText(kxTestBoxFont* self, kxPainter* painter, kxString* text, kxInt32 x, kxInt32 y) {
  for (const char* c = kxString_get(text); *c; ++c) x += kxFont_drawGlyph(self, painter, *c, x, y);
}

kxInt32 kxTestBoxFont::drawGlyph(kxTestBoxFont*, kxPainter* painter, kxInt32, kxInt32 x, kxInt32 y) {
  // One pixel narrower than the advance, which leaves a gap between boxes.
  kxRect box{x, y, kxTestBoxFont_Advance - 1, 8};
  kxPainter_fillRect(painter, &box);
  return kxTestBoxFont_Advance;
}

kxInt32 kxTestBoxFont::getGlyphWidth(kxTestBoxFont*, kxInt32) { return kxTestBoxFont_Advance; }
