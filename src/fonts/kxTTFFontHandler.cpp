/*
 * Indexes TrueType files by family and style, and makes fonts and glyphs from them on demand.
 * kxTTFFontHandler_preLoadFont reads an asset whole and checks it. It takes the family from the
 * Macintosh full name with " Bold" and " Italic" removed, stores a record of path and style under
 * a family-and-style key, and then frees the bytes. getFont finds that record and answers a cached
 * font for the full family, size and style key. Otherwise it loads and rechecks the bytes when
 * none are held, then makes and caches a new font. Each font counts as one use of its record, and
 * the bytes are freed when the last font using them is destroyed or the class is destroyed.
 */
#include "kxTTFFontHandler.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kxAsset.h"
#include "kxAssetsManager.h"
#include "kxFile.h"
#include "kxFontCache.h"
#include "kxFontKey.h"
#include "kxFontMaps.h"
#include "kxFontStyle.h"
#include "kxGlyphData.h"
#include "kxImage.h"
#include "kxImageData.h"
#include "kxIntGlyphDataHashTable.h"
#include "kxModuleClasses.h"
#include "kxScreenSpecs.h"
#include "kxString.h"
#include "kxTTFCheck.h"
#include "kxTTFFont.h"
#include "kxTTFFontInfo.h"

KX_DEFINE_CLASS(kxTTFFontHandler)

