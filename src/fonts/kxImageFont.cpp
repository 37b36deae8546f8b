/*
 * Reads a kff file into a kxImageFont, then measures and draws its glyphs. readFont takes the name
 * as the face, then four ints (tint flag, height and two unused), then 256 glyph records of eight
 * ints each. After those come a page count and the pages, each a length prefix followed by a PNG
 * image loaded into a kxImage. create marks every glyph as pageless with -1. Measuring and drawing
 * go through the kxFontText helpers, with placeImageGlyph adding a glyph's rectangle from its page
 * to the run. destroy and any failed load release the pages.
 */
#include "kxImageFont.h"

#include <cstdint>
#include <cstring>

#include "kxDataStream.h"
#include "kxFile.h"
#include "kxFontText.h"
#include "kxImage.h"
#include "kxKff.h"

KX_DEFINE_CLASS(kxImageFont)

namespace {

constexpr kxInt32 kLineFeed = 10;

// Negative codes, from bytes 0x80 and up, fail this test.
bool hasGlyph(kxInt32 code) { return code >= 0 && code < kxImageFont_Glyphs; }

// pages and pageCount are reset, so a later release or load starts from an empty font.
void releasePages(kxImageFont* font) {
  for (kxInt32 i = 0; i < font->pageCount; ++i) kxOOP_release(font->pages[i]);
  kxm_free(font->pages);
  font->pages = nullptr;
  font->pageCount = 0;
}

// The device's size from its position; -1 when it cannot tell.
kxInt64 bytesLeft(kxBaseIO* device) {
  kxInt64 at = kxBaseIO_getPos(device);
  if (at < 0 || !kxBaseIO_goToEnd(device)) return -1;
  kxInt64 end = kxBaseIO_getPos(device);
  return kxBaseIO_goToAbs(device, at) && end >= at ? end - at : -1;
}

// Reads in list order and stops at the first failed read, leaving the remaining values untouched.
bool readInts(kxDataStream* stream, std::initializer_list<kxInt32*> values) {
  for (kxInt32* value : values) {
    if (!kxDataStream_readInt(stream, value)) return false;
  }
  return true;
}

bool readGlyphs(kxImageFont* font, kxDataStream* stream) {
  for (kxInt32 c = 0; c < kxImageFont_Glyphs; ++c) {
    kxInt32* r = font->rect[c];
    if (!readInts(stream, {&font->page[c], &font->xOffset[c], &font->yOffset[c], &font->advance[c], &r[0], &r[1],
                           &r[2], &r[3]})) {
      return false;
    }
  }
  // The line feed, code 10, always gets zero advance and an empty rectangle, whatever the file
  // says, so it draws nothing and adds no width.
  font->advance[kLineFeed] = 0;
  std::memset(font->rect[kLineFeed], 0, sizeof font->rect[kLineFeed]);
  return true;
}

// One page at offset of the device: its length, then a PNG image within the file.
kxImage* readPage(kxFile* file, kxDataStream* stream, kxInt64 offset, kxInt64 end, kxInt32* length) {
  // Each page is found by absolute seek from the previous page's offset plus 4 plus its length.
  // The stream position that kxImage_fload leaves is never relied on.
  if (!kxBaseIO_goToAbs(file, offset) || !kxDataStream_readInt(stream, length)) return nullptr;
  // For example, offset 500 with length 1000 and end 1400 reaches 1504, which is past the end and
  // is refused. The size check also runs before any image decoding.
  if (*length < 0 || offset + 4 + *length > end || !kxKff_pageSizeAccepted(file)) return nullptr;
  kxImage* image = kxImage_ctor(nullptr, true);
  if (image && kxImage_fload(image, file)) return image;
  kxOOP_release(image);
  return nullptr;
}

bool readPages(kxImageFont* font, kxFile* file, kxDataStream* stream, kxInt64 end) {
  kxInt32 count = 0;
  if (!kxDataStream_readInt(stream, &count)) return false;
  kxInt64 first = kxBaseIO_getPos(file);
  // Each page takes at least its 4-byte length.
  if (count < 0 || first < 0 || count > (end - first) / 4) return false;
  if (count == 0) return true;
  kxInt64 bytes = kxInt64{count} * static_cast<kxInt64>(sizeof(kxImage*));
  // Keeps the allocation size within the 32-bit size that kxm_alloc takes.
  if (bytes > INT32_MAX) return false;
  font->pages = static_cast<kxImage**>(kxm_alloc(static_cast<kxInt32>(bytes)));
  if (!font->pages) return false;
  // pageCount grows only after a page is stored. On failure it therefore counts exactly the loaded
  // pages, which releasePages then frees.
  for (kxInt64 offset = first; font->pageCount < count; ++font->pageCount) {
    kxInt32 length = 0;
    kxImage* page = readPage(file, stream, offset, end, &length);
    if (!page) return false;
    font->pages[font->pageCount] = page;
    offset += 4 + kxInt64{length};
  }
  return true;
}

bool readFont(kxImageFont* font, kxFile* file, kxDataStream* stream) {
  // start plus size is the file's end, used as the bound for every page.
  kxInt64 start = kxBaseIO_getPos(file);
  kxInt64 size = bytesLeft(file);
  char name[kxKff_NameSize];
  kxInt32 reserved[2];
  if (size < 0 || !kxKff_readName(stream, name)) return false;
  kxString_set(font->face, name);
  // The && chain stops at the first part that fails, so pages are read only after all glyph
  // records.
  return readInts(stream, {&font->keepGlyphColors, &font->height, &reserved[0], &reserved[1]}) &&
         readGlyphs(font, stream) && readPages(font, file, stream, start + size);
}

// Adds the glyph with its pen at device x penX to the run and answers its advance in device
// pixels; 0 when the glyph, its page or the page's image is missing.
kxInt32 placeImageGlyph(kxImageFont* self, kxFontTextRun* run, kxInt32 code, kxInt64 penX, kxInt32 y) {
  // Rejects page numbers from the file that fall outside the loaded pages, including -1.
  if (!hasGlyph(code) || self->page[code] < 0 || self->page[code] >= self->pageCount) return 0;
  kxImage* image = self->pages[self->page[code]];
  if (!image) return 0;
  const kxInt32* r = self->rect[code];
  const kxRect part{r[0], r[1], r[2], r[3]};
  // The x offset is added to the pen here in device pixels. The y offset goes to
  // kxFontTextRun_add, which scales it.
  kxFontTextRun_add(run, image, &part, penX + self->xOffset[code], y, self->yOffset[code]);
  // The advance is in device pixels; kxFontText_draw adds it to the pen.
  return self->advance[code];
}

}  // namespace

