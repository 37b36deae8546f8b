// Image fonts: indexing and reading kff files, the generated kestrix set, measuring.
#include <cstring>

#include "kxTestTempTree.h"
#include "kxFontManager.h"
#include "kxImageFont.h"
#include "kxImageFontHandler.h"
#include "kxString.h"
#include "kxTestFonts.h"

namespace {

// Each test gets a new handler and a temporary tree of its own; the handler is released in
// TearDown, while the manager's registrations last for the process.
class ImageFonts : public testing::Test {
 protected:
  void SetUp() override {
    kxTestFontsInit();
    handler = kxImageFontHandler_ctor(nullptr, true);
  }
  void TearDown() override { kxOOP_release(handler); }

  // Writes the bytes under name in the test's folder; whether the handler accepted the file.
  bool offer(const std::string& name, const kxTestBytes& bytes) {
    kxTestPng_putBytes(tree.path(name), bytes);
    return kxBaseFontHandler_loadFont(handler, tree.path(name).c_str());
  }
  // The cast is unchecked, and the defaults "10" and "n" match files named like
  // "family-10-n-x1.0".
  kxImageFont* font(const char* family, const char* size = "10", const char* style = "n") {
    return static_cast<kxImageFont*>(kxBaseFontHandler_getFont(handler, family, size, style));
  }
  // An 8 x 8 RGBA page, white with full alpha.
  kxTestBytes page() {
    // The page is written as a real PNG file and read back, so kff pages carry genuine PNG bytes.
    kxTestPngLayout layout{8, 8, PNG_COLOR_TYPE_RGBA, 8, kxTestBytes(8 * 8 * 4, 255)};
    kxTestPng_write(tree.path("page.png"), layout);
    return kxTestPng_bytes(tree.path("page.png"));
  }
  kxInt32 width(kxFont* f, const char* text) { return kxFont_calcTextWidth(f, kxString_newString(text)); }

