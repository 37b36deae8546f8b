// Feeds arbitrary bytes to the rich-text markup parser as markup of a document in the kestrix
// image font (KX_KFF_DIR, or the folder named by KX_FUZZ_KFF_DIR), laid out in every wrap mode.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kxFontManager.h"
#include "kxString.h"
#include "kxTextDocument.h"
#include "kxassets.h"
#include "kxfonts.h"
#include "kxgraphics.h"
#include "kximage.h"
#include "kxtext.h"

namespace {
kxTextDocument* document = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kximageClassInit();
  kxgraphicsClassInit();
  kxassetsClassInit();
  kxfontsClassInit();
  kxtextClassInit();
  kxFontManager_registerFontHandler("kxImageFontHandler");
  const char* dir = std::getenv("KX_FUZZ_KFF_DIR");
  kxFontManager_loadFonts(dir ? dir : KX_KFF_DIR);
  document = kxTextDocument_ctor(nullptr, true);
  kxTextDocument_setFont(document, kxFontManager_getFont("kestrix", "14", "n"));
  kxTextDocument_setViewportSize(document, kxSize{120, 100});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string markup(reinterpret_cast<const char*>(data), size);
  kxString* text = kxString_newString(markup.c_str());
  kxTextDocument_setWrapMode(document, kxTextWrap_None);
  kxTextDocument_setText(document, text);
  kxTextDocument_setWrapMode(document, kxTextWrap_Word);
  kxTextDocument_setWrapMode(document, kxTextWrap_Any);
  kxTextDocument_getCharacterPos(document, 10, 10);
  return 0;
}
