// Fixtures of the rich-text tests: the modules set up once with the kestrix image fonts, and a
// document in the scale-1 regular face.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "kxByteColor.h"
#include "kxCharElement.h"
#include "kxFont.h"
#include "kxFontManager.h"
#include "kxString.h"
#include "kxTextDocument.h"
#include "kxassets.h"
#include "kxfonts.h"
#include "kxgraphics.h"
#include "kximage.h"
#include "kxtext.h"

inline void kxTestTextInit() {
  kximageClassInit();
  kxgraphicsClassInit();
  kxassetsClassInit();
  kxfontsClassInit();
  kxtextClassInit();
  kxFontManager_registerFontHandler("kxImageFontHandler");
  kxFontManager_loadFonts(KX_KFF_DIR);
}

inline kxFont* kxTestFont(const char* style = "n") { return kxFontManager_getFont("kestrix", "14", style); }

// A document in the regular kestrix face, released after each test.
class kxTextTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { kxTestTextInit(); }
  void SetUp() override {
    ASSERT_NE(kxTestFont(), nullptr);
    doc = kxTextDocument_ctor(nullptr, true);
    kxTextDocument_setFont(doc, kxTestFont());
  }
  void TearDown() override { kxOOP_release(doc); }

  void setText(const char* text, kxUInt8 type = 1) {
    kxTextDocument_setTextType(doc, type);
    kxString* s = kxString_newString(text);
    kxTextDocument_setText(doc, s);
  }
  kxCharElement* at(kxInt32 i) { return static_cast<kxCharElement*>(kxTextDocument_elementAt(doc, i)); }
  // The codes of every element but the end element, as text.
  std::string shown() {
    std::string out;
    for (kxInt32 i = 0; i + 1 < kxTextDocument_count(doc); ++i) out += static_cast<char>(at(i)->code);
    return out;
  }

  kxTextDocument* doc = nullptr;
};
