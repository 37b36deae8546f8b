// TrueType fonts: indexing DejaVu files, the fonts made from them, their glyph cache, and files
// that are refused.
#include <stb/stb_truetype.h>

#include <cstring>

#include "kxTestTempTree.h"
#include "kxGlyphData.h"
#include "kxImage.h"
#include "kxIntGlyphDataHashTable.h"
#include "kxString.h"
#include "kxTTFFont.h"
#include "kxTTFFontHandler.h"
#include "kxTTFFontInfo.h"
#include "kxTestFonts.h"

namespace {

// Each test gets a fresh handler and its own temporary tree; fonts are offered as files written
// into that tree, so a test can rename or damage the bytes before the handler reads them.
class TrueType : public testing::Test {
 protected:
  void SetUp() override {
    // Runs before the handler is built, so the handler is made after the shared test fonts are set
    // up.
    kxTestFontsInit();
    handler = kxTTFFontHandler_ctor(nullptr, true);
  }
  // Only the handler is released; the tests release none of the fonts they get from it.
  void TearDown() override { kxOOP_release(handler); }

  // Writes the bytes to a file of that name in the tree, then returns whether the handler indexed
  // the file. BadFilesAreRefused reuses one name for every case.
  bool offer(const std::string& name, const kxTestBytes& bytes) {
    kxTestPng_putBytes(tree.path(name), bytes);
    return kxBaseFontHandler_loadFont(handler, tree.path(name).c_str());
  }
  // DejaVu Sans under a family name of the test's own.
  bool offerAs(const std::string& family, const std::string& file = kxTestDejaVu) {
    // The file is named after the family, so "CacheSans" becomes "CacheSans.ttf".
    return offer(family + ".ttf", kxTestRenamed(kxTestPng_bytes(file), family));
  }
  // Size and style are passed as the strings the handler parses. The handler gives null when no
  // indexed family and style match.
  kxTTFFont* font(const char* family, const char* size = "14", const char* style = "n") {
    return static_cast<kxTTFFont*>(kxBaseFontHandler_getFont(handler, family, size, style));
  }
  static kxInt32 width(kxFont* f, const char* text) { return kxFont_calcTextWidth(f, kxString_newString(text)); }
  // Looks the code up in the font's glyph table without making a glyph, unlike
  // kxFont_getGlyphData. This tells which codes a measurement or draw has left cached.
  static bool cached(kxTTFFont* f, kxInt32 code) { return kxHashTable_find(f->glyphs, &code) != nullptr; }

