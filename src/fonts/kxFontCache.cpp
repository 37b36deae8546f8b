/*
 * Keeps each font cache as a map from key text to an observer of the font, so a font that died
 * reads back as null. find drops such dead entries, add takes one reference per stored font, and
 * release gives those references back before dropping the map.
 */
#include "kxFontCache.h"

#include "kxFont.h"
#include "kxFontMaps.h"
#include "kxObserver.h"
#include "kxString.h"

namespace {

kxFont* observed(kxMapItem* entry) {
  auto* observer = static_cast<kxObserver*>(entry->value);
  return observer ? kxOOP_cast<kxFont>(kxObserver_getPtr(observer)) : nullptr;
}

}  // namespace

kxFont* kxFontCache_find(kxMap* cache, const char* key) {
  kxString* text = cache && key ? kxString_newString(key) : nullptr;
  auto* entry = text ? static_cast<kxMapItem*>(kxMap_find(cache, text)) : nullptr;
  if (!entry) return nullptr;
  kxFont* font = observed(entry);
  // Drop the dead font's entry so that the key can be cached again.
  if (!font) kxMap_pop(cache, text);
  return font;
}

bool kxFontCache_add(kxMap* cache, const char* key, kxFont* font) {
  kxObserver* observer = cache && key && font ? kxObserver_ctor(nullptr, true) : nullptr;
  if (!observer) return false;
  kxObserver_setPtr(observer, font);
  bool stored = kxMap_push(cache, kxString_newString(key), observer) != nullptr;
  kxOOP_release(observer);
  // Only a stored font takes the reference, so a failed push leaves its count unchanged.
  if (stored) kxBaseClass_ref(font);
  return stored;
}

void kxFontCache_forget(kxMap* cache, const char* key) {
  if (cache && key) kxMap_pop(cache, kxString_newString(key));
}

void kxFontCache_release(kxMap* cache, void (*letGo)(kxFont* font)) {
  kxFontMaps_forEach(cache, [&](kxMapItem* entry) {
    if (kxFont* font = observed(entry)) {
      if (letGo) letGo(font);
      kxBaseClass_unRef(font);
    }
    return false;
  });
  kxOOP_release(cache);
}