namespace {

// A glyph bitmap larger than this on a side or in all is not made: only hostile metrics ask for it.
constexpr kxInt64 kMaxBitmapSide = 4096;
// A 4096 by 1024 bitmap is exactly 1 << 22 pixels and passes; 4096 by 2048 is refused although
// both sides fit.
constexpr kxInt64 kMaxBitmapPixels = kxInt64{1} << 22;
// Font files larger than this are refused rather than read whole.
constexpr kxInt64 kMaxFileSize = kxInt64{1} << 28;
// The full name is used up to this many bytes.
constexpr kxInt32 kFullNameSize = 512;

// Main-thread state, made when the class is registered.
kxStringTTFFontInfoMap* ttfRecords = nullptr;
// Records are keyed by family and style, fonts by family, size and style.
kxStringTTFontObserverMap* ttfFonts = nullptr;

kxTTFFontInfo* recordOf(const char* key) {
  return ttfRecords ? static_cast<kxTTFFontInfo*>(kxMap_findValue(ttfRecords, kxString_newString(key))) : nullptr;
}

// The rest of the file from its position in a new block (kxm_free) and its size; null when it
// cannot be read whole, is empty or is too large.
kxUInt8* readRest(kxFile* file, kxInt32* size) {
  // Reads from the file's current position to its end, then seeks back there before reading.
  kxInt64 at = file ? kxBaseIO_getPos(file) : -1;
  if (at < 0 || !kxBaseIO_goToEnd(file)) return nullptr;
  kxInt64 bytes = kxBaseIO_getPos(file) - at;
  if (!kxBaseIO_goToAbs(file, at) || bytes <= 0 || bytes > kMaxFileSize) return nullptr;
  // The cast keeps the value, since bytes is at most 1 << 28.
  auto* data = static_cast<kxUInt8*>(kxm_alloc(static_cast<kxInt32>(bytes)));
  if (data && kxBaseIO_readBytes(file, data, bytes) == bytes) {
    *size = static_cast<kxInt32>(bytes);
    return data;
  }
  kxm_free(data);
  return nullptr;
}

// Loads the record's file and parses it; false, nothing kept, when it cannot.
bool loadBytes(kxTTFFontInfo* record) {
  kxAsset* asset = kxAssetsManager_openAsset(record->path, false);
  kxInt32 size = 0;
  kxUInt8* data = asset ? readRest(kxAsset_getFile(asset), &size) : nullptr;
  kxOOP_release(asset);
  // The check fills record->font with pointers into data and may rewrite data, so on success the
  // same block is kept as record->bytes.
  if (!data || !kxTTFCheck_initFont(data, size, &record->font, &record->metrics)) {
    kxm_free(data);
    return false;
  }
  record->bytes = data;
  record->byteCount = size;
  return true;
}

void unloadBytes(kxTTFFontInfo* record) {
  kxm_free(record->bytes);
  record->bytes = nullptr;
  record->byteCount = 0;
  // Clearing the font drops stb_truetype's pointers into the freed block; makeGlyph and
  // getGlyphData test bytes before using it.
  std::memset(&record->font, 0, sizeof record->font);
}

// The font's scale from font units to device pixels: its size over ascender minus descender.
float scaleOf(const kxTTFFont* font, const kxTTFFontInfo* record) {
  // kxTTFCheck_initFont refused ascender <= descender, so the divisor is positive. Size 16,
  // ascender 800 and descender -200 give 16 / 1000 = 0.016.
  return static_cast<float>(font->size) /
         static_cast<float>(record->metrics.ascender - record->metrics.descender);
}

kxInt32 advanceWidth(const kxTTFFontInfo* record, kxInt32 glyph) {
  const kxTTFMetrics& m = record->metrics;
  // Glyphs past numberOfHMetrics share the last entry's advance. With 3 metrics, glyph 10 reads
  // entry 2 at hmtx + 8, which checkMetrics kept inside the table.
  kxInt32 entry = glyph < m.numberOfHMetrics ? glyph : m.numberOfHMetrics - 1;
  const kxUInt8* p = record->bytes + m.hmtx + 4 * entry;
  return static_cast<kxInt16>((p[0] << 8) | p[1]);
}

// A single-channel image owning the rasteriser's bitmap.
kxImage* coverageImage(kxUInt8* bitmap, kxInt32 width, kxInt32 height) {
  kxImage* image = kxImage_ctor(nullptr, true);
  if (image) kxImage_setDepth(image, kxImageDepth_Single);
  kxImageData* data = image ? image->imageData : nullptr;
  if (!data) {
    kxOOP_release(image);
    kxm_free(bitmap);
    return nullptr;
  }
  // The image takes the bitmap with a row stride of width. On the failure path above it is freed
  // with kxm_free, the allocator stb_truetype uses here.
  kxImageData_adopt(data, bitmap, kxImageDepth_Single, width, height, width, false);
  return image;
}

bool bitmapFits(kxTTFFontInfo* record, kxInt32 glyph, float s) {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Only the box is measured here, so an oversized glyph is refused before any bitmap is
  // allocated.
  stbtt_GetGlyphBitmapBoxSubpixel(&record->font, glyph, s, s, 0, 0, &x0, &y0, &x1, &y1);
  kxInt64 w = kxInt64{x1} - x0, h = kxInt64{y1} - y0;
  return w <= kMaxBitmapSide && h <= kMaxBitmapSide && w * h <= kMaxBitmapPixels;
}

// A new glyph of the font for a glyph index of its file; null when the font has no record.
kxGlyphData* makeGlyph(kxTTFFont* font, kxInt32 glyph) {
  kxTTFFontInfo* record = font ? font->record : nullptr;
  if (!record || !record->bytes || glyph < 0 || glyph >= record->font.numGlyphs) return nullptr;
  kxGlyphData* data = kxGlyphData_ctor(nullptr, true);
  if (!data) return nullptr;
  const float s = scaleOf(font, record);
  // The advance is truncated: 600 units at 0.016 give 9.6, stored as 9.
  data->advance = static_cast<kxInt32>(static_cast<float>(advanceWidth(record, glyph)) * s);
  // A zero size or an oversized box still yields a glyph that advances the pen but has no image.
  if (s <= 0 || !bitmapFits(record, glyph, s)) return data;
  int w = 0, h = 0, xo = 0, yo = 0;
  kxUInt8* bitmap = stbtt_GetGlyphBitmapSubpixel(&record->font, s, s, 0, 0, glyph, &w, &h, &xo, &yo);
  data->xOffset = xo;
  // stb_truetype's yo counts from the baseline, negative above it; adding the scaled ascender
  // counts from the line's top. At 0.016, ascender 800 gives 12, so yo -10 becomes 2.
  data->yOffset = yo + static_cast<kxInt32>(static_cast<float>(record->metrics.ascender) * s);
  if (bitmap && w > 0 && h > 0) {
    data->image = coverageImage(bitmap, w, h);
  } else {
    kxm_free(bitmap);
  }
  return data;
}

// The size text's leading decimal number; -1 when it passes the largest size made.
kxInt32 leadingSize(const char* text) {
  kxInt64 size = 0;
  // "12px" gives 12; text starting with no digit gives 0.
  for (const char* c = text; *c >= '0' && *c <= '9'; ++c) {
    size = size * 10 + (*c - '0');
    if (size > kxTTFFontHandler_MaxSize) return -1;
  }
  return static_cast<kxInt32>(size);
}

kxTTFFont* makeFont(kxTTFFontInfo* record, const char* key, kxInt32 size) {
  kxTTFFont* font = kxTTFFont_ctor(nullptr, true);
  if (!font) return nullptr;
  font->record = record;
  font->size = size;
  // The line height is the head box's yMax minus yMin, in device pixels.
  font->height = static_cast<kxInt32>(static_cast<float>(record->metrics.yMax - record->metrics.yMin) *
                                      scaleOf(font, record));
  font->type = static_cast<kxUInt8>(record->style);
  kxString_set(font->face, key);
  kxHashTable_setSize(font->glyphs, record->font.numGlyphs > 0 ? record->font.numGlyphs : 1);
  return font;
}

// Strips the style words off a full name: what remains is the family.
void familyOf(const char* fullName, kxInt32 length, char* family) {
  // The caller caps length at kFullNameSize - 1, leaving room for the terminator.
  std::memcpy(family, fullName, static_cast<size_t>(length));
  family[length] = '\0';
  kxTTFFontHandler_removeString(family, " Bold");
  kxTTFFontHandler_removeString(family, " Italic");
}

bool indexFont(kxAsset* asset, kxUInt8* data, kxInt32 size) {
  kxTTFFontInfo record;
  kxTTFFontHandler_initTTFFontInfo(&record);
  if (!kxTTFCheck_initFont(data, size, &record.font, &record.metrics)) return false;
  kxInt32 length = 0;
  const char* fullName = kxTTFCheck_fullName(&record.font, size, &length);
  if (!fullName) return false;
  char family[kFullNameSize];
  // Longer names are cut to 511 bytes before the style words are removed.
  familyOf(fullName, length < kFullNameSize ? length : kFullNameSize - 1, family);
  record.style = record.metrics.macStyle;
  const char* style = kxFontStyle_code(record.style & 0xff);
  if (std::strlen(family) >= kxTTFFontInfo_NameSize ||
      !kxFontKey_familyStyle(record.name, sizeof record.name, family, style) ||
      std::strlen(asset->path) >= sizeof record.path || recordOf(record.name)) {
    return false;
  }
  std::strcpy(record.path, asset->path);
  // The font info points into data, which the caller frees once indexing returns.
  std::memset(&record.font, 0, sizeof record.font);
  return kxMap_push(ttfRecords, kxString_newString(record.name), &record) != nullptr;
}

// A font that outlives the handler's class keeps its glyphs but makes no more.
void cutOff(kxFont* font) {
  // With no record, the handler's getGlyphData answers null for every code.
  if (auto* ttf = kxOOP_cast<kxTTFFont>(font)) ttf->record = nullptr;
}

void unloadAll() {
  kxFontMaps_forEach(ttfRecords, [](kxMapItem* entry) {
    unloadBytes(static_cast<kxTTFFontInfo*>(entry->value));
    return false;
  });
}

}  // namespace

