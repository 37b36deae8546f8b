/*
 * Unit tests that pin the behaviour of the byte and floating-point colour types against literal
 * tables. They cover byte packing, RGB to HSV conversion in both directions, lightening and
 * darkening, the comma-separated text forms and the binary stream forms, including what a failed
 * or short read leaves behind. The last test registers the colour module's classes, checks that
 * kxFloatColorArray stores elements by value and matches them byte for byte, and then frees the
 * module again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "kxTestFreshProcess.h"
#include "kxTestMemoryStream.h"
#include "kxByteColor.h"
#include "kxFloatColor.h"
#include "kxFloatColorArray.h"
#include "kxString.h"
#include "kxcolor.h"

namespace {

// Plain ints rather than bytes, so the tables can pass out-of-range values such as 300 or -1 and
// see how the colour API narrows them.
struct Rgba {
  int r, g, b, a;
};

void expectColour(kxByteColor c, Rgba want) {
  EXPECT_EQ(c.r, want.r);
  EXPECT_EQ(c.g, want.g);
  EXPECT_EQ(c.b, want.b);
  EXPECT_EQ(c.a, want.a);
}

// kxString_get can yield a null pointer, and std::string must not be built from one, so that case
// maps to the empty string.
std::string text(kxString* s) { return kxString_get(s) ? kxString_get(s) : ""; }

}  // namespace

TEST(kxByteColor, MakePacksRedInTheLowestByte) {
  kxByteColor c = kxByteColor_make(255, 0, 0, 255);
  kxUInt32 word;
  // Reading the struct as a raw word checks that kxByteColor is exactly four bytes with no
  // padding.
  std::memcpy(&word, &c, sizeof word);
  EXPECT_EQ(word, 0xFF0000FFu);
  // Each component keeps only its low byte: 300 becomes 44 (300 - 256), -1 becomes 255, 256
  // becomes 0 and 511 becomes 255.
  kxByteColor_set(&c, 300, -1, 256, 511);
  expectColour(c, {44, 255, 0, 255});
}

TEST(kxByteColor, RgbToHsvTable) {
  struct Case {
    Rgba in;
    double h, s, v;
  } cases[] = {
      {{255, 255, 0, 200}, 60, 1, 255}, {{0, 255, 255, 255}, 180, 1, 255},  {{255, 0, 128, 255}, 329.882, 1, 255},
      {{0, 0, 0, 255}, 0, 0, 0},        {{128, 128, 128, 255}, -1, 0, 128},
  };
  // The table expects hue in degrees, saturation in 0..1 and value in 0..255. Grey gives hue -1
  // while black gives hue 0. Pure magenta-red 255,0,128 gives 360 - 60*128/255 = 329.882.
  for (const Case& c : cases) {
    kxByteColor in = kxByteColor_make(c.in.r, c.in.g, c.in.b, c.in.a);
    kxHsvColor hsv;
    kxByteColor_rgbToHsv(&hsv, &in);
    EXPECT_NEAR(hsv.h, c.h, 1e-3) << c.in.r << "," << c.in.g << "," << c.in.b;
    EXPECT_DOUBLE_EQ(hsv.s, c.s);
    EXPECT_DOUBLE_EQ(hsv.v, c.v);
    // Alpha passes through the conversion unchanged, including the non-opaque 200.
    EXPECT_EQ(hsv.alpha, c.in.a);
  }
}

TEST(kxByteColor, HsvToRgbTable) {
  struct Case {
    kxHsvColor in;
    Rgba want;
  } cases[] = {
      {{360, 1, 255, 77}, {0, 0, 0, 77}},  // floor(360 / 60) = 6 lies outside the sextants
      {{-30, 1, 255, 255}, {0, 0, 0, 255}},      {{0, 1, 0, 9}, {0, 0, 0, 9}},
      {{-1, 0, 128, 255}, {128, 128, 128, 255}}, {{60, 1, 255, 200}, {255, 255, 0, 200}},
      {{180, 1, 255, 255}, {0, 255, 255, 255}},  {{300, 1, 255, 300}, {255, 0, 255, 44}},
      {{1e300, 1, 255, 255}, {0, 0, 0, 255}},    {{NAN, 1, 255, 255}, {0, 0, 0, 255}},
  };
  // Hues of 360, negative hues, 1e300 and NaN all yield black with alpha kept, as do zero-value
  // colours. Zero saturation yields grey at the value level. Alpha 300 comes back as its low byte,
  // 44.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in.h);
    expectColour(kxByteColor_hsvToRgb(&c.in), c.want);
  }
}

TEST(kxByteColor, HsvRoundTripOfEveryHueKeepsPrimaries) {
  for (Rgba c : {Rgba{255, 0, 0, 1}, Rgba{0, 255, 0, 2}, Rgba{0, 0, 255, 3}, Rgba{255, 0, 255, 4}}) {
    kxByteColor in = kxByteColor_make(c.r, c.g, c.b, c.a);
    kxHsvColor hsv;
    // rgbToHsv returns its first argument, so its result can feed hsvToRgb directly. Primaries and
    // magenta survive the round trip exactly, alpha included.
    expectColour(kxByteColor_hsvToRgb(kxByteColor_rgbToHsv(&hsv, &in)), c);
  }
}

TEST(kxByteColor, LighterAndDarkerTable) {
  struct Case {
    Rgba in;
    bool lighter;
    int amount;
    Rgba want;
  } cases[] = {
      {{100, 150, 200, 255}, true, 20, {110, 165, 220, 255}},   {{100, 150, 200, 255}, false, 20, {90, 135, 180, 255}},
      {{250, 250, 250, 128}, true, 20, {255, 255, 255, 128}},   {{255, 0, 0, 255}, true, 255, {255, 2, 2, 255}},
      {{10, 10, 10, 255}, false, 50, {0, 0, 0, 255}},           {{100, 150, 200, 255}, true, 256, {100, 150, 200, 255}},
      {{100, 150, 200, 255}, false, 256, {100, 150, 200, 255}}, {{0, 5, 28, 255}, false, 0, {0, 4, 28, 255}},
  };
  // In the table, lightening 100,150,200 by 20 scales it to 110,165,220 and darkening scales it to
  // 90,135,180. Results clamp to 0..255. An amount of 256 returns the input unchanged. Amount 0 is
  // not an exact identity: 0,5,28 comes back as 0,4,28.
  for (const Case& c : cases) {
    kxByteColor in = kxByteColor_make(c.in.r, c.in.g, c.in.b, c.in.a);
    kxByteColor before = in;
    SCOPED_TRACE(testing::Message() << c.in.r << "," << c.in.g << "," << c.in.b << " by " << c.amount);
    expectColour(c.lighter ? kxByteColor_lighter(&in, c.amount) : kxByteColor_darker(&in, c.amount), c.want);
    // Both functions return a new colour and leave the one passed in untouched.
    EXPECT_TRUE(kxByteColor_isEqual(&in, &before));
  }
}

TEST(kxByteColor, TextForms) {
  kxString* s = kxString_ctor(nullptr, true);
  kxByteColor c = kxByteColor_make(255, 128, 0, 255);
  // toString writes the four components as decimal integers separated by commas, in r,g,b,a order.
  kxByteColor_toString(s, &c);
  EXPECT_EQ(text(s), "255,128,0,255");
  struct Case {
    const char* in;
    Rgba want;
  } cases[] = {
      {"255,128,0", {0, 0, 0, 0}}, {"1,2,3,300", {1, 2, 3, 44}}, {"1,,2,3,4", {1, 2, 3, 4}},
      {"1,2,3,4,5", {0, 0, 0, 0}}, {"a,2,3,-1", {0, 2, 3, 255}}, {"", {0, 0, 0, 0}},
      {",,,,", {0, 0, 0, 0}},
  };
  // fromString needs exactly four numeric fields and yields all zero otherwise, as "255,128,0" and
  // "1,2,3,4,5" show. Empty fields are skipped, so "1,,2,3,4" still counts as four. A non-numeric
  // field reads as 0, and values narrow to a byte as in kxByteColor_set.
  for (const Case& k : cases) {
    kxString_set(s, k.in);
    SCOPED_TRACE(k.in);
    expectColour(kxByteColor_fromString(s), k.want);
  }
  // A null string is accepted and yields transparent black.
  expectColour(kxByteColor_fromString(nullptr), {0, 0, 0, 0});
  kxOOP_release(s);
}

TEST(kxByteColor, StreamRoundTripAndShortRead) {
  kxTestMemoryStream out;
  kxByteColor c = kxByteColor_make(1, 2, 3, 4);
  ASSERT_TRUE(kxByteColor_write(out.stream, &c));
  // The binary form is the four bytes in r,g,b,a order.
  EXPECT_EQ(out.data(), (std::vector<kxUInt8>{1, 2, 3, 4}));
  kxTestMemoryStream in(out.data());
  kxByteColor back{};
  ASSERT_TRUE(kxByteColor_read(in.stream, &back));
  EXPECT_TRUE(kxByteColor_isEqual(&back, &c));

  kxTestMemoryStream shortIn(std::vector<kxUInt8>{9, 9, 9});
  // Three bytes are too few, so read fails. The destination keeps its previous colour rather than
  // partial data, which is why back still equals c.
  EXPECT_FALSE(kxByteColor_read(shortIn.stream, &back));
  EXPECT_TRUE(kxByteColor_isEqual(&back, &c));
}

TEST(kxFloatColor, TextRoundTripAndBadText) {
  kxString* s = kxString_ctor(nullptr, true);
  kxFloatColor c;
  kxFloatColor_set(&c, 1, 0.5, 0, 1);
  kxFloatColor_toString(s, &c);
  // Each double is written with six decimals, so 0.5 appears as 0.500000.
  EXPECT_EQ(text(s), "1.000000,0.500000,0.000000,1.000000");
  kxFloatColor back;
  kxFloatColor_make(&back, 9, 9, 9, 9);
  // back starts as 9,9,9,9 so that the bitwise comparison proves every component was overwritten.
  kxFloatColor_fromString(&back, s);
  EXPECT_EQ(std::memcmp(&back, &c, sizeof c), 0);

  kxString_set(s, "1,2,3");
  // Text with fewer than four fields sets every component to zero rather than leaving the previous
  // values.
  kxFloatColor_fromString(&back, s);
  EXPECT_EQ(back.r + back.g + back.b + back.a, 0);

  // The largest magnitudes still give the whole text.
  kxFloatColor_set(&c, -1.7976931348623157e308, 1.7976931348623157e308, -1.7976931348623157e308, 1);
  // The round trip gives back the extreme doubles exactly, so the text buffer must hold more than
  // three hundred digits per component.
  kxFloatColor_toString(s, &c);
  kxFloatColor_fromString(&back, s);
  EXPECT_EQ(back.r, c.r);
  EXPECT_EQ(back.b, c.b);
  EXPECT_EQ(back.a, 1);
  kxOOP_release(s);
}

TEST(kxFloatColor, StreamUsesHostOrderAndKeepsComponentsReadBeforeAFailure) {
  kxTestMemoryStream out;
  kxFloatColor c;
  kxFloatColor_set(&c, 0.25, 0.5, 0.75, 1);
  ASSERT_TRUE(kxFloatColor_write(out.stream, &c));
  std::vector<kxUInt8> bytes = out.data();
  ASSERT_EQ(bytes.size(), 32u);
  // The stream form is the struct's 32 bytes as they sit in memory: four doubles in host byte
  // order.
  EXPECT_EQ(std::memcmp(bytes.data(), &c, 32), 0);

  bytes.resize(20);
  kxTestMemoryStream in(bytes);
  kxFloatColor back;
  kxFloatColor_set(&back, 9, 9, 9, 9);
  // Twenty bytes cover r and g (16 bytes) but only half of b. Read fails, the first two components
  // keep what was read, and b keeps its prior 9.
  EXPECT_FALSE(kxFloatColor_read(in.stream, &back));
  EXPECT_EQ(back.r, 0.25);
  EXPECT_EQ(back.g, 0.5);
  EXPECT_EQ(back.b, 9);
}

TEST(kxFloatColorArray, StoresByValueAndFindsByBytes) {
  // Registering and freeing the module can happen only once per process, so a rerun in a fresh
  // process skips this test.
  if (kxTest_ranInFreshProcess()) return;  // the module's classes go for good
  kxcolorClassInit();
  EXPECT_TRUE(kxOOP_isClassRegistered("kxFloatColorArray"));
  kxFloatColorArray* a = kxFloatColorArray_ctor(nullptr, true);
  kxFloatColor c1{0.1, 0.2, 0.3, 1}, c2{0, 0, 0, 1}, negZero{-0.0, 0, 0, 1};
  kxArray_pushBack(a, &c1);
  kxArray_pushBack(a, &c2);
  EXPECT_EQ(kxArray_findIndex(a, &c2), 1);
  // Matching is by bytes, so -0.0 does not find the stored 0.0 even though the two compare equal
  // as doubles.
  EXPECT_EQ(kxArray_findIndex(a, &negZero), -1);
  EXPECT_EQ(std::memcmp(kxArray_getAt(a, 0), &c1, sizeof c1), 0);

  kxTestMemoryStream out;
  ASSERT_TRUE(kxBaseClass_write(a, out.stream));
  // The kxBaseClass layer writes nothing for the array; the element data comes only from
  // kxArray::write.
  EXPECT_TRUE(out.data().empty());
  ASSERT_TRUE(kxArray::write(a, out.stream));
  std::vector<kxUInt8> bytes = out.data();
  // The array stream holds a four-byte prefix followed by two 32-byte elements.
  ASSERT_EQ(bytes.size(), 4u + 64u);
  // Each element travels as its 32 bytes reversed: alpha first, as a big-endian double.
  EXPECT_EQ(bytes[4], 0x3F);
  // These are the first two bytes of 1.0 as a big-endian IEEE double, the alpha of c1.
  EXPECT_EQ(bytes[5], 0xF0);
  kxOOP_release(a);
  kxcolorClassFree();
  EXPECT_FALSE(kxOOP_isClassRegistered("kxFloatColorArray"));
  EXPECT_TRUE(kxcolorMain());
}