bool kxImageFont::create(kxImageFont* self) {
  if (!kxSuper<kxImageFont>()->create(self)) return false;
  self->pages = nullptr;
  self->pageCount = 0;
  std::memset(self->rect, 0, sizeof self->rect);
  std::memset(self->xOffset, 0, sizeof self->xOffset);
  std::memset(self->yOffset, 0, sizeof self->yOffset);
  std::memset(self->advance, 0, sizeof self->advance);
  // -1 marks a code with no glyph until the file supplies a page.
  for (kxInt32& p : self->page) p = -1;
  return true;
}

void kxImageFont::destroy(kxImageFont* self) {
  releasePages(self);
  kxSuper<kxImageFont>()->destroy(self);
}

kxInt32 kxImageFont::calcTextWidth(kxImageFont* self, kxString* text) {
  // The sum is divided once, so advances 9, 9 and 10 at scale 2 give 28 / 2 = 14.
  return kxFontText_width(text, [self](kxInt32 code) { return hasGlyph(code) ? self->advance[code] : 0; });
}

kxInt32 kxImageFont::getGlyphWidth(kxImageFont* self, kxInt32 code) {
  // Each glyph is divided on its own, so an advance of 9 at scale 2 gives 4.
  if (!hasGlyph(code) || self->page[code] == -1) return 0;
  return self->advance[code] / kxFontText_scale();
}

kxInt32 kxImageFont::drawGlyph(kxImageFont* self, kxPainter* painter, kxInt32 code, kxInt32 x, kxInt32 y) {
  return kxFontText_drawOne(painter, code, x, y, [self](kxFontTextRun* run, kxInt32 c, kxInt64 penX, kxInt32 penY) {
    return placeImageGlyph(self, run, c, penX, penY);
  });
}

void kxImageFont::drawText(kxImageFont* self, kxPainter* painter, kxString* text, kxInt32 x, kxInt32 y) {
  // A nonzero flag draws the pages as they are; zero tints them with the painter's colour.
  kxInt32 op = self->keepGlyphColors ? kxImageOp_Normal : kxImageOp_Tint;
  kxFontText_draw(painter, text, x, y, op, [self](kxFontTextRun* run, kxInt32 code, kxInt64 penX, kxInt32 penY) {
    return placeImageGlyph(self, run, code, penX, penY);
  });
}

bool kxImageFont_load(kxImageFont* font, kxFile* file) {
  // A stream is made only when both font and file are given; otherwise the answer is false.
  kxDataStream* stream = font && file ? kxDataStream_ctor(nullptr, true) : nullptr;
  if (!stream) return false;
  kxBaseStream_setIO(stream, file);
  bool ok = readFont(font, file, stream);
  kxOOP_release(stream);
  // The face and glyph arrays keep whatever was read before the failure; only the pages are
  // dropped.
  if (!ok) releasePages(font);
  return ok;
}
