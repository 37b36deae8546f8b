/*
 * Indexes kff files by their inner name into a class-wide path map, then builds, caches and shares
 * kxImageFonts on request. Files arrive through loadFromAsset or preLoadFont, which read only the
 * magic and the name and record the path under that name. getFont builds a key from the texts and
 * the pixel scale and finds the path record. It answers the cached font, or builds one from the
 * file, caches it and counts the use. slotFontDestroyed undoes both the count and the cache entry.
 */
#include "kxImageFontHandler.h"

#include <cstring>

#include "kxAsset.h"
#include "kxAssetsManager.h"
#include "kxDataStream.h"
#include "kxFile.h"
#include "kxFontCache.h"
#include "kxFontKey.h"
#include "kxFontMaps.h"
#include "kxFontStyle.h"
#include "kxImageFont.h"
#include "kxImageFontInfo.h"
#include "kxKff.h"
#include "kxModuleClasses.h"
#include "kxScreenSpecs.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxImageFontHandler)

namespace {

// Main-thread state, made when the class is registered.
kxStringImageFontPathMap* paths = nullptr;
kxStringImageFontObserverMap* imageFonts = nullptr;
// Taken once, in classInit.
double pixelScale = 1.0;

// Null before classInit has made the map, or for a name that was never indexed.
kxImageFontInfo* infoOf(const char* name) {
  return paths ? static_cast<kxImageFontInfo*>(kxMap_findValue(paths, kxString_newString(name))) : nullptr;
}

// A new font read from the info's file; null when the file cannot be opened or read.
kxImageFont* buildFont(const kxImageFontInfo* info) {
  // Opened in byte mode. The asset is released once loading ends, so the font keeps no hold on the
  // file.
  kxAsset* asset = kxAssetsManager_openAsset(info->path, false);
  if (!asset) return nullptr;
  kxImageFont* font = kxImageFont_ctor(nullptr, true);
  // font stays null when construction fails. A failed load releases it and sets it to null, so
  // buildFont answers null.
  if (font && !kxImageFont_load(font, kxAsset_getFile(asset))) {
    kxOOP_releaseField(font);
  }
  kxOOP_release(asset);
  return font;
}

bool indexName(kxDataStream* stream, const char* path) {
  kxImageFontInfo info;
  // Zeroing leaves name and path zero-terminated and starts useCount at 0.
  kxImageFontHandler_initImageFontInfo(&info);
  if (!kxKff_readName(stream, info.name) || !kxKff_isFontName(info.name)) return false;
  // A path of 1280 bytes or more is refused; 1279 bytes fit with the terminating zero.
  if (std::strlen(path) >= sizeof info.path) return false;
  std::strcpy(info.path, path);
  // A name indexed before keeps its first file; this one still counts as accepted.
  if (!infoOf(info.name)) kxMap_push(paths, kxString_newString(info.name), &info);
  return true;
}

}  // namespace

void kxImageFontHandler_initImageFontInfo(kxImageFontInfo* info) {
  if (info) std::memset(info, 0, sizeof *info);
}

bool kxImageFontHandler_preLoadFont(kxAsset* asset) {
  // Runs classInit first when needed, so paths exists even when this is called directly.
  kxClassEngine<kxImageFontHandler>::ensureRegistered();
  kxFile* file = asset ? kxAsset_getFile(asset) : nullptr;
  kxDataStream* stream = file && paths ? kxDataStream_ctor(nullptr, true) : nullptr;
  if (!stream) return false;
  kxBaseStream_setIO(stream, file);
  bool accepted = indexName(stream, asset->path);
  kxOOP_release(stream);
  return accepted;
}

void kxImageFontHandler::classInit(kxClassRecord*) {
  kxModuleClasses_registerOne<kxFont>();
  kxModuleClasses_registerOne<kxScreenSpecs>();
  pixelScale = kxScreenSpecs_getPixelScale();
  if (!paths) paths = kxStringImageFontPathMap_ctor(nullptr, true);
  if (!imageFonts) imageFonts = kxStringImageFontObserverMap_ctor(nullptr, true);
}

void kxImageFontHandler::classDestroy(kxClassRecord*) {
  // Hands back the cache's references on its fonts; the map pointer is then cleared here.
  kxFontCache_release(imageFonts, nullptr);
  imageFonts = nullptr;
  kxOOP_releaseField(paths);
}

kxFont* kxImageFontHandler::getFont(kxImageFontHandler*, const char* family, const char* size, const char* style) {
  char key[kxFontKey_Size];
  // Texts that do not form a key answer null.
  if (!kxFontKey_image(key, sizeof key, family, size, style, pixelScale)) return nullptr;
  kxImageFontInfo* info = infoOf(key);
  // A name with no indexed file answers null without touching the cache.
  if (!info) return nullptr;
  // A cached font is answered without raising useCount, so useCount counts fonts built, not
  // requests.
  if (kxFont* cached = kxFontCache_find(imageFonts, key)) return cached;
  kxImageFont* font = buildFont(info);
  if (!font) return nullptr;
  // An unknown style code gives kxFontStyle_Normal.
  font->type = kxFontStyle_fromCode(style);
  // When the cache refuses the font, it is released and the request answers null.
  if (!kxFontCache_add(imageFonts, key, font)) {
    kxOOP_release(font);
    return nullptr;
  }
  ++info->useCount;
  return font;
}

void kxImageFontHandler::slotFontDestroyed(kxImageFontHandler*, kxFont* font) {
  const char* face = font ? kxString_get(font->face) : nullptr;
  if (!face) return;
  if (kxImageFontInfo* info = infoOf(face)) --info->useCount;
  // The face is the name read from the file, and the getFont key must equal that name, so it finds
  // the cache entry.
  kxFontCache_forget(imageFonts, face);
}

bool kxImageFontHandler::loadFont(kxImageFontHandler* self, const char* path) {
  return kxBaseFontHandler_loadPath(self, path);
}

bool kxImageFontHandler::loadFromAsset(kxImageFontHandler*, kxAsset* asset) {
  return kxImageFontHandler_preLoadFont(asset);
}

const char* kxImageFontHandler::getFontFileExtensions(kxImageFontHandler*) { return "kff"; }