  kxTestTempTree tree;
  kxImageFontHandler* handler = nullptr;
};

TEST_F(ImageFonts, GeneratedKestrixAtScaleOne) {
  for (const char* style : {"n", "b", "i", "bi"}) {
    std::string path = kxTestKffDir + "/kestrix-14-" + style + "-x1.kff";
    ASSERT_TRUE(kxBaseFontHandler_loadFont(handler, path.c_str())) << path;
  }
  kxFont* regular = kxBaseFontHandler_getFont(handler, "kestrix", "14", "n");
  ASSERT_NE(regular, nullptr);
  EXPECT_EQ(regular, kxBaseFontHandler_getFont(handler, "kestrix", "14", "n"));
  EXPECT_STREQ(kxString_get(regular->face), "kestrix-14-n-x1.0");
  // The height comes from the file's own field, 16 here, not from the "14" in the name.
  EXPECT_EQ(regular->height, 16);
  EXPECT_EQ(kxFont_getHeight(regular), 16);
  EXPECT_EQ(regular->type, 0);
  // The type is the style number: "bi" gives 3, as kxFontStyle_fromCode does.
  EXPECT_EQ(kxBaseFontHandler_getFont(handler, "kestrix", "14", "bi")->type, 3);
  EXPECT_GT(width(regular, "Hello"), 20);
  EXPECT_GT(width(kxBaseFontHandler_getFont(handler, "kestrix", "14", "b"), "Hello"), width(regular, "Hello"));
  // A user that takes and drops a reference leaves the font alive: the handler holds one too.
  kxBaseClass_ref(regular);
  kxBaseClass_unRef(regular);
  EXPECT_EQ(regular, kxBaseFontHandler_getFont(handler, "kestrix", "14", "n"));
  // A count of 1 is the handler's own reference, left after the user's ref and unRef.
  EXPECT_EQ(kxBaseClass_getRefCount(regular), 1u);
  EXPECT_EQ(kxBaseFontHandler_getFont(handler, "kestrix", "15", "n"), nullptr);
  EXPECT_EQ(kxBaseFontHandler_getFont(handler, "kestrix", "14", "x"), nullptr);
  EXPECT_EQ(kxBaseFontHandler_getFont(handler, "nofamily", "14", "n"), nullptr);
}

TEST_F(ImageFonts, GlyphRecordsAndPagesAtTheirOffsets) {
  kxTestKff kff;
  kff.name = "layout-10-n-x1.0";
  // Record fields are, in order: page, xOffset, yOffset, advance, x, y, w and h; 'A' lies on page
  // 1 with advance 7.
  kff.glyphs['A'] = {1, 1, 2, 7, 0, 0, 4, 5};
  kff.glyphs['\n'] = {0, 0, 0, 9, 1, 1, 3, 3};
  kff.glyphs['B'] = {-1, 0, 0, 6, 0, 0, 0, 0};
  // Five stray bytes follow the first PNG; pages are read by their length field, so the second
  // page still starts where it should.
  kxTestBytes trailing = page();
  trailing.insert(trailing.end(), {1, 2, 3, 4, 5});
  kff.pages = {trailing, page()};
  ASSERT_TRUE(offer("layout.kff", kff.bytes()));
  kxImageFont* f = font("layout");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->pageCount, 2);
  EXPECT_EQ(f->page[int{'A'}], 1);
  // The line feed was stored with advance 9 and width 3, yet both read 0: control codes are
  // emptied when the file is read.
  EXPECT_EQ(f->advance[int{'\n'}], 0);
  EXPECT_EQ(f->rect[int{'\n'}][2], 0);
  EXPECT_EQ(kxFont_getGlyphWidth(f, 'A'), 7);
  // A glyph without a page measures inside a text but not alone.
  EXPECT_EQ(kxFont_getGlyphWidth(f, 'B'), 0);
  // The width adds up as 7 ('A') + 6 ('B', which has no page) + 0 (line feed) + 7 ('A') = 20.
  EXPECT_EQ(width(f, "AB\nA"), 20);
  EXPECT_EQ(width(f, "\xe9\xff\x80"), 0);
  // Codes outside 0..255 measure 0 rather than indexing past the tables.
  EXPECT_EQ(kxFont_getGlyphWidth(f, -23), 0);
  EXPECT_EQ(kxFont_getGlyphWidth(f, 300), 0);
}

TEST_F(ImageFonts, FirstFileOfANameWins) {
  kxTestKff first, second;
  first.name = second.name = "twice-10-n-x1.0";
  first.height = 11;
  second.height = 22;
  ASSERT_TRUE(offer("first.kff", first.bytes()));
  // A second file of the same name is still accepted, but the font keeps the first file's height,
  // 11.
  EXPECT_TRUE(offer("second.kff", second.bytes()));
  ASSERT_NE(font("twice"), nullptr);
  EXPECT_EQ(font("twice")->height, 11);
}

TEST_F(ImageFonts, NoPagesMeasureButHaveNothingToDraw) {
  kxTestKff kff;
  kff.name = "nopages-10-n-x1.0";
  kff.glyphs['a'] = {0, 0, 0, 5, 0, 0, 2, 2};
  ASSERT_TRUE(offer("nopages.kff", kff.bytes()));
  kxImageFont* f = font("nopages");
  ASSERT_NE(f, nullptr);
  // With no pages the advances still count, 5 + 5 = 10, but drawing a glyph returns 0.
  EXPECT_EQ(width(f, "aa"), 10);
  EXPECT_EQ(kxFont_drawGlyph(f, nullptr, 'a', 0, 0), 0);
}

