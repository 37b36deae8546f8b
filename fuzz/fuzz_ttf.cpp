// Feeds arbitrary bytes to the TrueType handler: a file indexed as fonts are offered, then the
// bytes parsed as a font's are and a few glyphs rasterised, measured and made by index.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kxGlyphData.h"
#include "kxString.h"
#include "kxTTFCheck.h"
#include "kxTTFFont.h"
#include "kxTTFFontHandler.h"
#include "kxTTFFontInfo.h"
#include "kxassets.h"
#include "kxfonts.h"
#include "kxgraphics.h"
#include "kximage.h"

namespace {

void indexFile(const uint8_t* data, size_t size) {
  static const std::string path = "fuzz_ttf_" + std::to_string(getpid()) + ".ttf";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  kxTTFFontHandler* handler = kxTTFFontHandler_ctor(nullptr, true);
  kxBaseFontHandler_loadFont(handler, path.c_str());
  kxOOP_release(handler);
  std::remove(path.c_str());
}

// A font of size 16 over the bytes, as the handler makes one from its record.
void rasterise(const uint8_t* data, size_t size) {
  if (size == 0 || size > (1u << 24)) return;
  std::vector<kxUInt8> bytes(data, data + size);
  kxTTFFontInfo record;
  kxTTFFontHandler_initTTFFontInfo(&record);
  if (!kxTTFCheck_initFont(bytes.data(), static_cast<kxInt32>(size), &record.font, &record.metrics)) return;
  record.bytes = bytes.data();
  record.byteCount = static_cast<kxInt32>(size);
  kxTTFFont* font = kxTTFFont_ctor(nullptr, true);
  font->record = &record;
  font->size = 16;
  kxFont_calcTextWidth(font, kxString_newString("Ag\t\xe9"));
  for (kxInt32 index = 0; index < 4; ++index) kxOOP_release(kxFont_getGlyphDataByIndex(font, index));
  kxOOP_release(font);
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
  indexFile(data, size);
  rasterise(data, size);
  return 0;
}