  // Holds the files offered through offer.
  kxTestTempTree tree;
  kxTTFFontHandler* handler = nullptr;
};

TEST_F(TrueType, DejaVuIndexedByFullNameAndStyle) {
  // Two files of one family with different styles, so one family can answer two style letters.
  ASSERT_TRUE(kxBaseFontHandler_loadFont(handler, kxTestDejaVu.c_str()));
  ASSERT_TRUE(kxBaseFontHandler_loadFont(handler, kxTestDejaVuBold.c_str()));
  // The same family and style again is refused: the first file wins.
  EXPECT_FALSE(kxBaseFontHandler_loadFont(handler, kxTestDejaVu.c_str()));
  kxTTFFont* regular = font("DejaVu Sans");
  ASSERT_NE(regular, nullptr);
  // Asking again with the same family, size and style gives the very same font object.
  EXPECT_EQ(regular, font("DejaVu Sans"));
  // The face joins family, size and style with hyphens. FamilyWithAHyphenDraws checks that a
  // family that itself holds a hyphen still works.
  EXPECT_STREQ(kxString_get(regular->face), "DejaVu Sans-14-n");
  EXPECT_EQ(regular->size, 14);
  EXPECT_EQ(regular->type, 0);
  EXPECT_GT(regular->height, 14);
  kxTTFFont* bold = font("DejaVu Sans", "14", "b");
  ASSERT_NE(bold, nullptr);
  EXPECT_EQ(bold->type, 1);
  EXPECT_GT(width(bold, "Hello"), width(regular, "Hello"));
  kxTTFFont* larger = font("DejaVu Sans", "16");
  ASSERT_NE(larger, nullptr);
  EXPECT_NE(larger, regular);
  // Fonts of other sizes share one record of the file. useCount is 2 because two fonts, sizes 14
  // and 16, use it.
  EXPECT_EQ(larger->record, regular->record);
  EXPECT_EQ(larger->record->useCount, 2);
  // No italic file was loaded, so there is no fallback to the regular style.
  EXPECT_EQ(font("DejaVu Sans", "14", "i"), nullptr);
  EXPECT_EQ(font("No Such Family"), nullptr);
}

TEST_F(TrueType, StyleWordsLeaveTheFamily) {
  char text[] = "Sans Bold Italic Bold";
  // Every occurrence is removed in place: "Sans Bold Italic Bold" loses both " Bold" and becomes
  // "Sans Italic", and then " Italic" leaves "Sans".
  kxTTFFontHandler_removeString(text, " Bold");
  EXPECT_STREQ(kxTTFFontHandler_removeString(text, " Italic"), "Sans");
  char shortText[] = "ab";
  // Text shorter than the word comes back unchanged.
  EXPECT_STREQ(kxTTFFontHandler_removeString(shortText, " Bold"), "ab");
  // Eight binary digits, most significant first.
  EXPECT_STREQ(printByte(0x21), "00100001");
  EXPECT_TRUE(kxTTFFontHandler_isBoldItalic(0x103));
  EXPECT_FALSE(kxTTFFontHandler_isNormal(0x21));
}

TEST_F(TrueType, MeasuresAndCachesPerCode) {
  ASSERT_TRUE(offerAs("CacheSans"));
  kxTTFFont* f = font("CacheSans");
  ASSERT_NE(f, nullptr);
  stbtt_fontinfo info;
  kxTestBytes bytes = kxTestPng_bytes(kxTestDejaVu);
  // stb_truetype parses the same bytes on its own, as a reference for the glyph count and glyph
  // indices.
  ASSERT_TRUE(stbtt_InitFont(&info, bytes.data(), 0));
  EXPECT_EQ(kxFont_getNumGlyphs(f), info.numGlyphs);
  EXPECT_GT(width(f, "ab"), 0);
  // Measuring "ab" caches exactly the codes it measured, and nothing more.
  EXPECT_TRUE(cached(f, 'a'));
  EXPECT_TRUE(cached(f, 'b'));
  EXPECT_FALSE(cached(f, 'c'));
  // The glyph stays the table's: asking again gives the same one.
  EXPECT_EQ(kxFont_getGlyphData(f, 'a'), kxFont_getGlyphData(f, 'a'));
  // A byte above 0x7F shows the missing glyph, cached under its negative code.
  kxGlyphData* missing = kxFont_getGlyphData(f, -23);
  ASSERT_NE(missing, nullptr);
  EXPECT_TRUE(cached(f, -23));
  EXPECT_EQ(width(f, "\xe9"), missing->advance);
  // A tab measures its glyph's advance.
  EXPECT_EQ(width(f, "\t"), kxFont_getGlyphData(f, '\t')->advance);
  // By index: a new glyph, the caller's.
  kxGlyphData* byIndex = kxFont_getGlyphDataByIndex(f, stbtt_FindGlyphIndex(&info, 'a'));
  ASSERT_NE(byIndex, nullptr);
  EXPECT_EQ(byIndex->advance, kxFont_getGlyphData(f, 'a')->advance);
  // With depth 1, the memcmp below compares w x h bytes, one per pixel.
  EXPECT_EQ(kxImage_getDepth(byIndex->image), 1u);
  // The cached glyph holds the same placement and coverage as one rasterised anew.
  kxGlyphData* kept = kxFont_getGlyphData(f, 'a');
  EXPECT_EQ(kept->xOffset, byIndex->xOffset);
  EXPECT_EQ(kept->yOffset, byIndex->yOffset);
  ASSERT_NE(kept->image, nullptr);
  const kxInt32 w = kxImage_getWidth(kept->image), h = kxImage_getHeight(kept->image);
  ASSERT_EQ(w, kxImage_getWidth(byIndex->image));
  ASSERT_EQ(h, kxImage_getHeight(byIndex->image));
  EXPECT_EQ(std::memcmp(kxImage_getPixelBuffer(kept->image), kxImage_getPixelBuffer(byIndex->image),
                        static_cast<size_t>(w) * static_cast<size_t>(h)),
            0);
  kxOOP_release(byIndex);
  // Valid indices run from 0 to numGlyphs - 1. Indices past either end give null.
  EXPECT_EQ(kxFont_getGlyphDataByIndex(f, info.numGlyphs), nullptr);
  EXPECT_EQ(kxFont_getGlyphDataByIndex(f, -1), nullptr);
}

TEST_F(TrueType, SizesScaleTheMetrics) {
  ASSERT_TRUE(offerAs("SizeSans"));
  kxInt32 previousWidth = 0, previousHeight = 0;
  // "20px" is accepted: the leading digits give the size. Each size must be strictly wider and
  // taller than the one before.
  for (const char* size : {"8", "14", "20px", "40"}) {
    kxTTFFont* f = font("SizeSans", size);
    ASSERT_NE(f, nullptr) << size;
    EXPECT_GT(width(f, "Hello"), previousWidth) << size;
    EXPECT_GT(f->height, previousHeight) << size;
    previousWidth = width(f, "Hello");
    previousHeight = f->height;
  }
  // No leading digits: size 0, whose glyphs measure and draw nothing.
  kxTTFFont* empty = font("SizeSans", "big");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->size, 0);
  EXPECT_EQ(empty->height, 0);
  EXPECT_EQ(width(empty, "Hello"), 0);
  ASSERT_NE(kxFont_getGlyphData(empty, 'H'), nullptr);
  EXPECT_EQ(kxFont_getGlyphData(empty, 'H')->image, nullptr);
  // A size this large is refused, so no font is made.
  EXPECT_EQ(font("SizeSans", "99999"), nullptr);
}

