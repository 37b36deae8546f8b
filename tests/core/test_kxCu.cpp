/*
 * Checks the kxCu helpers with table-driven expectations: printf-style formatting into a
 * per-thread or caller buffer, rounding and digit counting, byte-size text, natural-order string
 * comparison, splitting and repairing paths, joining paths, case and wide conversion, $(NAME)
 * expansion and temporary-directory lookup. Each group pins exact outputs for null, empty and
 * overlong input, including the length at which a function cuts or refuses its result. Tests that
 * depend on the environment change it only through ScopedEnv, so every case starts from known
 * variables and leaves the process environment as it was.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <latch>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "kxCu.h"

namespace {

// Sets (or unsets, for null) an environment variable for one test and restores it afterwards.
class ScopedEnv {
 public:
  // The old value is copied into old_ before setenv runs, because the pointer getenv returns may
  // be invalidated by a later setenv or unsetenv; an absent variable leaves old_ empty, which
  // differs from one set to an empty string.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // A variable that was absent is removed rather than set to an empty value, so it stays unset for
  // later tests.
  ~ScopedEnv() {
    if (old_) {
      setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }
  // Copying is deleted because each copy would restore the variable in its destructor, and the
  // later one could overwrite what the earlier one restored.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  // Empty when the variable was unset at construction; otherwise its previous value.
  std::optional<std::string> old_;
};

// Reduces any comparison result to -1, 0 or 1 so tests check only the order
// kxCu_alphaNumStringCompare reports, not its magnitude: sign(-2) is 0 - 1 = -1.
int sign(int value) { return (value > 0) - (value < 0); }

// Runs an in-place path function on a writable copy.
std::string inPlace(char* (*fix)(char*), const std::string& text) {
  // A literal cannot be written to, so the text is copied into the vector, and the pushed zero
  // terminates it.
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  // The result becomes a std::string while buffer is still alive, since fix may return a pointer
  // into buffer.
  return fix(buffer.data());
}

}  // namespace

// --- formatting -------------------------------------------------------------------------------

TEST(KxCuFmt, FormatsIntoThreadBuffer) {
  EXPECT_STREQ(kxCu_fmt("%d-%s", 42, "x"), "42-x");
  // Equal pointers for two calls show each thread formats into one buffer, so every call replaces
  // the previous result on that thread.
  EXPECT_EQ(kxCu_fmt("a"), kxCu_fmt("b"));
}

TEST(KxCuFmt, CutsLongResultsAt8191Bytes) {
  const std::string longText(10000, 'q');
  // 10000 input bytes come back as exactly 8191, leaving room for the terminating zero.
  EXPECT_EQ(std::string(kxCu_fmt("%s", longText.c_str())), std::string(8191, 'q'));
}

TEST(KxCuFmt, AcceptsItsOwnPreviousResult) {
  const char* first = kxCu_fmt("%s", "abc");
  // first points into the buffer this call writes, so the expected "abc!abc" shows arguments that
  // alias the output are still read correctly.
  EXPECT_STREQ(kxCu_fmt("%s!%s", first, first), "abc!abc");
}

TEST(KxCuFmt, ThreadsKeepTheirOwnResults) {
  std::latch bothFormatted(2);
  auto worker = [&bothFormatted](const char* tag, int& mismatches) {
    const char* first = kxCu_fmt("%s-first", tag);
    // Each thread waits here holding its first result until the other has formatted too; had both
    // threads shared one buffer, the check below would see the other thread's text.
    bothFormatted.arrive_and_wait();
    mismatches += std::string(first) != std::string(tag) + "-first";
    for (int i = 0; i < 2000; ++i) {
      const std::string expected = std::string(tag) + "-" + std::to_string(i);
      mismatches += expected != kxCu_fmt("%s-%d", tag, i);
    }
  };
  int mismatchesA = 0;
  int mismatchesB = 0;
  // std::ref is needed because std::thread copies its arguments; without it the worker would count
  // into a copy and the checks would always see 0.
  std::thread a(worker, "A", std::ref(mismatchesA));
  std::thread b(worker, "B", std::ref(mismatchesB));
  a.join();
  b.join();
  EXPECT_EQ(mismatchesA, 0);
  EXPECT_EQ(mismatchesB, 0);
}

TEST(KxCuFmt, OtherThreadDoesNotOverwriteResult) {
  const char* mine = kxCu_fmt("main %d", 1);
  // The worker is joined before the check, so mine is read after another thread has formatted its
  // own text.
  std::thread([] { kxCu_fmt("worker %d", 2); }).join();
  EXPECT_STREQ(mine, "main 1");
}

TEST(KxCuSfmt, FormatsIntoCallerBuffer) {
  char buffer[64];
  // The return value is the caller's buffer itself; a null buffer gives null.
  EXPECT_EQ(kxCu_sfmt(buffer, "%d_%d_%d_%d", 1, 2, 3, 4), buffer);
  EXPECT_STREQ(buffer, "1_2_3_4");
  EXPECT_EQ(kxCu_sfmt(nullptr, "%d", 1), nullptr);
}

// --- numbers ----------------------------------------------------------------------------------

TEST(KxCuRound, HalvesAwayFromZero) {
  // Besides halves going away from zero, the rows expect clamping outside int: 1e20 and infinity
  // give INT_MAX, -1e20 gives INT_MIN, and NaN gives 0.
  const struct {
    double in;
    int out;
  } cases[] = {{0.5, 1},   {-0.5, -1},      {0.49, 0},        {2.5, 3}, {-2.5, -3},
               {-0.49, 0}, {1e20, INT_MAX}, {-1e20, INT_MIN}, {NAN, 0}, {INFINITY, INT_MAX}};
  for (const auto& c : cases) EXPECT_EQ(kxCu_round(c.in), c.out) << c.in;
}

TEST(KxCuNumberDigits, CountsDigitsWithoutSign) {
  const struct {
    int in;
    int out;
  } cases[] = {{-120, 3}, {0, 1}, {9, 1}, {10, 2}, {-9, 1}, {INT_MAX, 10}, {INT_MIN, 10}};
  for (const auto& c : cases) EXPECT_EQ(kxCu_numberDigits(c.in), c.out) << c.in;
}

TEST(KxCuFormatByteSize, PicksUnitByMagnitude) {
  // Thresholds are exclusive: exactly 1024 stays "1024.00 byte" and 1025 becomes "1.00 KB". 3 <<
  // 29 is 1.5 × 2^30, shown as "1.50 GB", and ~0ull, about 2^64 bytes, is 2^24 = 16777216 TB, so
  // TB is the largest unit used.
  const struct {
    kxUInt64 in;
    const char* out;
  } cases[] = {{0, "0.00 byte"},        {1024, "1024.00 byte"},  {1025, "1.00 KB"},       {1536, "1.50 KB"},
               {1ull << 20, "1.00 MB"}, {3ull << 29, "1.50 GB"}, {1ull << 40, "1.00 TB"}, {~0ull, "16777216.00 TB"}};
  for (const auto& c : cases) {
    char buffer[32];
    kxCu_formatByteSize(c.in, buffer);
    EXPECT_STREQ(buffer, c.out) << c.in;
  }
}

// --- natural order ----------------------------------------------------------------------------

TEST(KxCuAlphaNum, ComparesInNaturalOrder) {
  // Digit runs of 41 characters, longer than any 64-bit integer, that differ only in the final
  // digit.
  const std::string longA = "x" + std::string(40, '9') + "1";
  const std::string longB = "x" + std::string(40, '9') + "2";
  // The rows pin each rule: digits sort before letters; a longer digit run is larger, so thirty 9s
  // exceed 100; equal values with different leading zeros compare equal (x007 and x7, a000 and
  // a0); after equal numbers the text decides, so 007b is before 7c; and 10 against 9x is settled
  // numerically as 10 > 9.
  const struct {
    std::string left;
    std::string right;
    int order;
  } cases[] = {
      {"x9", "x10", -1}, {"file2", "file10", -1},
      {"1", "a", -1},    {"a", "1", 1},
      {"abc", "abc", 0}, {"", "", 0},
      {"", "a", -1},     {"a", "", 1},
      {"a", "b", -1},    {longA, longB, -1},
      {longB, longA, 1}, {std::string(30, '9'), "100", 1},
      {"x007", "x7", 0}, {"007b", "7c", -1},
      {"a000", "a0", 0}, {"a01b2", "a1b10", -1},
      {"10", "9x", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sign(kxCu_alphaNumStringCompare(c.left.c_str(), c.right.c_str())), c.order)
        << c.left << " vs " << c.right;
  }
}

TEST(KxCuAlphaNum, ReturnsByteDifferenceInTextMode) {
  // In text mode the result is the plain byte difference, 'a' - 'c' = -2.
  EXPECT_EQ(kxCu_alphaNumStringCompare("a", "c"), 'a' - 'c');
  // The byte 0xE9 is expected below 'e', as it is when bytes compare as signed char values.
  EXPECT_LT(kxCu_alphaNumStringCompare("\xe9", "e"), 0);
}

TEST(KxCuAlphaNum, EachCallStartsInTextMode) {
  // This call ends inside a digit run; the next two expect text-mode results ('b' after 'a', digit
  // '2' before letter 'b'), so nothing carries over between calls.
  EXPECT_EQ(kxCu_alphaNumStringCompare("x10", "x10"), 0);
  EXPECT_GT(kxCu_alphaNumStringCompare("b", "a"), 0);
  EXPECT_LT(kxCu_alphaNumStringCompare("2", "b"), 0);
}

TEST(KxCuAlphaNum, NullReadsAsEmpty) {
  EXPECT_EQ(kxCu_alphaNumStringCompare(nullptr, ""), 0);
  EXPECT_LT(kxCu_alphaNumStringCompare(nullptr, "a"), 0);
  EXPECT_GT(kxCu_alphaNumStringCompare("a", nullptr), 0);
}

// --- errors -----------------------------------------------------------------------------------

TEST(KxCuLastError, ReportsErrnoAndEmptyText) {
  // errno is set directly, so the call is expected to return the current errno unchanged.
  errno = ENOENT;
  EXPECT_EQ(kxCu_getLastError(), ENOENT);
  // The prefilled "junk" shows the text call writes the buffer, leaving it empty.
  char buffer[8] = "junk";
  kxCu_getLastErrorString(buffer);
  EXPECT_STREQ(buffer, "");
}

// --- path components --------------------------------------------------------------------------

TEST(KxCuExtractPath, CutsAtLastSeparatorButNotFirstByte) {
  // '/', '\' and ':' all count as separators and the last one of any kind decides, so a\b:c keeps
  // a\b; a separator at byte 0 is not cut, so "/file" stays whole, as does a name with none.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"/a/b/c.txt", "/a/b"}, {"/file", "/file"}, {"name", "name"},
               {"a\\b:c", "a\\b"},     {"a/b\\c", "a/b"},  {"", ""}};
  for (const auto& c : cases) {
    char output[32];
    EXPECT_STREQ(kxCu_extractPath(c.in, output), c.out) << c.in;
  }
  char same[] = "x/y/z";
  // Input and output may be the same buffer.
  EXPECT_STREQ(kxCu_extractPath(same, same), "x/y");
  EXPECT_EQ(kxCu_extractPath(nullptr, same), nullptr);
}

TEST(KxCuExtractFileName, TakesTextAfterLastSeparator) {
  const char* path = "a/b\\c:d";
  char output[16] = "junk";
  const char* name = kxCu_extractFileName(path, output);
  // The last separator in a/b\c:d is the ':' at index 5, so the returned pointer is path + 6,
  // inside the caller's string, and "d" is also copied into output.
  EXPECT_EQ(name, path + 6);
  EXPECT_STREQ(output, "d");
  // With a null output only the pointer is returned; "/root" keeps its leading '/' because a
  // separator at byte 0 is ignored, as in kxCu_extractPath.
  EXPECT_STREQ(kxCu_extractFileName("plain", nullptr), "plain");
  EXPECT_STREQ(kxCu_extractFileName("/root", nullptr), "/root");
  // A null path returns an empty string and clears output, replacing the "d" from the first call.
  EXPECT_STREQ(kxCu_extractFileName(nullptr, output), "");
  EXPECT_STREQ(output, "");
}

TEST(KxCuCutFileExt, CutsAtLastDotButNotFirstByte) {
  // ".profile" is kept because its only dot is at byte 0, and "a.tar.gz" loses only the last
  // extension.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{".profile", ".profile"}, {"a.tar.gz", "a.tar"}, {"noext", "noext"}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(inPlace(kxCu_cutFileExt, c.in), c.out) << c.in;
  EXPECT_EQ(kxCu_cutFileExt(nullptr), nullptr);
}

TEST(KxCuExtractExtension, CopiesTextAfterLastDot) {
  char output[16] = "keep";
  EXPECT_TRUE(kxCu_extractExtension("a.tar.gz", output));
  EXPECT_STREQ(output, "gz");
  // A trailing dot counts as an extension and yields an empty one.
  EXPECT_TRUE(kxCu_extractExtension("a.", output));
  EXPECT_STREQ(output, "");
  // Refilled because the previous call wrote an empty string; the final check needs "keep" to show
  // the failing calls leave output untouched.
  std::strcpy(output, "keep");
  EXPECT_FALSE(kxCu_extractExtension(".profile", output));
  EXPECT_FALSE(kxCu_extractExtension("plain", output));
  EXPECT_FALSE(kxCu_extractExtension(nullptr, output));
  EXPECT_STREQ(output, "keep");
}

// --- separator fixing -------------------------------------------------------------------------

TEST(KxCuFixPaths, CollapseSeparatorRuns) {
  // kxCu_fixDosPath turns every run of '/' and '\' into one '/', while kxCu_fixPath keeps the
  // first separator of a run with its kind: a, two backslashes, b, two slashes, c becomes a/b/c
  // and a\b/c.
  const struct {
    const char* in;
    const char* dos;
    const char* plain;
  } cases[] = {
      {"a\\\\b//c", "a/b/c", "a\\b/c"},
      {"/\\x", "/x", "/x"},
      {"\\\\server\\share", "/server/share", "\\server\\share"},
      {"a/b", "a/b", "a/b"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(inPlace(kxCu_fixDosPath, c.in), c.dos) << c.in;
    EXPECT_EQ(inPlace(kxCu_fixPath, c.in), c.plain) << c.in;
  }
  EXPECT_EQ(kxCu_fixDosPath(nullptr), nullptr);
  EXPECT_EQ(kxCu_fixPath(nullptr), nullptr);
}

TEST(KxCuFixPaths, WorkInPlaceOnLongPaths) {
  std::string longPath;
  // 500 copies of "d" plus two backslashes make 1500 bytes; each pair collapses to '/', giving 500
  // "d/" pairs, 1000 bytes, rewritten in the caller's buffer.
  for (int i = 0; i < 500; ++i) longPath += "d\\\\";
  const std::string fixed = inPlace(kxCu_fixDosPath, longPath);
  EXPECT_EQ(fixed.size(), 1000u);
  EXPECT_EQ(fixed.substr(0, 4), "d/d/");
}

TEST(KxCuFixRelativePath, ShortensDotWithTwoSeparators) {
  // Only a leading dot followed by two separators is shortened: the two become one '/', whatever
  // their kinds, so .:\a gives "./a"; doubled separators elsewhere, as in "a//b", and "..", "."
  // and "./a" stay as they are.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{".//a", "./a"}, {".\\/a/b", "./a/b"}, {".:\\a", "./a"}, {".//", "./"},   {"./a", "./a"},
               {"..", ".."},    {".", "."},           {"", ""},         {"a//b", "a//b"}};
  for (const auto& c : cases) EXPECT_EQ(inPlace(kxCu_fixRelativePath, c.in), c.out) << c.in;
  EXPECT_EQ(kxCu_fixRelativePath(nullptr), nullptr);
}

// --- makePath ---------------------------------------------------------------------------------

TEST(KxCuMakePath, JoinsAndFixesSeparators) {
  // A trailing separator on directory is not doubled, an empty or null directory yields name
  // alone, backslashes become '/', and "/" joined with "/x" gives "/x" rather than "//x".
  const struct {
    const char* directory;
    const char* name;
    const char* out;
  } cases[] = {{"dir", "name", "dir/name"}, {"dir/", "name", "dir/name"}, {"", "name", "name"},
               {nullptr, "n", "n"},         {"a\\b", "c", "a/b/c"},       {"/", "/x", "/x"}};
  for (const auto& c : cases) {
    char output[64];
    EXPECT_EQ(kxCu_makePath(c.directory, c.name, output), output);
    EXPECT_STREQ(output, c.out);
    // With a null output the same result is returned from a buffer the module keeps.
    EXPECT_STREQ(kxCu_makePath(c.directory, c.name, nullptr), c.out);
  }
  EXPECT_EQ(kxCu_makePath("dir", nullptr, nullptr), nullptr);
}

TEST(KxCuMakePath, ModuleBufferCanFeedTheNextCall) {
  const char* inner = kxCu_makePath("a", "b", nullptr);
  // inner points into the module buffer this call also writes, and the expected result shows such
  // an aliased input still works.
  EXPECT_STREQ(kxCu_makePath(inner, "c", nullptr), "a/b/c");
}

TEST(KxCuMakePath, RefusesPathsThatDoNotFit) {
  const std::string directory(1270, 'd');
  // 1270 directory bytes, one '/' and 8 name bytes make 1279 characters, which fit; 9 name bytes
  // make 1280 and give null, so 1279 characters plus the zero are the limit.
  EXPECT_STREQ(kxCu_makePath(directory.c_str(), std::string(8, 'n').c_str(), nullptr),
               (directory + "/" + std::string(8, 'n')).c_str());
  EXPECT_EQ(kxCu_makePath(directory.c_str(), std::string(9, 'n').c_str(), nullptr), nullptr);
  EXPECT_EQ(kxCu_makePath("", std::string(5000, 'n').c_str(), nullptr), nullptr);
}

// --- case -------------------------------------------------------------------------------------

TEST(KxCuCase, ConvertsIntoCaseBuffer) {
  EXPECT_STREQ(kxCu_sToUpper("abC1/z"), "ABC1/Z");
  EXPECT_STREQ(kxCu_sToLower("ABc1/Z"), "abc1/z");
  // One function's result is passed straight to the other.
  EXPECT_STREQ(kxCu_sToUpper(kxCu_sToLower("MiXeD")), "MIXED");
  EXPECT_EQ(kxCu_sToUpper(nullptr), nullptr);
  EXPECT_EQ(kxCu_sToLower(nullptr), nullptr);
}

TEST(KxCuCase, CutsLongTextsAt511Bytes) {
  const std::string longText(2000, 'a');
  // 2000 bytes come back as 511, and a 511-byte input comes back whole, so 511 is the exact limit.
  EXPECT_EQ(std::string(kxCu_sToUpper(longText.c_str())), std::string(511, 'A'));
  EXPECT_EQ(std::string(kxCu_sToLower(std::string(511, 'B').c_str())), std::string(511, 'b'));
}

// --- environment references -------------------------------------------------------------------

TEST(KxCuExpandEnv, ExpandsReferenceAndFixesSeparators) {
  // A trailing '/' on the value is dropped, so "/u/" and "/u" both give "/u/x"; backslashes from
  // value and input become '/'; the reference may sit inside a path; an empty value expands to
  // nothing and still returns 1.
  const struct {
    const char* home;
    const char* in;
    const char* out;
  } cases[] = {{"/u/", "$(HOME)/x", "/u/x"},
               {"/u", "$(HOME)/x", "/u/x"},
               {"C:\\Users\\me", "$(HOME)\\x", "C:/Users/me/x"},
               {"/u", "pre/$(HOME)/x", "pre/u/x"},
               {"", "$(HOME)", ""}};
  for (const auto& c : cases) {
    // Declared inside the loop, so HOME is restored after each case before the next sets its own
    // value.
    ScopedEnv home("HOME", c.home);
    char output[64];
    EXPECT_EQ(kxCu_expandEnvString(output, c.in), 1) << c.in;
    EXPECT_STREQ(output, c.out) << c.in;
  }
}

TEST(KxCuExpandEnv, CopiesInputWhenNothingToExpand) {
  ScopedEnv home("HOME", "/u");
  // Inputs without a complete $(NAME) reference are copied unchanged with result 1; "$()" is
  // copied too but returns -1, like an unset variable.
  const struct {
    const char* in;
    int result;
  } cases[] = {{"/plain//path", 1}, {"$(HOME/x", 1}, {"$HOME/x", 1}, {"$()/x", -1}};
  for (const auto& c : cases) {
    char output[64];
    EXPECT_EQ(kxCu_expandEnvString(output, c.in), c.result) << c.in;
    EXPECT_STREQ(output, c.in);
  }
}

TEST(KxCuExpandEnv, UnsetVariableCopiesInputAndFails) {
  ScopedEnv home("HOME", nullptr);
  char output[64];
  // A reference to an unset variable gives -1, yet output still receives the input unchanged.
  EXPECT_EQ(kxCu_expandEnvString(output, "$(HOME)/x"), -1);
  EXPECT_STREQ(output, "$(HOME)/x");
  EXPECT_EQ(kxCu_expandEnvString(nullptr, "$(HOME)"), -1);
  EXPECT_EQ(kxCu_expandEnvString(output, nullptr), -1);
}

TEST(KxCuExpandEnv, NamesLongerThan100BytesAreNotExpanded) {
  const std::string fits(100, 'V');
  const std::string tooLong(101, 'V');
  // Both variables really exist, so the 101-byte name fails only because of its length.
  ScopedEnv fitting(fits.c_str(), "/ok");
  ScopedEnv overlong(tooLong.c_str(), "/no");
  char output[256];
  EXPECT_EQ(kxCu_expandEnvString(output, ("$(" + fits + ")/x").c_str()), 1);
  EXPECT_STREQ(output, "/ok/x");
  const std::string input = "$(" + tooLong + ")/x";
  // A 101-byte name is not looked up: -1, with the input copied as for an unset variable.
  EXPECT_EQ(kxCu_expandEnvString(output, input.c_str()), -1);
  EXPECT_EQ(std::string(output), input);
}

// --- temporary directory ----------------------------------------------------------------------

class KxCuTempDir : public ::testing::Test {
 protected:
  // Each test starts with all four variables unset; their previous values return when the fixture
  // is destroyed.
  ScopedEnv temp{"TEMP", nullptr};
  ScopedEnv tmp{"TMP", nullptr};
  ScopedEnv tmpdir{"TMPDIR", nullptr};
  ScopedEnv runtime{"XDG_RUNTIME_DIR", nullptr};
  char output[kxCu_PathBufferSize];
};

TEST_F(KxCuTempDir, FallsBackToTmpWhenNothingIsSet) {
  EXPECT_EQ(kxCu_getTempDir(output), output);
  EXPECT_STREQ(output, "/tmp");
}

TEST_F(KxCuTempDir, TakesFirstSetVariableInOrder) {
  // Each setenv adds a variable that outranks those before it, so the result follows the newest:
  // XDG_RUNTIME_DIR, then TMPDIR, then TMP; "/d/" also loses its trailing '/' and C:\x\\y comes
  // back as "C:/x/y".
  setenv("XDG_RUNTIME_DIR", "/run/user/1", 1);
  EXPECT_STREQ(kxCu_getTempDir(output), "/run/user/1");
  setenv("TMPDIR", "/d/", 1);
  EXPECT_STREQ(kxCu_getTempDir(output), "/d");
  setenv("TMP", "C:\\x\\\\y", 1);
  EXPECT_STREQ(kxCu_getTempDir(output), "C:/x/y");
}

// An empty value counts as unset, as the C library and mktemp treat it.
TEST_F(KxCuTempDir, SkipsEmptyValues) {
  for (const char* name : {"TEMP", "TMP", "TMPDIR", "XDG_RUNTIME_DIR"}) setenv(name, "", 1);
  EXPECT_STREQ(kxCu_getTempDir(output), "/tmp");
  setenv("XDG_RUNTIME_DIR", "/run/user/1", 1);
  EXPECT_STREQ(kxCu_getTempDir(output), "/run/user/1");
  // kxCu_tempDirValue is expected to agree with the variable kxCu_getTempDir chose.
  EXPECT_STREQ(kxCu_tempDirValue(), "/run/user/1");
}

TEST_F(KxCuTempDir, RemovesOneTrailingSlashThenFixes) {
  const struct {
    const char* value;
    const char* out;
  } cases[] = {{"/t/", "/t"}, {"/", ""}, {"/a//", "/a/"}, {"/a\\", "/a/"}};
  for (const auto& c : cases) {
    setenv("TEMP", c.value, 1);
    EXPECT_STREQ(kxCu_getTempDir(output), c.out) << c.value;
  }
}

TEST_F(KxCuTempDir, RefusesValuesThatDoNotFit) {
  // 1279 bytes fit the buffer with their zero; 1280 give null, the same limit kxCu_makePath keeps.
  setenv("TEMP", std::string(1279, 't').c_str(), 1);
  EXPECT_EQ(kxCu_getTempDir(output), output);
  setenv("TEMP", std::string(1280, 't').c_str(), 1);
  EXPECT_EQ(kxCu_getTempDir(output), nullptr);
  EXPECT_EQ(kxCu_getTempDir(nullptr), nullptr);
}

// --- wide conversion --------------------------------------------------------------------------

TEST(KxCuWide, ConvertsBothWays) {
  EXPECT_STREQ(kxCu_wcsToAscii(L"abc/1"), "abc/1");
  EXPECT_STREQ(kxCu_asciiTowcs("abc/1"), L"abc/1");
  EXPECT_EQ(kxCu_wcsToAscii(nullptr), nullptr);
  EXPECT_EQ(kxCu_asciiTowcs(nullptr), nullptr);
}

TEST(KxCuWide, CutsAt1023) {
  const std::wstring wide(3000, L'w');
  // 3000 characters come back as 1023 in each direction.
  EXPECT_EQ(std::string(kxCu_wcsToAscii(wide.c_str())), std::string(1023, 'w'));
  const std::string narrow(3000, 'n');
  EXPECT_EQ(std::wstring(kxCu_asciiTowcs(narrow.c_str())), std::wstring(1023, L'n'));
}
