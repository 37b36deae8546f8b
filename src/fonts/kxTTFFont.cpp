#include "kxTTFFont.h"

#include "kxFontText.h"
#include "kxGlyphData.h"
#include "kxImage.h"
#include "kxIntGlyphDataHashTable.h"
#include "kxTTFFontHandler.h"

KX_DEFINE_CLASS(kxTTFFont)

namespace {

// Codes measured but never drawn.
bool isBlank(kxInt32 code) { return code == 0 || code == '\t' || code == '\n' || code == '\r'; }

kxGlyphData* cached(kxTTFFont* font, kxInt32 code) {
  kxHashTableItem* entry = kxHashTable_find(font->glyphs, &code);
  return entry ? static_cast<kxGlyphData*>(entry->value) : nullptr;
}

// Rasterises the glyph of code into the cache; null when it cannot be made or stored. The table
// stores a copy of the glyph, and the image is handed to that copy rather than copied. Kept out of
// getGlyphData, whose cache hits (one per byte measured or drawn) would otherwise pay for this
// path's saved registers on every call.
[[gnu::noinline]] kxGlyphData* cacheNew(kxTTFFont* font, kxInt32 code) {
  kxGlyphData* made = kxTTFFontHandler_getGlyphData(font, code);
  if (!made) return nullptr;
  kxImage* image = made->image;
  made->image = nullptr;
  bool stored = kxHashTable_push(font->glyphs, &code, made);
  kxGlyphData* kept = stored ? cached(font, code) : nullptr;
  (kept ? kept : made)->image = image;
  kxOOP_release(made);
  return kept;
}

kxInt32 advanceOf(kxTTFFont* font, kxInt32 code) {
  kxGlyphData* glyph = kxFont_getGlyphData(font, code);
  return glyph ? glyph->advance : 0;
}

// Adds the glyph with its pen at device x penX to the run and answers its advance in device
// pixels; a glyph without ink (the space) still advances the pen.
kxInt32 placeTrueTypeGlyph(kxTTFFont* self, kxFontTextRun* run, kxInt32 code, kxInt64 penX, kxInt32 y) {
  kxGlyphData* glyph = kxFont_getGlyphData(self, code);
  if (isBlank(code) || !glyph) return 0;
  if (glyph->image) {
    const kxRect part{0, 0, kxImage_getWidth(glyph->image), kxImage_getHeight(glyph->image)};
    kxFontTextRun_add(run, glyph->image, &part, penX + glyph->xOffset, y, glyph->yOffset);
  }
  return glyph->advance;
}

}  // namespace

bool kxTTFFont::create(kxTTFFont* self) {
  self->record = nullptr;
  if (!kxFields_create(self)) return false;
  return kxHashTable_setSize(self->glyphs, 1);
}

kxGlyphData* kxTTFFont::getGlyphData(kxTTFFont* self, kxInt32 code) {
  if (kxGlyphData* glyph = cached(self, code)) return glyph;
  return cacheNew(self, code);
}

kxGlyphData* kxTTFFont::getGlyphDataByIndex(kxTTFFont* self, kxInt32 index) {
  return kxTTFFontHandler_getGlyphDataByIndex(self, index);
}

kxInt32 kxTTFFont::getNumGlyphs(kxTTFFont* self) { return kxContainer_getSize(self->glyphs); }

kxInt32 kxTTFFont::getGlyphWidth(kxTTFFont* self, kxInt32 code) { return advanceOf(self, code) / kxFontText_scale(); }

kxInt32 kxTTFFont::calcTextWidth(kxTTFFont* self, kxString* text) {
  return kxFontText_width(text, [self](kxInt32 code) { return advanceOf(self, code); });
}

kxInt32 kxTTFFont::drawGlyph(kxTTFFont* self, kxPainter* painter, kxInt32 code, kxInt32 x, kxInt32 y) {
  return kxFontText_drawOne(painter, code, x, y, [self](kxFontTextRun* run, kxInt32 c, kxInt64 penX, kxInt32 penY) {
    return placeTrueTypeGlyph(self, run, c, penX, penY);
  });
}

void kxTTFFont::drawText(kxTTFFont* self, kxPainter* painter, kxString* text, kxInt32 x, kxInt32 y) {
  kxFontText_draw(painter, text, x, y, kxImageOp_Tint,
                  [self](kxFontTextRun* run, kxInt32 code, kxInt64 penX, kxInt32 penY) {
                    return placeTrueTypeGlyph(self, run, code, penX, penY);
                  });
}