TEST_F(TrueType, FamilyWithAHyphenDraws) {
  ASSERT_TRUE(offerAs("Dash-Sans"));
  kxTTFFont* f = font("Dash-Sans", "12");
  ASSERT_NE(f, nullptr);
  EXPECT_GT(width(f, "Hello"), 0);
  ASSERT_NE(kxFont_getGlyphData(f, 'H'), nullptr);
  EXPECT_NE(kxFont_getGlyphData(f, 'H')->image, nullptr);
}

TEST_F(TrueType, ASpaceDrawsNothingButMovesThePenAsMeasured) {
  ASSERT_TRUE(offerAs("SpaceSans"));
  kxTTFFont* f = font("SpaceSans", "14");
  ASSERT_NE(f, nullptr);
  ASSERT_NE(kxFont_getGlyphData(f, ' '), nullptr);
  EXPECT_EQ(kxFont_getGlyphData(f, ' ')->image, nullptr);
  // The space has no bitmap, so drawGlyph returns its advance without using the null painter.
  kxInt32 advance = kxFont_drawGlyph(f, nullptr, ' ', 0, 0);  // no bitmap: the painter is not used
  EXPECT_GT(advance, 0);
  // The advance used when drawing equals the width that the space adds to a measured string.
  EXPECT_EQ(advance, width(f, "a b") - width(f, "ab"));
}

TEST_F(TrueType, FontWithoutRecordHasABucketAndNoGlyphs) {
  kxTTFFont* orphan = kxTTFFont_ctor(nullptr, true);
  // A font with no record reports 1 glyph, the same count as a file that declares zero glyphs.
  EXPECT_EQ(kxFont_getNumGlyphs(orphan), 1);
  EXPECT_EQ(kxFont_getGlyphData(orphan, 'a'), nullptr);
  EXPECT_EQ(width(orphan, "abc"), 0);
  EXPECT_EQ(kxFont_drawGlyph(orphan, nullptr, 'a', 0, 0), 0);
  kxOOP_release(orphan);
}

