// Feeds arbitrary bytes to the kff image font reader as fonts are loaded: indexed by the image
// font handler from a file, then read whole into a font that measures and draws a line.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "kxAsset.h"
#include "kxAssetsManager.h"
#include "kxImageFont.h"
#include "kxImageFontHandler.h"
#include "kxString.h"
#include "kxassets.h"
#include "kxfonts.h"
#include "kxgraphics.h"
#include "kximage.h"

namespace {

void readFont(const char* path) {
  kxAsset* asset = kxAssetsManager_openAsset(path, false);
  kxImageFont* font = asset ? kxImageFont_ctor(nullptr, true) : nullptr;
  if (font && kxImageFont_load(font, kxAsset_getFile(asset))) {
    kxString* text = kxString_newString("Hello \n\x7f\xe9");
    kxFont_calcTextWidth(font, text);
    for (kxInt32 code : {0, 10, 72, 255, -1}) kxFont_getGlyphWidth(font, code);
  }
  kxOOP_release(font);
  kxOOP_release(asset);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kximageClassInit();
  kxgraphicsClassInit();
  kxassetsClassInit();
  kxfontsClassInit();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "fuzz_kff_" + std::to_string(getpid()) + ".kff";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  kxImageFontHandler* handler = kxImageFontHandler_ctor(nullptr, true);
  kxBaseFontHandler_loadFont(handler, path.c_str());
  kxOOP_release(handler);
  readFont(path.c_str());
  std::remove(path.c_str());
  return 0;
}
