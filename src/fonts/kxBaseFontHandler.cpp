/*
 * Gives the base font handler an empty font-destroyed slot and a path loader that hands the opened
 * asset to loadFromAsset.
 */
#include "kxBaseFontHandler.h"

#include "kxAsset.h"
#include "kxAssetsManager.h"

KX_DEFINE_CLASS(kxBaseFontHandler)

void kxBaseFontHandler::slotFontDestroyed(kxBaseFontHandler*, kxFont*) {}

bool kxBaseFontHandler_loadPath(kxBaseFontHandler* handler, const char* path) {
  kxAsset* asset = handler && path ? kxAssetsManager_openAsset(path, false) : nullptr;
  if (!asset) return false;
  bool accepted = kxBaseFontHandler_loadFromAsset(handler, asset);
  // The asset stays ours, so release it.
  kxOOP_release(asset);
  return accepted;
}