void kxTTFFontHandler_initTTFFontInfo(kxTTFFontInfo* info) {
  if (info) std::memset(info, 0, sizeof *info);
}

bool kxTTFFontHandler_preLoadFont(kxAsset* asset) {
  // Registering the class creates ttfRecords, which the next line still tests.
  kxClassEngine<kxTTFFontHandler>::ensureRegistered();
  kxFile* file = asset && ttfRecords ? kxAsset_getFile(asset) : nullptr;
  kxInt32 size = 0;
  kxUInt8* data = file ? readRest(file, &size) : nullptr;
  bool accepted = data && indexFont(asset, data, size);
  kxm_free(data);
  return accepted;
}

char* kxTTFFontHandler_removeString(char* text, const char* pattern) {
  if (!text || !pattern || !*pattern) return text;
  size_t n = std::strlen(pattern);
  for (char* at = std::strstr(text, pattern); at; at = std::strstr(at, pattern)) {
    // The tail moves down with its terminator, and the search resumes at the same place, so "Sans
    // Bold Bold" becomes "Sans".
    std::memmove(at, at + n, std::strlen(at + n) + 1);
  }
  return text;
}

// The low byte carries macStyle's bold bit (1) and italic bit (2).
bool kxTTFFontHandler_isNormal(kxUInt32 style) { return (style & 0xff) == 0; }
bool kxTTFFontHandler_isBold(kxUInt32 style) { return (style & 0xff) == 1; }
bool kxTTFFontHandler_isItalic(kxUInt32 style) { return (style & 0xff) == 2; }
bool kxTTFFontHandler_isBoldItalic(kxUInt32 style) { return (style & 0xff) == 3; }