// Bad files: refused when indexed, or indexed by their name and then giving no font.
TEST_F(ImageFonts, BadFilesGiveNoFont) {
  auto named = [](const char* name) {
    kxTestKff kff;
    kff.name = name;
    return kff;
  };
  auto patched = [](kxTestBytes bytes, size_t at, int32_t value) {
    kxTestBytes v;
    kxTestPutInt(v, value);
    std::copy(v.begin(), v.end(), bytes.begin() + static_cast<long>(at));
    return bytes;
  };
  auto cut = [](kxTestBytes bytes, size_t size) {
    bytes.resize(size);
    return bytes;
  };
  kxTestKff good = named("bad-10-n-x1.0");
  good.pages = {page()};
  const kxTestBytes ok = good.bytes();
  // The name starts at 21: the magic's length (4), the magic (13) and the name's length (4); then
  // come the name and its zero byte.
  const size_t nameEnd = 21 + good.name.size() + 1;
  // After the name come four integers (16 bytes) and 256 glyph records of eight integers each
  // (8192 bytes), then the page count.
  const size_t pageCountAt = nameEnd + 16 + 8192;
  struct Case {
    const char* what;
    kxTestBytes bytes;
    bool indexed;
  };
  kxTestBytes wrongMagic = ok;
  wrongMagic[5] = 'X';
  kxTestBytes notPng = ok;
  // Past the page count and the first page's length, this is the first byte of the PNG itself.
  notPng[pageCountAt + 8] = 'X';
  // Faults up to the end of the name are refused when the file is offered; faults after it still
  // index the file by its name, and only the font request fails.
  const Case cases[] = {
      {"empty", {}, false},
      {"wrong magic", wrongMagic, false},
      {"magic length 12", patched(ok, 0, 12), false},
      {"three fields", named("bad-10-n").bytes(), false},
      {"five fields", named("bad-10-n-x1.0-z").bytes(), false},
      {"empty fields", named("bad--10-n").bytes(), false},
      {"name length 0", patched(ok, 17, 0), false},
      {"name length 128", patched(ok, 17, 128), false},
      {"name cut short", cut(ok, 25), false},
      {"glyph table cut short", cut(ok, nameEnd + 400), true},
      {"no page count", cut(ok, pageCountAt + 2), true},
      {"negative page count", patched(ok, pageCountAt, -1), true},
      {"lying page count", patched(ok, pageCountAt, 1 << 30), true},
      {"negative page length", patched(ok, pageCountAt + 4, -5), true},
      {"page length past the end", patched(ok, pageCountAt + 4, 1 << 20), true},
      {"page cut short", cut(ok, ok.size() - 10), true},
      {"page not a PNG", notPng, true},
  };
  // Each case overwrites the same file, so the name record from an earlier case is already there.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(offer("bad.kff", c.bytes), c.indexed);
    EXPECT_EQ(font("bad"), nullptr);
  }
  // The record stays: once the file is sound, the next request reads it.
  EXPECT_TRUE(offer("bad.kff", ok));
  EXPECT_NE(font("bad"), nullptr);
}

// Only a lowercase ".kff" at the very end is offered, in subfolders too; each file has a family of
// its own because the manager's state lasts for the process.
TEST_F(ImageFonts, OnlyFilesEndingInKffAreOffered) {
  kxFontManager_registerFontHandler("kxImageFontHandler");
  struct File {
    const char* path;
    const char* family;
    bool offered;
  };
  const File files[] = {{"upper.KFF", "extA", false},
                        {"backup.kff.bak", "extB", false},
                        {"kept.kff", "extC", true},
                        {"sub/deeper.kff", "extD", true}};
  tree.folder("fonts/sub");
  for (const File& f : files) {
    kxTestKff kff;
    kff.name = std::string(f.family) + "-10-n-x1.0";
    kxTestPng_putBytes(tree.path(std::string("fonts/") + f.path), kff.bytes());
  }
  EXPECT_EQ(kxFontManager_loadFonts(tree.path("fonts").c_str()), 1);
  for (const File& f : files) EXPECT_EQ(kxFontManager_getFont(f.family, "10", "n") != nullptr, f.offered) << f.path;
}

}  // namespace
