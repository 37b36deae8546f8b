// The font manager: its handler registry, the order in which handlers are asked and the files
// each is offered.
#include "kxTestTempTree.h"
#include "kxFontManager.h"
#include "kxImageFont.h"
#include "kxTTFFont.h"
#include "kxTestFonts.h"

namespace {

class FontManager : public testing::Test {
 protected:
  void SetUp() override {
    kxTestFontsInit();
    kxFontManager_registerFontHandler("kxTTFFontHandler");
    kxFontManager_registerFontHandler("kxImageFontHandler");
  }
  void put(const std::string& path, const kxTestBytes& bytes) {
    tree.folder(path.substr(0, path.rfind('/')));
    kxTestPng_putBytes(tree.path(path), bytes);
  }
  kxTestTempTree tree;
};

TEST_F(FontManager, ModuleRegistersItsClasses) {
  for (const char* name : {"kxTTFFontHandler", "kxFontManager", "kxImageFontHandler", "kxTTFFont",
                           "kxIntGlyphDataHashTable", "kxBaseFontHandler", "kxImageFont"}) {
    EXPECT_TRUE(kxOOP_isClassRegistered(name)) << name;
  }
  EXPECT_EQ(kxfontsMain(), 1);
}

TEST_F(FontManager, RegistersEachHandlerOnce) {
  EXPECT_EQ(kxFontManager_registerFontHandler("kxImageFontHandler"), 0);
  EXPECT_EQ(kxFontManager_registerFontHandler("kxTTFFontHandler"), 0);
  EXPECT_EQ(kxFontManager_registerFontHandler("kxNoSuchHandler"), 0);
  EXPECT_EQ(kxFontManager_registerFontHandler("kxString"), 0);
  EXPECT_EQ(kxFontManager_registerFontHandler(nullptr), 0);
  EXPECT_EQ(kxFontManager_getFont("mgrNothing", "14", "n"), nullptr);
  EXPECT_EQ(kxFontManager_getFont(nullptr, nullptr, nullptr), nullptr);
}

// Image fonts answer before TrueType fonts of the same family, size and style; files are offered
// to the handler whose extensions they carry, in nested folders, with the exact extension only.
TEST_F(FontManager, OffersFilesByExtensionAndPrefersImageFonts) {
  const kxTestBytes dejavu = kxTestPng_bytes(kxTestDejaVu);
  kxTestKff kff;
  kff.name = "mgrBoth-14-n-x1.0";
  put("fonts/a/both.kff", kff.bytes());
  put("fonts/b/c/both.ttf", kxTestRenamed(dejavu, "mgrBoth"));
  put("fonts/b/plain.otf", kxTestRenamed(dejavu, "mgrOtf"));
  put("fonts/upper.TTF", kxTestRenamed(dejavu, "mgrUpper"));
  EXPECT_EQ(kxFontManager_loadFonts(tree.path("fonts").c_str()), 1);
  EXPECT_NE(kxOOP_cast<kxImageFont>(kxFontManager_getFont("mgrBoth", "14", "n")), nullptr);
  EXPECT_NE(kxOOP_cast<kxTTFFont>(kxFontManager_getFont("mgrBoth", "15", "n")), nullptr);
  EXPECT_NE(kxFontManager_getFont("mgrOtf", "14", "n"), nullptr);
  EXPECT_EQ(kxFontManager_getFont("mgrUpper", "14", "n"), nullptr);
  EXPECT_EQ(kxFontManager_loadFonts(tree.path("missing").c_str()), 1);
}

}  // namespace
