// The path rules and the translated-format check.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>

#include "kxPkgPath.h"
#include "kxPkgText.h"
#include "kxString.h"

namespace {

// What each text is expected to be: a single safe name, a safe relative path, a safe absolute
// path.
struct kxPathCase {
  const char* text;
  bool name;
  bool relative;
  bool absolute;
};

TEST(kxPkgPath, NamesAndFolders) {
  // The empty text is a safe relative path but not a name; a doubled or trailing slash is allowed;
  // any . or .. piece, a backslash or a line break is refused everywhere; / alone counts as
  // absolute.
  const kxPathCase cases[] = {
      {"a.txt", true, true, false},     {".hidden", true, true, false},  {"", false, true, false},
      {".", false, false, false},       {"..", false, false, false},     {"a/b", false, true, false},
      {"a//b/", false, true, false},    {"a/../b", false, false, false}, {"./a", false, false, false},
      {"/usr/x", false, false, true},   {"/usr/../x", false, false, false}, {"a\\b", false, false, false},
      {"a\nb", false, false, false},    {"/", false, false, true},
  };
  for (const kxPathCase& c : cases) {
    EXPECT_EQ(kxPkgPath_isSafeName(c.text), c.name) << c.text;
    EXPECT_EQ(kxPkgPath_isSafeRelative(c.text), c.relative) << c.text;
    EXPECT_EQ(kxPkgPath_isSafeAbsolute(c.text), c.absolute) << c.text;
  }
  EXPECT_FALSE(kxPkgPath_isSafeName(nullptr));
}

// A token counts only as a whole first piece: UserDirX and a/UserDir stay as they are, and UserDir
// alone keeps its trailing slash.
TEST(kxPkgPath, TokensCountOnlyAtTheStart) {
  setenv("HOME", "/home/ann", 1);
  const std::pair<const char*, const char*> cases[] = {
      {"UserAppDir", "/home/ann/Applications"}, {"UserAppDir/x", "/home/ann/Applications/x"},
      {"AppDir/Tool", "/Applications/Tool"},    {"UserDir", "/home/ann/"},
      {"UserDir/.cfg", "/home/ann/.cfg"},        {"UserDirX", "UserDirX"},
      {"a/UserDir", "a/UserDir"},               {"x AppDir", "x AppDir"},
  };
  kxString* out = kxString_ctor(nullptr, true);
  for (const auto& [text, expected] : cases) {
    ASSERT_TRUE(kxPkgPath_replaceToken(text, out)) << text;
    EXPECT_STREQ(kxString_get(out), expected) << text;
  }
  // A .. that climbs out of the token's folder is refused rather than expanded.
  EXPECT_FALSE(kxPkgPath_replaceToken("UserDir/../etc", out));
  EXPECT_FALSE(kxPkgPath_replaceToken("AppDir/a/../../x", out));
  kxOOP_release(out);
}

TEST(kxPkgPath, JoinPutsOneSeparatorBetweenTheParts) {
  // Slashes are merged only where the two parts meet; an empty name leaves the folder as it is, an
  // empty folder leaves the name, and a trailing slash on the name is kept.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"/home/ann/Demo", "README.txt", "/home/ann/Demo/README.txt"},
      {"/home/ann/Demo/", "README.txt", "/home/ann/Demo/README.txt"},
      {"/home/ann/Demo//", "/README.txt", "/home/ann/Demo/README.txt"},
      {"/home/ann/", "/.cfg", "/home/ann/.cfg"},
      {"/", "etc", "/etc"},
      {"/", "/etc", "/etc"},
      {"KestrelNotes", "", "KestrelNotes"},
      {"/home/ann/", "", "/home/ann/"},
      {"", "data/x", "data/x"},
      {"a", "b/c/", "a/b/c/"},
  };
  for (const auto& [folder, name, joined] : cases) {
    EXPECT_EQ(kxPkgPath_join(folder, name), joined) << folder << " + " << name;
  }
}

// %% is not a conversion, flags and width stay in the result, a lone % at the end is reported as
// %!, and the order of conversions matters.
TEST(kxPkgText, ConversionsOfAFormat) {
  EXPECT_EQ(kxPkgText_conversions("Error writing: %s to: %s"), "%s%s");
  EXPECT_EQ(kxPkgText_conversions("100%% done %5.2f %ld"), "%5.2f%ld");
  EXPECT_EQ(kxPkgText_conversions("plain"), "");
  EXPECT_EQ(kxPkgText_conversions("broken %"), "%!");
  EXPECT_NE(kxPkgText_conversions("%s %d"), kxPkgText_conversions("%d %s"));
}

TEST(kxPkgText, FormatsWithTheKeyWhenUntranslated) {
  EXPECT_EQ(kxPkgText_format("Error writing: %s to: %s", "a", "b"), "Error writing: a to: b");
  // Without a translation, the key itself is used as the format.
  EXPECT_STREQ(kxPkgText_translateFormat("no translation %d"), "no translation %d");
}

}  // namespace
