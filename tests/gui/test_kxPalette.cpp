// Palettes and the colour-scheme table.
#include "kxGuiTestTree.h"
#include "kxPalette.h"
#include "kxString.h"
#include "kxStringArray.h"

namespace {

using Palette = kxGuiTest;

std::vector<std::string> namesPalette(kxStringArray* list) {
  std::vector<std::string> out;
  for (kxInt32 i = 0; i < kxContainer_getSize(list); ++i) {
    out.push_back(kxString_get(static_cast<kxString*>(kxArray_getAt(list, i))));
  }
  return out;
}

TEST_F(Palette, TheBuiltInSchemesComeFirstInOrder) {
  kxStringArray* list = kxStringArray_ctor(nullptr, true);
  EXPECT_TRUE(kxPalette_getColorSchemeList(list));
  std::vector<std::string> got = namesPalette(list);
  // Truncating to four compares only the leading built-in entries, so schemes appended by other
  // tests do not break the check; if fewer than four came back, resize pads with empty strings and
  // the comparison fails.
  got.resize(4);
  EXPECT_EQ(got, (std::vector<std::string>{"kestrix", "Brightmoor", "Brightmoor lite", "Windows 10"}));
  kxOOP_release(list);
}

TEST_F(Palette, EverySchemeHoldsItsThirteenRoles) {
  using C = kxByteColor;
  // Each row pairs a scheme name with the thirteen colours expected from it, in role order, so the
  // loop below can index both by role.
  const struct {
    const char* name;
    C roles[13];
  } schemes[] = {
      {"kestrix",
       {{54, 54, 54, 255}, {175, 175, 175, 255}, {30, 30, 30, 255}, {199, 199, 199, 255}, {65, 65, 65, 255},
        {199, 199, 199, 255}, {155, 103, 0, 255}, {0, 0, 0, 255}, {25, 25, 25, 255}, {40, 40, 40, 255},
        {220, 220, 220, 255}, {30, 30, 30, 255}, {240, 240, 240, 255}}},
      {"Brightmoor",
       {{37, 37, 37, 255}, {220, 220, 220, 255}, {28, 28, 28, 255}, {220, 220, 220, 255}, {82, 82, 82, 255},
        {220, 220, 220, 255}, {175, 123, 0, 255}, {0, 0, 0, 255}, {25, 25, 25, 255}, {50, 50, 50, 255},
        {120, 120, 120, 255}, {30, 30, 30, 255}, {240, 240, 240, 255}}},
      {"Brightmoor lite",
       {{72, 72, 72, 255}, {210, 210, 210, 255}, {96, 96, 96, 255}, {190, 190, 190, 255}, {85, 85, 85, 255},
        {0, 0, 0, 255}, {244, 156, 28, 255}, {0, 0, 0, 255}, {25, 25, 25, 255}, {50, 50, 50, 255}, {0, 0, 0, 0},
        {0, 0, 0, 0}, {0, 0, 0, 0}}},
      {"Windows 10",
       {{240, 240, 240, 255}, {7, 7, 7, 255}, {255, 255, 255, 255}, {7, 7, 7, 255}, {194, 194, 194, 255},
        {7, 7, 7, 255}, {0, 120, 215, 255}, {243, 243, 243, 255}, {0, 120, 215, 255}, {194, 194, 194, 255},
        {7, 7, 7, 255}, {145, 193, 230, 255}, {7, 7, 7, 255}}},
  };
  for (const auto& scheme : schemes) {
    // Each scheme is checked two ways: through a palette built from the name, which must also
    // carry that name as its object name, and through the copy getColorScheme writes into the
    // caller's array.
    kxPalette* p = kxPalette_newFromColorScheme(scheme.name);
    ASSERT_NE(p, nullptr) << scheme.name;
    EXPECT_STREQ(kxString_get(kxObject_getName(p)), scheme.name);
    kxByteColor out[13];
    EXPECT_TRUE(kxPalette_getColorScheme(scheme.name, out));
    for (int role = 0; role < 13; ++role) {
      // getColor returns a pointer into the palette's own colours, dereferenced here for
      // comparison.
      EXPECT_EQ(*kxPalette_getColor(p, role), scheme.roles[role]) << scheme.name << " role " << role;
      EXPECT_EQ(out[role], scheme.roles[role]);
    }
    kxOOP_release(p);
  }
}

TEST_F(Palette, LookupsAreCaseSensitiveAndIndexesBounded) {
  // Index 3 matches the fourth place in the built-in order checked in the first test.
  EXPECT_EQ(kxPalette_getColorSchemeIndex("Windows 10"), 3);
  // Differing only in case gives -1, so the name comparison is case sensitive; a null name also
  // gives -1.
  EXPECT_EQ(kxPalette_getColorSchemeIndex("windows 10"), -1);
  EXPECT_EQ(kxPalette_getColorSchemeIndex(nullptr), -1);
  EXPECT_EQ(kxPalette_newFromColorScheme("KESTRIX"), nullptr);
  // Indexes below zero or past the end of the table give no palette.
  EXPECT_EQ(kxPalette_newFromColorSchemeIndex(-1), nullptr);
  EXPECT_EQ(kxPalette_newFromColorSchemeIndex(1000), nullptr);
  // Zeroed first so a failed lookup can be shown to leave the caller's array as it was.
  kxByteColor untouched[13] = {};
  EXPECT_FALSE(kxPalette_getColorScheme("None", untouched));
  EXPECT_EQ(untouched[0], (kxByteColor{0, 0, 0, 0}));
  // Index 1 is Brightmoor, so role 6 must match that row of the table above.
  kxPalette* second = kxPalette_newFromColorSchemeIndex(1);
  EXPECT_EQ(*kxPalette_getColor(second, 6), (kxByteColor{175, 123, 0, 255}));
  kxOOP_release(second);
}

TEST_F(Palette, ANewPaletteIsKestrixAndBadRolesAreRefused) {
  kxPalette* p = kxPalette_ctor(nullptr, true);
  EXPECT_STREQ(kxString_get(kxObject_getName(p)), "kestrix");
  EXPECT_EQ(*kxPalette_getColor(p, 0), (kxByteColor{54, 54, 54, 255}));
  // Static because the slot is a captureless lambda turned into a function pointer with the unary
  // plus, which cannot capture a local; cleared in case the test runs again in the same process.
  static std::vector<kxInt32> changed;
  changed.clear();
  kxObject* receiver = kxObject_ctor(nullptr, true);
  kxSigSlot_connect(p, "sigColorChanged", receiver, "changed", +[](kxObject*, kxInt32 role) { changed.push_back(role); });
  kxByteColor red{255, 0, 0, 255};
  // Only setColor emits sigColorChanged, passing the role index to the slot.
  kxPalette_setColor(p, 6, &red);
  *kxPalette_getColor(p, 7) = red;  // through the pointer: no signal
  // -1, 13 and a large value all fall outside roles 0 to 12: setColor ignores them without a
  // signal, and getColor returns null.
  for (kxInt32 bad : {-1, 13, 1 << 30}) {
    kxPalette_setColor(p, bad, &red);
    EXPECT_EQ(kxPalette_getColor(p, bad), nullptr);
  }
  // Of all the writes above, only the valid setColor call on role 6 reached the slot.
  EXPECT_EQ(changed, (std::vector<kxInt32>{6}));
  kxOOP_release(receiver);
  kxOOP_release(p);
}

TEST_F(Palette, AddedSchemesAppendOnceAndLongNamesAreRefused) {
  kxByteColor colours[13] = {};
  colours[0] = {1, 2, 3, 255};
  // The name is built from the index of "Windows 10", which is 3, giving "Test scheme 3".
  std::string unique = "Test scheme " + std::to_string(kxPalette_getColorSchemeIndex("Windows 10"));
  // The scheme table outlives a single test, so on a repeated run the name may already be present
  // and the first add is only expected to succeed when it is absent.
  kxInt32 before = kxPalette_getColorSchemeIndex(unique.c_str());
  if (before < 0) {
    EXPECT_TRUE(kxPalette_addColorScheme(unique.c_str(), colours));
  }
  // Adding the same name again is refused, so each name appears once.
  EXPECT_FALSE(kxPalette_addColorScheme(unique.c_str(), colours));
  // Added schemes are appended after the four built-ins, hence an index of at least 4.
  EXPECT_GE(kxPalette_getColorSchemeIndex(unique.c_str()), 4);
  std::string tooLong(255, 'x');
  EXPECT_FALSE(kxPalette_addColorScheme(tooLong.c_str(), colours));
  EXPECT_FALSE(kxPalette_addColorScheme(nullptr, colours));
  // A palette made from the added scheme reads back the colours that were passed in.
  kxPalette* made = kxPalette_newFromColorScheme(unique.c_str());
  EXPECT_EQ(*kxPalette_getColor(made, 0), (kxByteColor{1, 2, 3, 255}));
  kxOOP_release(made);
}

}  // namespace
