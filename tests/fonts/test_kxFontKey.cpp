// The keys under which handlers index files and share fonts.
#include <gtest/gtest.h>

#include <string>

#include "kxFontKey.h"
#include "kxFontStyle.h"

namespace {

TEST(FontKey, ImageKeysRoundTheScaleHalvesUp) {
  struct Case {
    double scale;
    const char* key;
  };
  for (const Case& c : {Case{1.0, "kestrix-14-n-x1.0"}, Case{1.49, "kestrix-14-n-x1.0"}, Case{1.5, "kestrix-14-n-x2.0"},
                        Case{2.0, "kestrix-14-n-x2.0"}, Case{3.6, "kestrix-14-n-x4.0"}}) {
    char key[kxFontKey_Size];
    ASSERT_TRUE(kxFontKey_image(key, sizeof key, "kestrix", "14", "n", c.scale));
    EXPECT_STREQ(key, c.key) << c.scale;
  }
}

// The 250-letter family fits with "-1-b" (254 characters) but not with "-14-bi" (256), and a null
// family is refused rather than written.
TEST(FontKey, KeysThatDoNotFitAreRefused) {
  char key[kxFontKey_Size];
  std::string family(250, 'f');
  EXPECT_TRUE(kxFontKey_font(key, sizeof key, family.c_str(), "1", "b"));
  EXPECT_FALSE(kxFontKey_font(key, sizeof key, family.c_str(), "14", "bi"));
  EXPECT_FALSE(kxFontKey_familyStyle(key, sizeof key, nullptr, "n"));
  EXPECT_TRUE(kxFontKey_familyStyle(key, sizeof key, "Sans", "bi"));
  EXPECT_STREQ(key, "Sans-bi");
}

// Only the four exact codes count, so "ib" and null give 0; 0x21, not one of the four numbers,
// gives "n".
TEST(FontKey, StyleCodes) {
  EXPECT_EQ(kxFontStyle_fromCode("n"), 0);
  EXPECT_EQ(kxFontStyle_fromCode("b"), 1);
  EXPECT_EQ(kxFontStyle_fromCode("i"), 2);
  EXPECT_EQ(kxFontStyle_fromCode("bi"), 3);
  EXPECT_EQ(kxFontStyle_fromCode("ib"), 0);
  EXPECT_EQ(kxFontStyle_fromCode(nullptr), 0);
  EXPECT_STREQ(kxFontStyle_code(3), "bi");
  EXPECT_STREQ(kxFontStyle_code(0x21), "n");
}

}  // namespace