// Truncated, corrupt and hostile files are refused when indexed, never read out of bounds.
TEST_F(TrueType, BadFilesAreRefused) {
  const kxTestBytes dejavu = kxTestRenamed(kxTestPng_bytes(kxTestDejaVu), "BadSans");
  ASSERT_FALSE(dejavu.empty());
  // Keeps the first size bytes of the valid file.
  auto cut = [&](size_t size) { return kxTestBytes(dejavu.begin(), dejavu.begin() + static_cast<long>(size)); };
  // Copies the valid file and writes v big-endian at byte offset at. put16 below does the same
  // with two bytes.
  auto put32 = [&](size_t at, uint32_t v) {
    kxTestBytes b = dejavu;
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
    return b;
  };
  auto put16 = [&](size_t at, uint32_t v) {
    kxTestBytes b = dejavu;
    b[at] = static_cast<unsigned char>(v >> 8);
    b[at + 1] = static_cast<unsigned char>(v);
    return b;
  };
  // Byte offsets of the named tables in the file, found by the test helper.
  const size_t maxp = kxTestTable(dejavu, "maxp"), hhea = kxTestTable(dejavu, "hhea");
  kxTestBytes windowsOnly = dejavu;
  // Changes one byte of the full-name record's platform field. The case name says this leaves no
  // Macintosh full name.
  windowsOnly[kxTestFullName(dejavu).platformAt + 1] = 3;
  struct Case {
    const char* what;
    kxTestBytes bytes;
  };
  // The table directory follows the 12-byte header. Each record holds tag, checksum, offset and
  // length, so 12 + 8 is the first table's offset field and 12 + 12 its length.
  const Case cases[] = {
      {"empty", {}},
      {"header only", cut(12)},
      {"table directory cut", cut(100)},
      {"tables cut", cut(dejavu.size() / 2)},
      {"last byte missing", cut(dejavu.size() - 1)},
      {"table offset past the end", put32(12 + 8, 0x7ffffff0)},
      {"table length past the end", put32(12 + 12, 0x7ffffff0)},
      {"lying table count", put16(4, 0xffff)},
      {"lying glyph count", put16(maxp + 4, 0xffff)},
      {"no horizontal metrics", put16(hhea + 34, 0)},
      {"lying horizontal metrics", put16(hhea + 34, 0xffff)},
      {"no Macintosh full name", windowsOnly},
      {"not a font", kxTestBytes(4096, 0x41)},
  };
  // Each damaged file is offered under the same name. It must be refused, and the family must stay
  // unknown.
  for (const Case& c : cases) {
    EXPECT_FALSE(offer("bad.ttf", c.bytes)) << c.what;
    EXPECT_EQ(font("BadSans"), nullptr) << c.what;
  }
  // The undamaged renamed bytes load, so the refusals above come from the damage and not from the
  // name.
  EXPECT_TRUE(offer("good.ttf", dejavu));
  EXPECT_NE(font("BadSans"), nullptr);
}

// Ascender and descender one unit apart scale outlines thousands of times: such glyphs measure
// but get no bitmap rather than a huge one.
TEST_F(TrueType, HostileMetricsMakeNoHugeBitmaps) {
  kxTestBytes flat = kxTestRenamed(kxTestPng_bytes(kxTestDejaVu), "FlatSans");
  const size_t hhea = kxTestTable(flat, "hhea");
  // Clears the two 16-bit fields at hhea + 4 and hhea + 6. Setting hhea + 5 to 1 then makes the
  // first field 1 and the second 0, one unit apart.
  for (size_t at : {hhea + 4, hhea + 6}) flat[at] = flat[at + 1] = 0;
  flat[hhea + 5] = 1;
  ASSERT_TRUE(offer("flat.ttf", flat));
  // A size of 2048 with that one-unit spread scales outlines enormously.
  kxTTFFont* f = font("FlatSans", "2048");
  ASSERT_NE(f, nullptr);
  kxGlyphData* w = kxFont_getGlyphData(f, 'W');
  ASSERT_NE(w, nullptr);
  EXPECT_GT(w->advance, 0);
  EXPECT_EQ(w->image, nullptr);
}

// A file that reports no glyphs makes fonts that measure and draw nothing.
TEST_F(TrueType, ZeroGlyphsMeasureNothing) {
  kxTestBytes zero = kxTestRenamed(kxTestPng_bytes(kxTestDejaVu), "ZeroSans");
  const size_t maxp = kxTestTable(zero, "maxp");
  // Sets the 16-bit glyph count at maxp + 4 to zero.
  zero[maxp + 4] = zero[maxp + 5] = 0;
  ASSERT_TRUE(offer("zero.ttf", zero));
  kxTTFFont* f = font("ZeroSans");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(kxFont_getNumGlyphs(f), 1);
  EXPECT_EQ(width(f, "Hello"), 0);
  EXPECT_EQ(kxFont_getGlyphData(f, 'H'), nullptr);
}

}  // namespace