const char* printByte(kxUInt8 value) {
  static char text[64];
  for (int bit = 0; bit < 8; ++bit) text[bit] = (value & (0x80 >> bit)) ? '1' : '0';
  text[8] = '\0';
  return text;
}

void kxTTFFontHandler::classInit(kxClassRecord*) {
  kxModuleClasses_registerOne<kxFont>();
  kxModuleClasses_registerOne<kxScreenSpecs>();
  kxScreenSpecs_getPixelScale();
  if (!ttfRecords) ttfRecords = kxStringTTFFontInfoMap_ctor(nullptr, true);
  if (!ttfFonts) ttfFonts = kxStringTTFontObserverMap_ctor(nullptr, true);
}

void kxTTFFontHandler::classDestroy(kxClassRecord*) {
  // Fonts are cut off from their records before the records' bytes are freed, so a surviving font
  // never reads freed bytes.
  kxFontCache_release(ttfFonts, &cutOff);
  ttfFonts = nullptr;
  unloadAll();
  kxOOP_releaseField(ttfRecords);
}

kxFont* kxTTFFontHandler::getFont(kxTTFFontHandler*, const char* family, const char* size, const char* style) {
  char recordKey[kxFontKey_Size], key[kxFontKey_Size];
  if (!kxFontKey_familyStyle(recordKey, sizeof recordKey, family, style) ||
      !kxFontKey_font(key, sizeof key, family, size, style)) {
    return nullptr;
  }
  kxTTFFontInfo* record = recordOf(recordKey);
  if (!record) return nullptr;
  // A cached font is answered only while its family and style record exists.
  if (kxFont* cached = kxFontCache_find(ttfFonts, key)) return cached;
  kxInt32 pixels = leadingSize(size);
  // Bytes are loaded on the first request for any size of the record.
  if (pixels < 0 || (!record->bytes && !loadBytes(record))) return nullptr;
  kxTTFFont* font = makeFont(record, key, pixels);
  if (!font || !kxFontCache_add(ttfFonts, key, font)) {
    kxOOP_release(font);
    // When no other font uses the record, the bytes just loaded are freed again.
    if (record->useCount == 0) unloadBytes(record);
    return nullptr;
  }
  ++record->useCount;
  return font;
}

void kxTTFFontHandler::slotFontDestroyed(kxTTFFontHandler*, kxFont* font) {
  auto* ttf = kxOOP_cast<kxTTFFont>(font);
  if (!ttf) return;
  kxTTFFontInfo* record = ttf->record;
  ttf->record = nullptr;
  // When the count reaches zero the bytes are freed; the next getFont loads them again.
  if (record && --record->useCount <= 0) {
    record->useCount = 0;
    unloadBytes(record);
  }
  // The face holds the full key that makeFont set, the key the font was cached under.
  kxFontCache_forget(ttfFonts, kxString_get(font->face));
}

bool kxTTFFontHandler::loadFont(kxTTFFontHandler* self, const char* path) { return kxBaseFontHandler_loadPath(self, path); }

bool kxTTFFontHandler::loadFromAsset(kxTTFFontHandler*, kxAsset* asset) {
  return kxTTFFontHandler_preLoadFont(asset);
}

const char* kxTTFFontHandler::getFontFileExtensions(kxTTFFontHandler*) { return "ttf,otf"; }

kxGlyphData* kxTTFFontHandler::getGlyphData(kxClassRecord*, kxTTFFont* font, kxInt32 code) {
  kxTTFFontInfo* record = font ? font->record : nullptr;
  if (!record || !record->bytes) return nullptr;
  // An unmapped or out-of-range code becomes glyph 0, the missing glyph.
  return makeGlyph(font, kxTTFCheck_glyphIndex(&record->font, code));
}

kxGlyphData* kxTTFFontHandler::getGlyphDataByIndex(kxClassRecord*, kxTTFFont* font, kxInt32 glyphIndex) {
  // makeGlyph refuses indexes outside the file's glyph count.
  return makeGlyph(font, glyphIndex);
}
