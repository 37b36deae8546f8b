/*
 * Tests an object that pairs a shared array of strings with a current index: which indexes yield a
 * current string, when two sequences are equal, what assignment shares, and how the object writes,
 * reads and fails on short input. The helpers build a sequence over a new array, capture the bytes
 * of a class-level write or a whole-object write, and read the current string into a string preset
 * to "untouched", so a failed lookup shows its output left alone. Every test releases each object
 * it creates, and an array lives as long as some sequence holds it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "kxStringSequence.h"
#include "kxTestMemoryStream.h"

namespace {

kxStringArray* arrayOfStringSequence(std::initializer_list<const char*> texts) {
  kxStringArray* array = kxStringArray_ctor(nullptr, true);
  // Each text becomes a new string, pushed in the order given, so index 0 names the first text.
  for (const char* text : texts) kxArray_pushBack(array, kxString_newString(text));
  return array;
}

// A sequence holding a new array of the texts (the sequence keeps the array alive).
kxStringSequence* sequenceOf(std::initializer_list<const char*> texts, kxInt32 index) {
  kxStringSequence* sequence = kxStringSequence_ctor(nullptr, true);
  kxStringSequence_setStringArray(sequence, arrayOfStringSequence(texts));
  // The index is stored as given, even past the end: AssignSharesTheArrayNotTheIndex sets 1 on a
  // one-string array and reads "two" once the array grows.
  kxStringSequence_setCurrentIndex(sequence, index);
  return sequence;
}

// The class's own block: what its write puts into an object record.
kxTestBytes blockOfStringSequence(kxStringSequence* sequence) {
  kxTestMemoryStream memory;
  // Writes only the class's own block, unlike kxBaseClass_writeObject below, which writes the
  // whole object record.
  EXPECT_TRUE(kxBaseClass_write(sequence, memory.stream));
  return memory.data();
}

kxTestBytes objectBytesStringSequence(kxBaseClass* object) {
  kxTestMemoryStream memory;
  EXPECT_TRUE(kxBaseClass_writeObject(object, memory.stream));
  return memory.data();
}

kxTestBytes catStringSequence(const kxTestBytes& a, const kxTestBytes& b) {
  kxTestBytes out = a;
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

std::string current(kxStringSequence* sequence) {
  // The preset text lets a test tell a lookup that found nothing (text unchanged) from one that
  // wrote a result.
  kxString* out = kxString_newString("untouched");
  kxStringSequence_getCurrentString(sequence, out);
  return kxString_get(out);
}

}  // namespace

TEST(StringSequence, ANewSequenceChoosesNothing) {
  kxStringSequence* sequence = kxStringSequence_ctor(nullptr, true);
  // A new sequence has index -1 and no array, so it has no current string even when the output is
  // null.
  EXPECT_EQ(kxStringSequence_getCurrentIndex(sequence), -1);
  EXPECT_EQ(kxStringSequence_getStringArray(sequence), nullptr);
  EXPECT_FALSE(kxStringSequence_getCurrentString(sequence, nullptr));

  kxStringArray* empty = kxStringArray_ctor(nullptr, true);
  // Even with no array, the block is the index -1 as four 0xFF bytes followed by the record an
  // empty string array writes, so a missing array is written as an empty one.
  EXPECT_EQ(blockOfStringSequence(sequence), catStringSequence({0xFF, 0xFF, 0xFF, 0xFF}, objectBytesStringSequence(empty)));
  kxOOP_release(empty);
  kxOOP_release(sequence);
}

// Any index that names no string of the held array reads as "nothing chosen".
TEST(StringSequence, CurrentStringOnlyForAnIndexInsideTheArray) {
  struct Case {
    std::initializer_list<const char*> texts;
    kxInt32 index;
    bool found;
    std::string text;
  };
  // Only 0 and 1 name strings of a two-string array; -1, -2, 2 (the size), INT_MAX and INT_MIN all
  // report false, and an empty array has no valid index, not even 0.
  const Case cases[] = {
      {{"a", "b"}, 1, true, "b"},
      {{"a", "b"}, 0, true, "a"},
      {{"a", "b"}, -1, false, "untouched"},
      {{"a", "b"}, 2, false, "untouched"},
      {{"a", "b"}, -2, false, "untouched"},
      {{"a", "b"}, INT_MAX, false, "untouched"},
      {{"a", "b"}, INT_MIN, false, "untouched"},
      {{}, 0, false, "untouched"},
  };
  for (const Case& c : cases) {
    kxStringSequence* sequence = sequenceOf(c.texts, c.index);
    // A null output is accepted when only the found flag is wanted.
    EXPECT_EQ(kxStringSequence_getCurrentString(sequence, nullptr), c.found) << c.index;
    EXPECT_EQ(current(sequence), c.text) << c.index;
    kxOOP_release(sequence);
  }

  // Index 0 without any array also finds nothing.
  kxStringSequence* without = kxStringSequence_ctor(nullptr, true);
  kxStringSequence_setCurrentIndex(without, 0);
  EXPECT_FALSE(kxStringSequence_getCurrentString(without, nullptr));
  kxOOP_release(without);
}

TEST(StringSequence, EqualMeansTheSameArrayAndIndex) {
  kxStringSequence* a = sequenceOf({"x", "y"}, 1);
  kxStringSequence* b = sequenceOf({"x", "y"}, 1);
  // Equal texts at the same index are still unequal, because each sequence holds its own array:
  // equality compares the array's identity, not its contents.
  EXPECT_FALSE(kxBaseClass_isEqual(a, b));

  // The clone shares a's array pointer and index, so it is equal to a until its index changes.
  auto* copy = static_cast<kxStringSequence*>(kxBaseClass_clone(a, kxStringSequence_newop()));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(kxStringSequence_getStringArray(copy), kxStringSequence_getStringArray(a));
  EXPECT_TRUE(kxBaseClass_isEqual(a, copy));
  kxStringSequence_setCurrentIndex(copy, 0);
  EXPECT_FALSE(kxBaseClass_isEqual(a, copy));

  kxStringSequence* none = kxStringSequence_ctor(nullptr, true);
  kxStringSequence* alsoNone = kxStringSequence_ctor(nullptr, true);
  // Two sequences with no array and index -1 compare equal.
  EXPECT_TRUE(kxBaseClass_isEqual(none, alsoNone));
  for (kxStringSequence* s : {a, b, copy, none, alsoNone}) kxOOP_release(s);
}

TEST(StringSequence, AssignSharesTheArrayNotTheIndex) {
  kxStringSequence* source = sequenceOf({"one"}, 0);
  kxStringSequence* target = sequenceOf({"other"}, -1);
  // Assignment makes the target hold the source's own array and copies the index 0; after that the
  // two indexes change independently.
  ASSERT_TRUE(kxBaseClass_assign(target, source));
  EXPECT_EQ(kxStringSequence_getStringArray(target), kxStringSequence_getStringArray(source));
  EXPECT_EQ(current(target), "one");

  kxStringSequence_setCurrentIndex(target, 1);
  EXPECT_EQ(kxStringSequence_getCurrentIndex(source), 0);
  // Pushing onto the source's array is seen through the target, since both hold the same array:
  // the target's index 1 now names "two".
  kxArray_pushBack(kxStringSequence_getStringArray(source), kxString_newString("two"));
  EXPECT_EQ(current(target), "two");

  // The array lives while a sequence holds it.
  kxOOP_release(source);
  EXPECT_EQ(current(target), "two");
  kxOOP_release(target);
}

TEST(StringSequence, RoundTripAndReadingRefillsTheSharedArray) {
  kxStringSequence* written = sequenceOf({"red", "green"}, 1);
  kxTestMemoryStream memory;
  ASSERT_TRUE(kxBaseClass_writeObject(written, memory.stream));

  // The reader holds {"old"}, and the sharer is assigned to share that array, so the read must
  // refill it in place rather than swap in a new one.
  kxStringSequence* reader = sequenceOf({"old"}, 0);
  kxStringSequence* sharer = kxStringSequence_ctor(nullptr, true);
  kxBaseClass_assign(sharer, reader);
  kxStringArray* shared = kxStringSequence_getStringArray(reader);

  kxBaseStream_goToBegin(memory.stream);
  ASSERT_TRUE(kxBaseClass_readObject(reader, memory.stream));
  // Same array pointer as before the read, now holding the written texts.
  EXPECT_EQ(kxStringSequence_getStringArray(reader), shared);
  EXPECT_EQ(kxStringSequence_getCurrentIndex(reader), 1);
  EXPECT_EQ(current(reader), "green");
  kxStringSequence_setCurrentIndex(sharer, 0);
  // The sharer sees "red" at index 0, proving the shared array itself was refilled.
  EXPECT_EQ(current(sharer), "red");

  // A sequence with no array gets one from the read and finds the written index 1, "green".
  kxStringSequence* fresh = kxStringSequence_ctor(nullptr, true);
  kxBaseStream_goToBegin(memory.stream);
  ASSERT_TRUE(kxBaseClass_readObject(fresh, memory.stream));
  EXPECT_EQ(current(fresh), "green");
  for (kxStringSequence* s : {written, reader, sharer, fresh}) kxOOP_release(s);
}

TEST(StringSequence, ShortBlocksFail) {
  kxStringSequence* sequence = sequenceOf({"keep"}, 0);
  // Three bytes cannot hold the four-byte index, so the read fails and the index stays 0.
  kxTestMemoryStream noIndex(kxTestBytes{0, 0, 1});
  EXPECT_FALSE(kxBaseClass_read(sequence, noIndex.stream, 1));
  EXPECT_EQ(kxStringSequence_getCurrentIndex(sequence), 0);

  kxTestMemoryStream noArray(kxTestBytes{0, 0, 0, 5, 0, 0});
  // The index bytes are complete but the array record is cut short: the read fails and the array
  // keeps its one string.
  EXPECT_FALSE(kxBaseClass_read(sequence, noArray.stream, 1));
  EXPECT_EQ(kxContainer_getSize(kxStringSequence_getStringArray(sequence)), 1);
  // The index read before the failure is kept: it is no longer 0, so the one-string array yields
  // no current string.
  EXPECT_FALSE(kxStringSequence_getCurrentString(sequence, nullptr));
  kxOOP_release(sequence);
}
