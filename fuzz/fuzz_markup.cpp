// Feeds arbitrary bytes to the rich-text markup parser as markup of a document in the kestrix
// image font (KX_KFF_DIR, or the folder named by KX_FUZZ_KFF_DIR), laid out in every wrap mode,
// edited in each and checked against a layout of the whole edited text.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kxFontManager.h"
#include "kxBaseTextElement.h"
#include "kxString.h"
#include "kxTextCursor.h"
#include "kxTextDocument.h"
#include "kxassets.h"
#include "kxfonts.h"
#include "kxgraphics.h"
#include "kximage.h"
#include "kxtext.h"

namespace {
kxTextDocument* document = nullptr;

// Where the elements are and how large the whole is.
struct kxFuzzLayout {
  std::vector<kxRect> rects;
  kxSize content;
  kxInt32 rows, cols;

  explicit kxFuzzLayout(kxTextDocument* doc)
      : content(kxTextDocument_getContentSize(doc)),
        rows(kxTextDocument_getNumRows(doc)),
        cols(kxTextDocument_getNumCols(doc)) {
    for (kxInt32 i = 0; i < kxTextDocument_count(doc); ++i) rects.push_back(kxTextDocument_elementAt(doc, i)->rect);
  }
  bool operator==(const kxFuzzLayout& o) const {
    return rows == o.rows && cols == o.cols && content.w == o.content.w && content.h == o.content.h &&
           rects.size() == o.rects.size() &&
           std::memcmp(rects.data(), o.rects.data(), rects.size() * sizeof(kxRect)) == 0;
  }
};

// An edit where the input's first bytes say, laid out by the lines it touched, must give what
// laying out the whole text gives.
void checkEdit(const uint8_t* data, size_t size) {
  kxInt32 n = kxTextDocument_count(document);
  if (n == 0 || size < 2) return;
  kxTextCursor* cursor = kxTextCursor_ctor(nullptr, true);
  kxTextCursor_setDocument(cursor, document);
  kxTextCursor_moveTo(cursor, data[0] % n);
  if (data[1] & 1) {
    kxTextCursor_insertText(cursor, kxString_newString(data[1] & 2 ? "a\nb c" : "w"), nullptr, nullptr, nullptr);
  } else {
    kxTextCursor_setSelectionStart(cursor, data[0] % n);
    kxTextCursor_setSelectionEnd(cursor, data[1] % n);
    kxTextCursor_deleteSelectedText(cursor);
  }
  kxOOP_release(cursor);
  kxFuzzLayout edited(document);
  kxTextDocument_layoutText(document);
  if (!(edited == kxFuzzLayout(document))) __builtin_trap();
}
}  // namespace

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
  checkEdit(data, size);
  kxTextDocument_setWrapMode(document, kxTextWrap_Word);
  checkEdit(data + size / 3, size - size / 3);
  kxTextDocument_setWrapMode(document, kxTextWrap_Any);
  checkEdit(data + size / 2, size - size / 2);
  kxTextDocument_getCharacterPos(document, 10, 10);
  return 0;
}
