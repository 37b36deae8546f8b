/*
 * Tests the string object through its C-style calls: building, editing, zero bytes inside the
 * text, growth, search, ordering, number parsing, splitting, copying, string arrays, the
 * per-thread ring of temporaries, environment expansion, and storage inside the object versus a
 * separate block around kxStringLocalBytes. Most tests drive a table of cases through a fresh
 * string made by makeString and check the text, kxString_length and the count field, which is zero
 * for a string holding no bytes and otherwise the text length plus one. Objects from ctor or
 * makeString are released with kxOOP_release; those from kxString_newString belong to the ring and
 * are never released here.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <latch>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "kxStringArray.h"
#include "kxTestMemoryStream.h"

namespace {

// A string that holds no bytes at all when text is null.
kxString* makeString(const char* text) {
  // The caller owns the result and must release it; a null text leaves count at zero, which Edits
  // uses for its fresh-string cases.
  kxString* s = kxString_ctor(nullptr, true);
  kxString_set(s, text);
  return s;
}

// Copies the text into a std::string so EXPECT_EQ compares contents rather than pointers; a fresh
// string reads as "".
std::string textOf(kxString* s) { return kxString_get(s); }

struct EditCase {
  const char* name;
  const char* start;  // null: a fresh string
  // A std::function rather than a plain pointer, so a case can capture the shared cd string by
  // reference.
  std::function<void(kxString*)> edit;
  const char* expected;
};

}  // namespace

// A string never set and one set to "" both have length 0 and read as "", yet they behave
// differently: two fresh strings are equal, the fresh one orders before "", and only "" has bytes.
TEST(String, FreshStringHasNoBytes) {
  kxString* fresh = kxString_ctor(nullptr, true);
  kxString* other = kxString_ctor(nullptr, true);
  kxString* empty = makeString("");
  EXPECT_EQ(kxString_length(fresh), 0);
  EXPECT_STREQ(kxString_get(fresh), "");
  EXPECT_TRUE(kxString_isEmpty(fresh));
  EXPECT_TRUE(kxBaseClass_isEqual(fresh, other));
  EXPECT_FALSE(kxBaseClass_isEqual(fresh, empty));
  EXPECT_TRUE(kxBaseClass_isLess(fresh, empty));
  EXPECT_TRUE(kxBaseClass_isMajor(empty, fresh));
  // Searching is asymmetric: "" is not found in a string without bytes, but a byteless pattern is
  // found at 0 in "".
  EXPECT_EQ(kxString_find(fresh, empty, 0), -1);
  EXPECT_EQ(kxString_find(empty, fresh, 0), 0);
  EXPECT_EQ(kxString_toInt(fresh), 0);
  EXPECT_EQ(kxString_toFloat(fresh), 0.0);
  // A string set to "" still yields nullptr here, so callers of getUtf8 must handle null.
  EXPECT_EQ(kxString_getUtf8(empty), nullptr);
  for (kxString* s : {fresh, other, empty}) kxOOP_release(s);
}

TEST(String, Edits) {
  kxString* cd = makeString("cd");
  // Points the cases pin down: index -1 appends, an index equal to the length also appends and -2
  // changes nothing; removeAt changes nothing unless the whole range fits, so (3, 2) on four bytes
  // is refused; replace scans left to right without overlap, so "aaa" with "aa"→"b" gives "ba"; an
  // empty pattern does nothing; padding with '\0' leaves the text at "ab" because the zero ends
  // it; set, cat and format may read from the string they change.
  const EditCase cases[] = {
      {"cat", "ab", [&](kxString* s) { kxString_cat(s, cd); }, "abcd"},
      {"cat into a fresh string", nullptr, [&](kxString* s) { kxString_cat(s, cd); }, "cd"},
      {"cat itself", "ab", [](kxString* s) { kxString_cat(s, s); }, "abab"},
      {"cat null", "ab", [](kxString* s) { kxString_cat(s, nullptr); }, "ab"},
      {"set a tail of itself", "abcdef", [](kxString* s) { kxString_set(s, kxString_get(s) + 2); }, "cdef"},
      {"append to a fresh string", nullptr, [](kxString* s) { kxString_insertChar(s, -1, 'x'); }, "x"},
      {"append to an empty text", "", [](kxString* s) { kxString_insertChar(s, -1, 'x'); }, "x"},
      {"append", "ab", [](kxString* s) { kxString_insertChar(s, -1, 'x'); }, "abx"},
      {"insert at 0", "ab", [](kxString* s) { kxString_insertChar(s, 0, 'x'); }, "xab"},
      {"insert before the terminator", "ab", [](kxString* s) { kxString_insertChar(s, 2, 'x'); }, "abx"},
      {"insert into a fresh string", nullptr, [](kxString* s) { kxString_insertChar(s, 0, 'x'); }, "x"},
      {"insert at -2 is refused", "ab", [](kxString* s) { kxString_insertChar(s, -2, 'x'); }, "ab"},
      {"removeAt(1, 2)", "abcd", [](kxString* s) { kxString_removeAt(s, 1, 2); }, "ad"},
      {"removeAt(0, 4)", "abcd", [](kxString* s) { kxString_removeAt(s, 0, 4); }, ""},
      {"removeAt(3, 2)", "abcd", [](kxString* s) { kxString_removeAt(s, 3, 2); }, "abcd"},
      {"removeAt(-1, 1)", "abcd", [](kxString* s) { kxString_removeAt(s, -1, 1); }, "abcd"},
      {"removeAt(1, INT_MAX)", "abcd", [](kxString* s) { kxString_removeAt(s, 1, INT32_MAX); }, "abcd"},
      {"replace by null", "banana", [](kxString* s) { kxString_replace(s, "a", nullptr); }, "bnn"},
      {"replace longer", "banana", [](kxString* s) { kxString_replace(s, "an", "ANN"); }, "bANNANNa"},
      {"replace without overlap", "aaa", [](kxString* s) { kxString_replace(s, "aa", "b"); }, "ba"},
      {"replace an empty pattern", "ab", [](kxString* s) { kxString_replace(s, "", "x"); }, "ab"},
      {"cut", "abc", [](kxString* s) { kxString_resize(s, 2, ' '); }, "ab"},
      {"pad", "ab", [](kxString* s) { kxString_resize(s, 4, '.'); }, "ab.."},
      {"pad a fresh string", nullptr, [](kxString* s) { kxString_resize(s, 2, '-'); }, "--"},
      {"resize negative", "ab", [](kxString* s) { kxString_resize(s, -1, '.'); }, "ab"},
      {"pad with zero bytes", "ab", [](kxString* s) { kxString_resize(s, 4, '\0'); }, "ab"},
      {"invert", "abc", [](kxString* s) { kxString_invert(s); }, "cba"},
      {"lower", "AbC1", [](kxString* s) { kxString_toLower(s); }, "abc1"},
      {"upper", "AbC1", [](kxString* s) { kxString_toUpper(s); }, "ABC1"},
      {"format", "x", [](kxString* s) { kxString_format(s, "%d-%s", 42, "z"); }, "42-z"},
      {"format its own text", "ab", [](kxString* s) { kxString_format(s, "%s%s", kxString_get(s), kxString_get(s)); },
       "abab"},
      {"set null", "ab", [](kxString* s) { kxString_set(s, nullptr); }, ""},
      {"clear", "ab", [](kxString* s) { kxString_clear(s); }, ""},
  };
  // A null start gives a fresh string, so the "fresh" cases also show that a string with no bytes
  // can be grown in place.
  for (const EditCase& c : cases) {
    kxString* s = makeString(c.start);
    c.edit(s);
    EXPECT_EQ(textOf(s), c.expected) << c.name;
    EXPECT_EQ(kxString_length(s), static_cast<kxInt32>(std::strlen(c.expected))) << c.name;
    // For "abcd" the count must be 5, so no edit may leave spare room counted in it.
    if (s->count > 0) {
      EXPECT_EQ(s->count, kxString_length(s) + 1) << c.name;
    }
    kxOOP_release(s);
  }
  kxOOP_release(cd);
}

// The operations that can put a zero byte inside the text: the text ends there, the bytes behind
// it stay, and later appends (which overwrite the first zero) count from the right place.
TEST(String, AZeroByteInsideEndsTheText) {
  // length is what strlen sees; count is every stored byte, including the zeros behind the first
  // one.
  struct Shape {
    kxInt32 length;
    kxInt32 count;
  };
  struct Case {
    const char* name;
    std::function<kxString*()> make;
    Shape made, appended, catted;
  };
  // Shared by the three cases that start from the bytes a,0,b,0: length 1, count 4.
  const Shape afterAXb{1, 4}, thenX{3, 5}, thenYz{5, 6};
  // Builds the stream as an int byte count followed by the raw bytes, rewinds it and reads it with
  // the class read entry, so the stored count is exactly the bytes given, here including their own
  // final zero.
  auto stored = [](std::vector<kxUInt8> bytes) {
    kxString* s = kxString_ctor(nullptr, true);
    kxTestMemoryStream m;
    kxDataStream_writeInt(m.stream, static_cast<kxInt32>(bytes.size()));
    kxDataStream_writeRawBytes(m.stream, bytes.data(), static_cast<kxInt64>(bytes.size()));
    kxBaseStream_goToBegin(m.stream);
    EXPECT_TRUE(kxStringClass_Instance()->vtable->read(s, m.stream, 1));
    return s;
  };
  // Traced for "insert a zero inside": a,b,0,c,d,0 gives length 2, count 6; appending x gives
  // length 5, count 7, which fits a,b,x,c,d,0,0; adding yz gives length 7, count 8, which fits
  // a,b,x,c,d,y,z,0.
  const Case cases[] = {
      {"insert a zero inside",
       [] {
         kxString* s = makeString("abcd");
         kxString_insertChar(s, 2, '\0');
         return s;
       },
       {2, 6}, {5, 7}, {7, 8}},
      {"append a zero",
       [] {
         kxString* s = makeString("ab");
         kxString_insertChar(s, -1, '\0');
         return s;
       },
       {2, 4}, {3, 5}, {5, 6}},
      {"a byte array",
       [] {
         kxCharArray* bytes = kxCharArray_ctor(nullptr, true);
         for (char c : {'a', '\0', 'b'}) kxArray_pushBack(bytes, &c);
         kxString* s = kxString_fromByteArray(bytes);
         kxOOP_release(bytes);
         return s;
       },
       afterAXb, thenX, thenYz},
      {"read from a stream", [&] { return stored({'a', 0, 'b', 0}); }, afterAXb, thenX, thenYz},
      {"format a zero byte", [] { return kxString_format(makeString(nullptr), "%c%c%c", 'a', 0, 'b'); }, afterAXb,
       thenX, thenYz},
  };
  kxString* yz = makeString("yz");
  for (const Case& c : cases) {
    kxString* s = c.make();
    // ASSERT ends the whole test, because the checks below would dereference a null string.
    ASSERT_NE(s, nullptr) << c.name;
    // The second check requires kxString_length to stop at the first zero, as strlen does,
    // whatever lies behind it.
    auto expectShape = [&](const Shape& shape, const char* step) {
      EXPECT_EQ(kxString_length(s), shape.length) << c.name << ", " << step;
      EXPECT_EQ(kxString_length(s), static_cast<kxInt32>(std::strlen(kxString_get(s)))) << c.name << ", " << step;
      EXPECT_EQ(s->count, shape.count) << c.name << ", " << step;
    };
    expectShape(c.made, "made");
    kxString_insertChar(s, -1, 'x');
    expectShape(c.appended, "x appended");
    kxString_cat(s, yz);
    expectShape(c.catted, "yz added");
    kxOOP_release(s);
  }
  kxOOP_release(yz);
}

// Appends keep room in the block behind the text: the text, its length and the byte count stay
// those of a std::string built alike, appending the string to itself included.
TEST(String, ManyAppendsMatchAStdString) {
  // Every 1000th step (i = 999, 1999, 2999) appends the string to itself, so the source may lie in
  // the very block that has to grow; the checks after each step require count to stay length + 1
  // even though room is kept behind the text.
  kxString* s = makeString("a");
  kxString* piece = makeString("0123456789abcdef");
  std::string expected = "a";
  for (int i = 0; i < 3000; ++i) {
    if (i % 1000 == 999) {
      kxString_cat(s, s);
      expected += expected;
    } else {
      kxString_cat(s, piece);
      expected += "0123456789abcdef";
    }
    ASSERT_EQ(kxString_length(s), static_cast<kxInt32>(expected.size()));
    ASSERT_EQ(s->count, static_cast<kxInt32>(expected.size()) + 1);
  }
  EXPECT_EQ(textOf(s), expected);
  kxOOP_release(piece);
  kxOOP_release(s);
}

// The count is of passes, not of pieces: "aabb" loses its middle "ab" and the remaining "ab" needs
// a second pass, so 2; "xabyab" loses both in one pass, so 1; "aaabbb" needs 3. No match and an
// empty pattern give 0 passes and leave the text.
TEST(String, RemoveStringCountsPasses) {
  struct Case {
    const char* start;
    const char* pattern;
    kxInt32 passes;
    const char* expected;
  };
  for (Case c : {Case{"aabb", "ab", 2, ""}, Case{"xabyab", "ab", 1, "xy"}, Case{"abc", "z", 0, "abc"},
                 Case{"abc", "", 0, "abc"}, Case{"", "a", 0, ""}, Case{"aaabbb", "ab", 3, ""}}) {
    kxString* s = makeString(c.start);
    EXPECT_EQ(kxString_removeString(s, c.pattern), c.passes) << c.start;
    EXPECT_EQ(textOf(s), c.expected) << c.start;
    kxOOP_release(s);
  }
}

// In "banana", "AN" is missed with mode 0 and found at 1 with mode 1; modes 2 and -1 find nothing;
// an empty pattern is found at 0, and a pattern longer than the text or a null one gives -1.
TEST(String, FindModes) {
  kxString* banana = makeString("banana");
  struct Case {
    const char* pattern;
    kxInt32 mode;
    kxInt32 expected;
  };
  for (Case c : {Case{"AN", 0, -1}, Case{"AN", 1, 1}, Case{"nan", 0, 2}, Case{"", 0, 0}, Case{"banana!", 0, -1},
                 Case{"a", 2, -1}, Case{"a", -1, -1}}) {
    kxString* pattern = makeString(c.pattern);
    EXPECT_EQ(kxString_find(banana, pattern, c.mode), c.expected) << c.pattern << " mode " << c.mode;
    kxOOP_release(pattern);
  }
  EXPECT_EQ(kxString_find(banana, nullptr, 0), -1);
  kxOOP_release(banana);
}

// Byte 0xE9 orders after 'a', so bytes compare as unsigned; a proper prefix orders first; the
// array compare function returns exactly -1 and 1.
TEST(String, ComparesBytesAsUnsigned) {
  kxString* a = makeString("a");
  kxString* high = makeString("\xe9");
  kxString* ab = makeString("ab");
  EXPECT_TRUE(kxBaseClass_isLess(a, high));
  EXPECT_TRUE(kxBaseClass_isLess(a, ab));
  EXPECT_TRUE(kxBaseClass_isMajor(ab, a));
  // Comparing with a null object reports unequal rather than failing.
  EXPECT_FALSE(kxBaseClass_isEqual(a, nullptr));
  EXPECT_EQ(kxStringArray_compare_func(a, high), -1);
  EXPECT_EQ(kxStringArray_compare_func(high, a), 1);
  for (kxString* s : {a, high, ab}) kxOOP_release(s);
}

// Leading spaces are skipped and the conversion stops at the first byte that does not fit the
// number.
TEST(String, NumbersAreReadLikeTheCLibrary) {
  kxString* s = makeString("  42abc");
  EXPECT_EQ(kxString_toInt(s), 42);
  kxString_set(s, "99999999999999999999");  // beyond 32 bits: no undefined behaviour
  // Only running without fault is checked here; the result for an out-of-range value is left open.
  kxString_toInt(s);
  kxString_set(s, "2.5e1x");
  EXPECT_EQ(kxString_toFloat(s), 25.0);
  kxOOP_release(s);
}

// Pieces are appended to the array and empty ones between adjacent or edge separators are dropped,
// so ",a,,b," gives "a" and "b".
TEST(String, CharSplitSkipsEmptyPieces) {
  kxString* s = makeString(",a,,b,");
  kxStringArray* parts = kxStringArray_ctor(nullptr, true);
  EXPECT_TRUE(kxString_charSplit(s, ',', parts));
  ASSERT_EQ(kxContainer_getSize(parts), 2);
  EXPECT_STREQ(kxString_get(static_cast<kxString*>(kxArray_getAt(parts, 0))), "a");
  EXPECT_STREQ(kxString_get(static_cast<kxString*>(kxArray_getAt(parts, 1))), "b");

  kxString* separators = makeString(",,");
  kxStringArray* none = kxStringArray_ctor(nullptr, true);
  // The return value reflects whether the target array ends up non-empty: ",," adds nothing,
  // giving false for an empty array and true for parts, which already holds two strings. A null
  // array gives false.
  EXPECT_FALSE(kxString_charSplit(separators, ',', none));
  EXPECT_TRUE(kxString_charSplit(separators, ',', parts));  // counts what was there before
  EXPECT_FALSE(kxString_charSplit(s, ',', nullptr));

  // A string may split itself into the array that holds it.
  kxString* joined = makeString("x;y;z");
  // The array stores its own copy, so element 0 is the source and the split appends x, y and z to
  // the same array, giving four elements; the source must stay readable while the array grows.
  kxArray_pushBack(none, joined);
  kxString_charSplit(static_cast<kxString*>(kxArray_getAt(none, 0)), ';', none);
  EXPECT_EQ(kxContainer_getSize(none), 4);
  EXPECT_STREQ(kxString_get(static_cast<kxString*>(kxArray_getAt(none, 3))), "z");
  for (kxBaseClass* o : std::initializer_list<kxBaseClass*>{s, parts, separators, none, joined}) kxOOP_release(o);
}

// Clone and assign both copy the bytes: the copies have their own text and utfChars buffers, and
// changing the source afterwards leaves them alone.
TEST(String, CloneAndAssignCopyTheBytes) {
  kxString* s = makeString("abc");
  auto* copy = kxString_newop();
  ASSERT_EQ(kxBaseClass_clone(s, copy), copy);
  EXPECT_NE(kxString_get(copy), kxString_get(s));
  EXPECT_NE(copy->utfChars, s->utfChars);
  kxString_set(s, "changed");
  EXPECT_EQ(textOf(copy), "abc");

  kxString* target = makeString("zz");
  EXPECT_TRUE(kxBaseClass_assign(target, s));
  EXPECT_EQ(textOf(target), "changed");
  EXPECT_NE(kxString_get(target), kxString_get(s));
  kxString* noBytes = kxString_ctor(nullptr, true);
  // Assigning from a string with no bytes makes the target byteless too, since isEqual tells a
  // fresh string from "".
  EXPECT_TRUE(kxBaseClass_assign(target, noBytes));
  EXPECT_TRUE(kxBaseClass_isEqual(target, noBytes));
  for (kxString* o : {s, copy, target, noBytes}) kxOOP_release(o);
}

// The array builds its elements as kxString values in its own storage and orders them with
// kxStringArray_compare_func.
TEST(String, StringArraysKeepTheirOwnCopies) {
  kxStringArray* a = kxStringArray_ctor(nullptr, true);
  EXPECT_EQ(a->elementConstructor, &kxCtorOf<kxString>);
  EXPECT_EQ(kxSequenceContainer_getElementSize(a), static_cast<kxInt32>(sizeof(kxString)));
  EXPECT_EQ(a->compareFunction, &kxStringArray_compare_func);

  kxString* given = makeString("one");
  // pushBack copies, so changing given afterwards and releasing it leaves "one" in place.
  kxArray_pushBack(a, given);
  kxString_set(given, "two");
  kxArray_pushBack(a, given);
  kxOOP_release(given);
  // Each insert at 1 pushes the earlier ones back, so the order ends as one, n99, n98, ..., n0,
  // two: n0 sits at 100 and two at 101, and index i for 1 to 100 holds n(100 - i).
  for (int i = 0; i < 100; ++i) kxArray_insertAt(a, 1, kxString_newStringF("n%d", i));
  EXPECT_STREQ(kxString_get(static_cast<kxString*>(kxArray_getFront(a))), "one");
  EXPECT_STREQ(kxString_get(static_cast<kxString*>(kxArray_getBack(a))), "two");

  // Ring temporaries serve as search keys without being released.
  EXPECT_EQ(kxArray_findIndex(a, kxString_newString("two")), 101);
  EXPECT_EQ(kxArray_find(a, kxString_newString("n0")), kxArray_getAt(a, 100));
  EXPECT_EQ(kxArray_find(a, kxString_newString("three")), nullptr);

  // Assigning an element to its own slot must leave it intact.
  kxArray_setAt(a, kxArray_getAt(a, 0), 0);  // itself
  // Element 5 holds "n95" and is itself among the elements overwritten, so its value must be taken
  // before any overwrite; index 101 reading "n95" shows every slot got it.
  kxArray_setAll(a, kxArray_getAt(a, 5));
  EXPECT_STREQ(kxString_get(static_cast<kxString*>(kxArray_getAt(a, 101))), "n95");
  kxArray_removeAt(a, 0);
  kxArray_resize(a, 3);
  EXPECT_EQ(kxContainer_getSize(a), 3);
  kxOOP_release(a);
}

// The first 256 temporaries are distinct objects; the 257th is the first one again, with its text
// overwritten.
TEST(String, TemporariesComeFromARingOf256) {
  kxString* first = kxString_newString("first");
  std::vector<kxString*> seen{first};
  for (int i = 1; i < 256; ++i) seen.push_back(kxString_newStringF("%d", i));
  EXPECT_STREQ(kxString_get(first), "first");
  EXPECT_EQ(std::set<kxString*>(seen.begin(), seen.end()).size(), 256u);
  kxString* again = kxString_newString("again");
  EXPECT_EQ(again, first);
  EXPECT_STREQ(kxString_get(first), "again");
  EXPECT_STREQ(kxString_getAscii(seen[255]), "255");
  // A null string reads as "" here rather than null.
  EXPECT_STREQ(kxString_getAscii(nullptr), "");
  EXPECT_EQ(kxString_length(kxString_newString(nullptr)), 0);

  // The ring's own text may be reused when its slot comes round again (slots 2 to 255 first).
  for (int i = 0; i < 254; ++i) kxString_newString("x");
  // Slot 0 came round again and its own text is the source, so setting a slot from its own bytes
  // must work.
  kxString* self = kxString_newString(kxString_get(first));
  EXPECT_EQ(self, first);
  EXPECT_STREQ(kxString_get(self), "again");
}

// Each thread's 257th temporary is its own first, and the 4 × 256 objects differ from each other
// and from the main thread's, whose text stays "main".
TEST(String, EachThreadHasItsOwnRing) {
  kxString* mainFirst = kxString_newString("main");
  constexpr int kThreads = 4;
  std::vector<std::vector<kxString*>> rings(kThreads);
  std::latch allFilled(kThreads);  // rings are released at thread exit: compare them while all live
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &rings, &allFilled] {
      for (int i = 0; i < 257; ++i) rings[t].push_back(kxString_newStringF("%d:%d", t, i));
      EXPECT_EQ(rings[t][256], rings[t][0]);
      EXPECT_STREQ(kxString_get(rings[t][255]), std::to_string(t).append(":255").c_str());
      allFilled.arrive_and_wait();
    });
  }
  for (std::thread& th : threads) th.join();
  std::set<kxString*> all;
  // The 257th entry repeats the first, so it is left out of the distinct count.
  for (auto& r : rings) all.insert(r.begin(), r.end() - 1);
  EXPECT_EQ(all.size(), static_cast<size_t>(kThreads * 256));
  EXPECT_EQ(all.count(mainFirst), 0u);
  EXPECT_STREQ(kxString_get(mainFirst), "main");
}

TEST(String, ClassDestroyReleasesTheRing) {
  kxString_newString("a");
  kxString* second = kxString_newString("b");
  // After classDestroy the next temporary starts a new ring: it is not the slot right after
  // second, and 255 further calls later it comes back.
  kxCT<kxString>()->classDestroy(kxStringClass_Instance());
  kxString* first = kxString_newString("c");  // a new ring, from its first slot
  EXPECT_NE(first, second + 1);
  for (int i = 1; i < 256; ++i) kxString_newString("x");
  EXPECT_EQ(kxString_newString("d"), first);
}

TEST(String, FromByteArray) {
  kxCharArray* bytes = kxCharArray_ctor(nullptr, true);
  for (char c : {'a', 'b'}) kxArray_pushBack(bytes, &c);
  kxString* s = kxString_fromByteArray(bytes);
  ASSERT_NE(s, nullptr);
  // The result arrives with a reference count of 0; a null array and an int array are both refused
  // with nullptr.
  EXPECT_EQ(kxBaseClass_getRefCount(s), 0u);
  EXPECT_EQ(kxString_length(s), 2);
  EXPECT_EQ(s->count, 3);
  EXPECT_EQ(kxString_fromByteArray(nullptr), nullptr);
  kxIntArray* wide = kxIntArray_ctor(nullptr, true);
  EXPECT_EQ(kxString_fromByteArray(reinterpret_cast<kxCharArray*>(wide)), nullptr);
  for (kxBaseClass* o : std::initializer_list<kxBaseClass*>{bytes, s, wide}) kxOOP_release(o);
}

// $(NAME) is replaced by the variable's value, only once: the value of KX_TEST_NESTED is itself a
// reference and stays as text. An unclosed "$(" is kept, and in "$(KX_$(KX_TEST_HOME)" only the
// inner, complete reference expands.
TEST(String, ExpandEnvStrings) {
  setenv("KX_TEST_HOME", "/u", 1);
  setenv("KX_TEST_NESTED", "$(KX_TEST_HOME)", 1);
  unsetenv("KX_TEST_UNSET");
  struct Case {
    const char* start;
    bool result;
    const char* expected;
    const char* missing;
  };
  // A 128-byte name is not expanded, and missing receives its first 127 bytes, so it fits the
  // 128-byte buffer with its terminator.
  const std::string longName(128, 'N');
  const std::string longRef = "$(" + longName + ")";
  const std::string cutName = longName.substr(0, 127);
  const Case cases[] = {
      {"$(KX_TEST_HOME)/x", true, "/u/x", ""},
      {"$(KX_TEST_HOME)$(KX_TEST_HOME)", true, "/u/u", ""},
      {"a $(KX_TEST_HOME b", true, "a $(KX_TEST_HOME b", ""},
      {"$(KX_$(KX_TEST_HOME)", true, "$(KX_/u", ""},
      {"$(KX_TEST_NESTED)", true, "$(KX_TEST_HOME)", ""},
      {"no reference", true, "no reference", ""},
      {"$(KX_TEST_HOME)/$(KX_TEST_UNSET)", false, "/u/$(KX_TEST_UNSET)", "KX_TEST_UNSET"},
      {longRef.c_str(), false, longRef.c_str(), cutName.c_str()},
  };
  // An unset variable gives false, keeps its reference text and writes its name into missing.
  for (const Case& c : cases) {
    kxString* s = makeString(c.start);
    char missing[128] = "";
    EXPECT_EQ(kxString_expandEnvStrings(s, missing), c.result) << c.start;
    EXPECT_EQ(textOf(s), c.expected) << c.start;
    EXPECT_STREQ(missing, c.missing) << c.start;
    kxOOP_release(s);
  }
  kxString* s = makeString("$(KX_TEST_UNSET)");
  // missing may be null; a null string gives false.
  EXPECT_FALSE(kxString_expandEnvStrings(s, nullptr));
  EXPECT_FALSE(kxString_expandEnvStrings(nullptr, nullptr));
  kxOOP_release(s);
}

namespace {

// The room inside the object counts the terminator, so a text of kLocal - 1 bytes is the longest
// held locally.
constexpr kxInt32 kLocal = kxStringLocalBytes;

// A text of n bytes, none of them zero.
std::string textOfSize(kxInt32 n) {
  std::string t;
  for (kxInt32 i = 0; i < n; ++i) t.push_back(static_cast<char>('a' + i % 26));
  return t;
}

// True when the text lies inside the string's own bytes (no block of its own).
bool holdsLocally(kxString* s) {
  // True only when the text address falls inside the object's own sizeof(kxString) bytes.
  auto* at = reinterpret_cast<const char*>(kxString_get(s));
  auto* self = reinterpret_cast<const char*>(s);
  return at >= self && at < self + sizeof(kxString);
}

// The text, the length and the byte count agree with the expected text, and the bytes are where
// their number puts them.
void expectHolds(kxString* s, const std::string& expected, const std::string& step) {
  EXPECT_EQ(textOf(s), expected) << step;
  EXPECT_EQ(kxString_length(s), static_cast<kxInt32>(expected.size())) << step;
  // A string with no bytes has no storage to check.
  if (s->count == 0) return;
  EXPECT_EQ(s->count, static_cast<kxInt32>(expected.size()) + 1) << step;
  // Storage must be local exactly when the bytes, terminator included, fit the local room.
  EXPECT_EQ(holdsLocally(s), s->count <= kLocal) << step;
}

// Writes the string's block and reads it back into each of the targets.
void readBackInto(kxString* s, std::initializer_list<kxString*> targets) {
  // Each target gets its own stream, and must match the source in both text and count after
  // reading.
  for (kxString* target : targets) {
    kxTestMemoryStream m;
    ASSERT_TRUE(kxStringClass_Instance()->vtable->write(s, m.stream));
    kxBaseStream_goToBegin(m.stream);
    ASSERT_TRUE(kxStringClass_Instance()->vtable->read(target, m.stream, 1));
    EXPECT_TRUE(kxBaseClass_isEqual(target, s));
    EXPECT_EQ(target->count, s->count);
  }
}

}  // namespace

// A name fits the string itself: the whole string is one small block.
TEST(String, TypicalNamesNeedNoBlockOfTheirOwn) {
  // "item 999.98" with its terminator is 12 bytes, within the local room of a 64-byte object.
  EXPECT_EQ(sizeof(kxString), 64u);
  EXPECT_GE(kLocal, static_cast<kxInt32>(sizeof "item 999.98"));
  kxString* s = makeString("item 999.98");
  EXPECT_TRUE(holdsLocally(s));
  kxOOP_release(s);
}

// Texts just under, exactly at and just over the local room, and far beyond: each is stored,
// copied, compared, written and read alike, and get stays put while the string does not change.
TEST(String, TextsAroundTheLocalRoom) {
  // For n = 0 the string is "" with count 1, still local; kLocal - 1 is the largest local text,
  // kLocal the smallest needing a block.
  for (kxInt32 n : {0, kLocal - 2, kLocal - 1, kLocal, kLocal + 1, 3 * kLocal}) {
    const std::string t = textOfSize(n);
    const std::string step = "length " + std::to_string(n);
    kxString* s = makeString(t.c_str());
    expectHolds(s, t, step);
    EXPECT_EQ(holdsLocally(s), n < kLocal) << step;
    const char* text = kxString_get(s);

    auto* copy = kxString_newop();
    ASSERT_EQ(kxBaseClass_clone(s, copy), copy) << step;
    expectHolds(copy, t, step + ", clone");
    EXPECT_NE(kxString_get(copy), text) << step;

    kxString* local = makeString("x");
    // Both a local target and one holding a block receive each size, so assign must handle all
    // four moves between local and block storage.
    kxString* heap = makeString(textOfSize(2 * kLocal).c_str());
    for (kxString* target : {local, heap}) {
      EXPECT_TRUE(kxBaseClass_assign(target, s)) << step;
      expectHolds(target, t, step + ", assigned");
      EXPECT_NE(kxString_get(target), text) << step;
    }
    readBackInto(s, {local, heap});
    expectHolds(local, t, step + ", read");

    kxString* pattern = makeString(t.substr(t.size() / 2).c_str());
    // The pattern is the second half of the text; for n = 0 it is "" and is found at 0.
    EXPECT_EQ(kxString_find(s, pattern, 0), n > 0 ? static_cast<kxInt32>(t.find(t.substr(t.size() / 2))) : 0) << step;
    EXPECT_TRUE(kxBaseClass_isEqual(s, copy)) << step;
    // Cloning, assigning, writing, finding and comparing must not move the source's text.
    EXPECT_EQ(kxString_get(s), text) << step << ": get moved for an unchanged string";

    kxString_set(s, "changed");
    expectHolds(copy, t, step + ", clone after the source changed");
    expectHolds(heap, t, step + ", assigned after the source changed");
    for (kxString* o : {s, copy, local, heap, pattern}) kxOOP_release(o);
  }
}

// Every operation that changes the number of bytes, across the edge of the local room both ways.
TEST(String, EditsAcrossTheLocalRoom) {
  // under has count kLocal and stays local; over has count kLocal + 1 and needs a block.
  const std::string under = textOfSize(kLocal - 1);  // fills the local room with its terminator
  const std::string over = textOfSize(kLocal);
  const std::string far = textOfSize(3 * kLocal);
  const std::string half = textOfSize(kLocal / 2);
  struct Case {
    std::string name;
    std::string start;
    std::function<void(kxString*)> edit;
    std::string expected;
  };
  // Taking the tail at 2 * kLocal + 1 of a 3 * kLocal text leaves kLocal - 1 bytes, which move
  // back into the local room while the source lies in the block being given up.
  const Case cases[] = {
      {"set longer", under, [&](kxString* s) { kxString_set(s, far.c_str()); }, far},
      {"set shorter", far, [&](kxString* s) { kxString_set(s, under.c_str()); }, under},
      {"set a tail of itself into the local room", far,
       [&](kxString* s) { kxString_set(s, kxString_get(s) + 2 * kLocal + 1); }, far.substr(2 * kLocal + 1)},
      {"set a tail of itself, still beyond", far, [](kxString* s) { kxString_set(s, kxString_get(s) + 1); },
       far.substr(1)},
      {"set null", far, [](kxString* s) { kxString_set(s, nullptr); }, ""},
      {"clear", far, [](kxString* s) { kxString_clear(s); }, ""},
      {"pad one over", under, [](kxString* s) { kxString_resize(s, kLocal, '.'); }, under + "."},
      {"cut one under", over, [](kxString* s) { kxString_resize(s, kLocal - 1, '.'); }, under},
      {"cut far down", far, [](kxString* s) { kxString_resize(s, 2, '.'); }, far.substr(0, 2)},
      {"removeAt back into the room", over, [](kxString* s) { kxString_removeAt(s, 0, 1); }, over.substr(1)},
      {"removeAt, still beyond", far, [](kxString* s) { kxString_removeAt(s, 1, 1); }, far.substr(0, 1) + far.substr(2)},
      {"removeAt all", far, [&](kxString* s) { kxString_removeAt(s, 0, 3 * kLocal); }, ""},
      {"append over", under, [](kxString* s) { kxString_insertChar(s, -1, '!'); }, under + "!"},
      {"insert at 0 over", under, [](kxString* s) { kxString_insertChar(s, 0, '!'); }, "!" + under},
      {"insert inside a long text", far, [](kxString* s) { kxString_insertChar(s, 5, '!'); },
       far.substr(0, 5) + "!" + far.substr(5)},
      {"cat over", under, [](kxString* s) { kxString_cat(s, kxString_newString("!")); }, under + "!"},
      {"cat itself within the room", "ab", [](kxString* s) { kxString_cat(s, s); }, "abab"},
      {"cat itself over", half, [](kxString* s) { kxString_cat(s, s); }, half + half},
      {"cat itself beyond", far, [](kxString* s) { kxString_cat(s, s); }, far + far},
      {"format over", "x", [&](kxString* s) { kxString_format(s, "%s!", under.c_str()); }, under + "!"},
      {"format its own long text", far, [](kxString* s) { kxString_format(s, "<%s>", kxString_get(s)); },
       "<" + far + ">"},
      {"replace growing over", under, [](kxString* s) { kxString_replace(s, "a", "AA"); },
       "AA" + under.substr(1)},
      {"replace shrinking back", over, [](kxString* s) { kxString_replace(s, "ab", "-"); }, "-" + over.substr(2)},
      {"removeString", far, [](kxString* s) { kxString_removeString(s, "a"); }, [&] {
         std::string t;
         for (char c : far)
           if (c != 'a') t.push_back(c);
         return t;
       }()},
      {"upper", far, [](kxString* s) { kxString_toUpper(s); }, [&] {
         std::string t = far;
         for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
         return t;
       }()},
      {"invert", far, [](kxString* s) { kxString_invert(s); }, std::string(far.rbegin(), far.rend())},
  };
  for (const Case& c : cases) {
    kxString* s = makeString(c.start.c_str());
    c.edit(s);
    // After each edit the string must still grow past the room and shrink back, showing it was
    // left consistent.
    expectHolds(s, c.expected, c.name);
    // The string goes on working from where it was left: it grows past the room and back.
    kxString_cat(s, kxString_newString(far.c_str()));
    expectHolds(s, c.expected + far, c.name + ", then grown");
    kxString_resize(s, 1, ' ');
    expectHolds(s, (c.expected + far).substr(0, 1), c.name + ", then cut");
    kxOOP_release(s);
  }
}

// A clone that holds its bytes in a block of its own, freed with it; an array of strings moves
// its elements by their bytes, local texts and heap blocks alike.
TEST(String, ArraysMoveLocalAndLongTexts) {
  kxStringArray* a = kxStringArray_ctor(nullptr, true);
  std::vector<std::string> expected;
  for (int i = 0; i < 200; ++i) {
    // Odd elements are longer than the local room, so the array holds both storage kinds mixed.
    std::string t = std::to_string(i) + (i % 2 ? textOfSize(kLocal + i % 7) : std::string());
    kxArray_pushBack(a, kxString_newString(t.c_str()));
    expected.push_back(t);
  }
  for (int i = 0; i < 20; ++i) {
    // Every third front insert is long, so elements shift across both kinds.
    std::string t = "front " + std::to_string(i) + (i % 3 ? "" : textOfSize(2 * kLocal));
    kxArray_insertAt(a, 0, kxString_newString(t.c_str()));
    expected.insert(expected.begin(), t);
  }
  kxArray_removeAt(a, 7);
  expected.erase(expected.begin() + 7);
  // The copy keeps all 219 elements; only the first 50 are checked, matching the trimmed original.
  kxStringArray* copy = static_cast<kxStringArray*>(kxOOP_copyObject(a));
  ASSERT_NE(copy, nullptr);
  kxArray_resize(a, 50);
  expected.resize(50);
  for (kxStringArray* array : {a, copy}) {
    for (size_t i = 0; i < expected.size(); ++i) {
      expectHolds(static_cast<kxString*>(kxArray_getAt(array, static_cast<kxInt32>(i))), expected[i],
                  "element " + std::to_string(i));
    }
  }
  kxOOP_release(a);
  kxOOP_release(copy);
}

// Temporaries and lookup keys hold long texts too, and give the block back when their slot is
// reused for a short one.
TEST(String, TemporariesAndKeysHoldLongTexts) {
  const std::string far = textOfSize(3 * kLocal);
  // The slot count below leaves this temporary as the one handed out again after 255 further
  // calls.
  kxString* t = kxString_newString(far.c_str());
  expectHolds(t, far, "temporary");
  {
    // The key holds a long text and compares equal to the temporary holding the same text.
    kxStringKey key(far.c_str());
    expectHolds(key.get(), far, "key");
    EXPECT_TRUE(kxBaseClass_isEqual(key.get(), t));
  }
  kxStringKey shortKey("k");
  expectHolds(shortKey.get(), "k", "key reused");
  for (int i = 1; i < 256; ++i) kxString_newString("x");
  // The slot comes back for a short text, and expectHolds then requires the string to be local
  // again.
  EXPECT_EQ(kxString_newString("short"), t);
  expectHolds(t, "short", "temporary reused");
  // Kept for the process: held where the leak checker sees it.
  static kxString* const kept = kxString_newKeptForever(far.c_str());
  expectHolds(kept, far, "kept forever");
}
