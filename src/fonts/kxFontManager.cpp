/*
 * Keeps a class-wide registry from handler class names to references on font handlers. classInit
 * creates the registry and classDestroy releases it. registerFontHandler answers 0 until the
 * registry exists. getFont walks the registry in key order and answers the first font any handler
 * gives. loadFonts takes each handler in turn and splits its comma-separated extension list. For
 * each extension, the asset manager enumerates the folder and calls kxFontManager_loadFonts with
 * the handler as the user pointer; that callback opens each asset and passes it to the handler.
 */
#include "kxFontManager.h"

#include "kxAsset.h"
#include "kxAssetsManager.h"
#include "kxBaseFontHandler.h"
#include "kxFontMaps.h"
#include "kxImageFontHandler.h"
#include "kxModuleClasses.h"
#include "kxReference.h"
#include "kxString.h"
#include "kxStringArray.h"

KX_DEFINE_CLASS(kxFontManager)

namespace {

// Main-thread state, made when the class is registered.
kxStringHandlerReferenceMap* registry = nullptr;

// The entry's value is a kxReference. This answers the object it points to when that object is a
// kxBaseFontHandler, and null for an empty entry or another type.
kxBaseFontHandler* handlerOf(kxMapItem* entry) {
  auto* holder = static_cast<kxReference*>(entry->value);
  return holder ? kxOOP_cast<kxBaseFontHandler>(kxReference_getPtr(holder)) : nullptr;
}

// Offers the folder's files with each of the handler's extensions, in the order it lists them.
void offerFiles(kxBaseFontHandler* handler, const char* dir) {
  const char* list = kxBaseFontHandler_getFontFileExtensions(handler);
  // A handler with no extension list gets no array, so the loop runs zero times. A list such as
  // "ttf,otf" splits into two pieces, which are enumerated in that order.
  kxStringArray* extensions = list ? kxStringArray_ctor(nullptr, true) : nullptr;
  if (extensions) kxString_charSplit(kxString_newString(list), ',', extensions);
  for (kxInt32 i = 0; extensions && i < kxContainer_getSize(extensions); ++i) {
    auto* extension = static_cast<kxString*>(kxArray_getAt(extensions, i));
    // The callback shares its name with the class function loadFonts: pick it by type.
    kxAssetsManager_enumAssets(dir, kxString_get(extension), static_cast<kxam_AssetCallback>(&kxFontManager_loadFonts),
                               handler);
  }
  kxOOP_release(extensions);
}

}  // namespace

void kxFontManager::classInit(kxClassRecord*) {
  kxModuleClasses_registerOne<kxImageFontHandler>();
  // The guard keeps a second classInit from replacing a registry that already holds handlers.
  if (!registry) registry = kxStringHandlerReferenceMap_ctor(nullptr, true);
}

void kxFontManager::classDestroy(kxClassRecord*) { kxOOP_releaseField(registry); }

kxFont* kxFontManager::getFont(kxClassRecord*, const char* family, const char* size, const char* style) {
  kxFont* found = nullptr;
  // found is overwritten on each visit, so a walk in which no handler answers leaves it null.
  kxFontMaps_forEach(registry, [&](kxMapItem* entry) {
    kxBaseFontHandler* handler = handlerOf(entry);
    found = handler ? kxBaseFontHandler_getFont(handler, family, size, style) : nullptr;
    return found != nullptr;
  });
  return found;
}

int kxFontManager::registerFontHandler(kxClassRecord*, const char* className) {
  if (!registry || !className) return 0;
  kxString* key = kxString_newString(className);
  // A class name that is already registered answers 0 before any handler object is created.
  if (kxMap_find(registry, key)) return 0;
  kxBaseClass* handler = kxOOP_newFromName(className);
  // An object of a class not derived from kxBaseFontHandler, or a name that created nothing, is
  // released and answers 0.
  if (!kxOOP_cast<kxBaseFontHandler>(handler)) {
    kxOOP_release(handler);
    return 0;
  }
  kxReference* holder = kxReference_ctor(nullptr, true);
  if (!holder) {
    kxOOP_release(handler);
    return 0;
  }
  kxReference_setPtr(holder, handler);
  // kxMap_push answers null when it stores nothing.
  bool stored = kxMap_push(registry, key, holder) != nullptr;
  // The registry's copy keeps the handler; without one the handler goes with the holder.
  kxOOP_release(holder);
  return stored ? 1 : 0;
}

int kxFontManager::loadFonts(kxClassRecord*, const char* dir) {
  kxFontMaps_forEach(registry, [&](kxMapItem* entry) {
    if (kxBaseFontHandler* handler = handlerOf(entry)) offerFiles(handler, dir);
    // Answering false keeps the walk going, so every registered handler is offered the folder.
    return false;
  });
  return 1;
}

int kxFontManager_loadFonts(kxAsset* asset, void* handler) {
  auto* fontHandler = static_cast<kxBaseFontHandler*>(handler);
  if (asset && fontHandler && kxAsset_openAsset(asset, false)) kxBaseFontHandler_loadFromAsset(fontHandler, asset);
  return 1;
}
