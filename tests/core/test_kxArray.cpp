/*
 * Exercises the generic array and its typed forms: growth and shrinking, reuse of the block's
 * spare room, edits that are refused and leave the array unchanged, out-of-range reads, the
 * two-gigabyte block limit, mismatched element descriptors, find and search, and clone, assign and
 * equality. A registry-tracked element class checks that arrays of address-bound objects copy,
 * move and destroy each element only through clone and destroy. Most tests build an array, act on
 * it and compare its elements with a std::vector.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <set>
#include <vector>

#include "kxStringArray.h"
#include "kxTypedArrays.h"

// An element class whose instances are registered under their own address, like a weak pointer
// in its target's observer set: the registry must always hold exactly the live objects.
std::set<const void*> kxTestPinnedLive;

// The class hook marks the record address-bound; create, clone and destroy keep kxTestPinnedLive
// in step with the live instances.
#define kxTestPinned_METHODS(X, C)                       \
  X(C, CLASS_HOOK, classInit)                            \
  X(C, OVERRIDE, create)                                 \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, C* destination) \
  X(C, OVERRIDE_AS, bool, assign, C* source)             \
  X(C, OVERRIDE, destroy)                                \
  X(C, OVERRIDE_AS, bool, isEqual, C* other)             \
  X(C, OVERRIDE_AS, bool, isMajor, C* other)
// Carries only an id, which equality, ordering and assign all work on.
struct kxTestPinned : kxBaseClass {
  KX_MEMBERS(kxTestPinned, kxBaseClass)
  kxInt32 id;
};
KX_CLASS(kxTestPinned)

KX_DEFINE_CLASS(kxTestPinned)
void kxTestPinned::classInit(kxClassRecord* record) { record->addressBound = 1; }
// Registers the object only after the base create succeeds, so a failed create leaves nothing in
// the registry.
bool kxTestPinned::create(kxTestPinned* self) {
  if (!kxSuper<kxTestPinned>()->create(self)) return false;
  self->id = 0;
  kxTestPinnedLive.insert(self);
  return true;
}
// The clone's new address is registered here; without it the later destroy of the copy would fail
// the registry check.
kxBaseClass* kxTestPinned::clone(kxTestPinned* self, kxTestPinned* destination) {
  if (!kxSuper<kxTestPinned>()->clone(self, destination)) return nullptr;
  kxTestPinnedLive.insert(destination);
  return destination;
}
// Copies only the id: the object keeps its address, so its registration is left as it is.
bool kxTestPinned::assign(kxTestPinned* self, kxTestPinned* source) {
  self->id = source->id;
  return true;
}
// An erase count other than 1 means the array moved or freed the object's bytes without going
// through clone or destroy.
void kxTestPinned::destroy(kxTestPinned* self) {
  EXPECT_EQ(kxTestPinnedLive.erase(self), 1u) << "destroyed at an address it was not registered under";
  kxSuper<kxTestPinned>()->destroy(self);
}
// isEqual and isMajor look only at id; the sort test below expects kxElement_compareObjects to
// order elements by id through them.
bool kxTestPinned::isEqual(kxTestPinned* self, kxTestPinned* other) { return self->id == other->id; }
bool kxTestPinned::isMajor(kxTestPinned* self, kxTestPinned* other) { return self->id > other->id; }

// Elements are kxTestPinned objects of their full size, held in the block itself rather than as
// pointers, and compared with kxElement_compareObjects.
KX_TYPED_ARRAY(kxTestPinnedArray)
KX_DEFINE_TYPED_ARRAY(kxTestPinnedArray, &kxCtorOf<kxTestPinned>, sizeof(kxTestPinned), false,
                      &kxElement_compareObjects)

namespace {

// pushBack takes the address of the loop copy, so the array must copy the value in; the caller
// releases the result.
kxIntArray* intArray(std::initializer_list<kxInt32> values) {
  kxIntArray* a = kxIntArray_ctor(nullptr, true);
  for (kxInt32 v : values) kxArray_pushBack(a, &v);
  return a;
}

// Reads every element through kxArray_getAt, so the check also goes through its bounds handling.
std::vector<kxInt32> ints(kxArray* a) {
  std::vector<kxInt32> out;
  for (kxInt32 i = 0; i < kxContainer_getSize(a); ++i) out.push_back(*static_cast<kxInt32*>(kxArray_getAt(a, i)));
  return out;
}

// Same as ints, but reads the id of each pinned object held in the block.
std::vector<kxInt32> pinnedIds(kxArray* a) {
  std::vector<kxInt32> out;
  for (kxInt32 i = 0; i < kxContainer_getSize(a); ++i)
    out.push_back(static_cast<kxTestPinned*>(kxArray_getAt(a, i))->id);
  return out;
}

// The registry must name exactly the elements of the arrays plus the loose objects.
void expectOnlyLive(std::initializer_list<kxArray*> arrays, std::initializer_list<const void*> loose) {
  // Starts from the loose objects and adds each element address. Any element that is not
  // registered, or any registered object that is no longer held, makes the sets differ.
  std::set<const void*> expected(loose);
  for (kxArray* a : arrays) {
    for (kxInt32 i = 0; i < a->count; ++i) expected.insert(kxArray_getAt(a, i));
  }
  EXPECT_EQ(kxTestPinnedLive, expected);
}

using IntOp = std::function<void(kxArray*)>;
// One edit case: the array is built from start, op runs on it, and the result must equal expected.
struct IntCase {
  const char* name;
  std::initializer_list<kxInt32> start;
  IntOp op;
  std::vector<kxInt32> expected;
};

}  // namespace

// A new array holds no block until its first push; after three pushes it counts exactly three
// elements.
TEST(Array, FreshArrayHasNoBlockAndGrowsExactly) {
  kxIntArray* a = kxIntArray_ctor(nullptr, true);
  EXPECT_EQ(kxArray_getData(a), nullptr);
  EXPECT_TRUE(kxArray_isEmpty(a));
  for (kxInt32 v : {1, 2, 3}) kxArray_pushBack(a, &v);
  EXPECT_EQ(kxContainer_getSize(a), 3);
  EXPECT_EQ(ints(a), (std::vector<kxInt32>{1, 2, 3}));
  kxOOP_release(a);
}

// Steps of one size after another: the first elements survive every step and the count is
// always exactly the size asked, whatever room the block keeps.
TEST(Array, GrowToKeepsTheFirstElementsAndCountsExactly) {
  // Sizes climb across the small and large growth steps, then shrink to 5 and to 0, then grow
  // again to 9. A zero in expected marks a slot not yet written, because every written value is i
  // + 1 and so never 0. For example, growing from 3 to 40 leaves slots 3 to 39 at zero, and they
  // are written as 4 to 40.
  kxIntArray* a = kxIntArray_ctor(nullptr, true);
  std::vector<kxInt32> expected;
  for (kxInt32 size : {1, 2, 3, 40, 41, 70000, 70001, 5, 0, 9}) {
    ASSERT_TRUE(kxArray_growTo(a, size));
    expected.resize(static_cast<size_t>(size), 0);
    auto* data = static_cast<kxInt32*>(kxArray_getData(a));
    for (kxInt32 i = 0; i < size; ++i) {
      if (expected[i] == 0) expected[i] = data[i] = i + 1;  // new elements are the caller's to write
    }
    EXPECT_EQ(kxContainer_getSize(a), size);
    EXPECT_EQ(ints(a), expected);
  }
  // A negative size is refused and the count stays at the last size, 9.
  EXPECT_FALSE(kxArray_growTo(a, -1));
  EXPECT_EQ(kxContainer_getSize(a), 9);
  kxOOP_release(a);
}

// Growths within the room the block has already stay in place; every other edit measures the
// room anew, so growing after a shrink, a push or a clone never reaches past the block.
TEST(Array, GrowToUsesTheBlocksRoomInPlace) {
  // The byte array shows exactly where each growth's new slots begin. Each slot i holds i * 7, cut
  // to a byte.
  kxByteArray* a = kxByteArray_ctor(nullptr, true);
  std::vector<kxByte> expected;
  auto growBy = [&](kxInt32 added) {
    const auto size = static_cast<kxInt32>(expected.size()) + added;
    ASSERT_TRUE(kxArray_growTo(a, size));
    for (kxInt32 i = size - added; i < size; ++i) {
      expected.push_back(static_cast<kxByte>(i * 7));
      static_cast<kxByte*>(kxArray_getData(a))[i] = expected.back();
    }
  };
  // The first growth allocates; room is the capacity the block was given, which is at least the
  // 100 asked for.
  growBy(100);
  void* block = kxArray_getData(a);
  const kxInt32 room = a->capacity;
  ASSERT_GE(room, 100);
  // Growing to exactly the capacity needs no new block, so the data pointer must not change.
  growBy(room - 100);
  EXPECT_EQ(kxArray_getData(a), block);
  growBy(300000);
  // After a shrink to 10 the next growth must not rely on the old capacity figure.
  ASSERT_TRUE(kxArray_resize(a, 10));
  expected.resize(10);
  growBy(5000);
  kxByte pushed = 1;
  kxArray_pushBack(a, &pushed);
  expected.push_back(pushed);
  growBy(70);
  // The clone gets its own block; growing a afterwards must not write into the copy.
  auto* copy = static_cast<kxByteArray*>(kxBaseClass_clone(a, kxByteArray_newop()));
  ASSERT_NE(copy, nullptr);
  // Only a grows here, so the copy must end up one element shorter but with the same leading
  // bytes.
  growBy(1);
  for (kxByteArray* array : {a, copy}) {
    auto* data = static_cast<kxByte*>(kxArray_getData(array));
    EXPECT_EQ(std::vector<kxByte>(data, data + kxContainer_getSize(array)),
              std::vector<kxByte>(expected.begin(), expected.begin() + kxContainer_getSize(array)));
  }
  EXPECT_EQ(kxContainer_getSize(a), static_cast<kxInt32>(expected.size()));
  EXPECT_EQ(kxContainer_getSize(copy), static_cast<kxInt32>(expected.size()) - 1);
  kxOOP_release(copy);
  kxOOP_release(a);
}

// Pushes within the room the heap gave the block stay in place; removals and inserts between them
// change the block, and the pushes after them still land in it.
TEST(Array, PushesUseTheBlocksRoomInPlace) {
  // The first push allocates the block; filling it up to its capacity must keep that same block.
  kxIntArray* a = kxIntArray_ctor(nullptr, true);
  std::vector<kxInt32> expected;
  auto push = [&](kxInt32 v) {
    kxArray_pushBack(a, &v);
    expected.push_back(v);
  };
  push(0);
  void* block = kxArray_getData(a);
  while (static_cast<kxInt32>(expected.size()) < a->capacity) push(static_cast<kxInt32>(expected.size()));
  EXPECT_EQ(kxArray_getData(a), block);
  // Every 4099th iteration, starting at i = 0, removes one element and inserts another, so the
  // count still rises by one per iteration while the block is rebuilt around the pushes.
  for (kxInt32 i = 0; i < 200000; ++i) {
    push(i * 3);
    if (i % 4099 == 0) {
      kxArray_removeAt(a, i / 2);
      expected.erase(expected.begin() + i / 2);
      kxArray_insertAt(a, 1, &i);
      expected.insert(expected.begin() + 1, i);
    }
  }
  EXPECT_EQ(ints(a), expected);
  kxOOP_release(a);
}

TEST(Array, GrowToBuildsTheNewObjectsOfAnObjectArray) {
  kxStringArray* a = kxStringArray_ctor(nullptr, true);
  ASSERT_TRUE(kxArray_growTo(a, 3));
  EXPECT_EQ(kxContainer_getSize(a), 3);
  for (kxInt32 i = 0; i < 3; ++i) EXPECT_STREQ(kxString_get(static_cast<kxString*>(kxArray_getAt(a, i))), "");
  kxOOP_release(a);
}

TEST(Array, EditsAndRefusals) {
  kxInt32 v = 9;
  // Captured by reference, v = 9 is the value each insert and set writes.
  const IntCase cases[] = {
      {"insert past the end appends", {1, 2, 3}, [&](kxArray* a) { kxArray_insertAt(a, 5, &v); }, {1, 2, 3, 9}},
      {"insert in the middle", {1, 2, 3}, [&](kxArray* a) { kxArray_insertAt(a, 1, &v); }, {1, 9, 2, 3}},
      {"insert at 0 without a block", {}, [&](kxArray* a) { kxArray_insertAt(a, 0, &v); }, {9}},
      {"insert at a negative index is refused", {1, 2}, [&](kxArray* a) { kxArray_insertAt(a, -1, &v); }, {1, 2}},
      {"null value is refused", {1}, [](kxArray* a) { kxArray_pushBack(a, nullptr); }, {1}},
      {"remove the only element", {4}, [](kxArray* a) { kxArray_removeAt(a, 0); }, {}},
      {"remove in the middle", {1, 2, 3}, [](kxArray* a) { kxArray_removeAt(a, 1); }, {1, 3}},
      {"remove without a block", {}, [](kxArray* a) { kxArray_removeAt(a, 0); }, {}},
      {"remove at count", {1, 2}, [](kxArray* a) { kxArray_removeAt(a, 2); }, {1, 2}},
      {"remove at -1", {1, 2}, [](kxArray* a) { kxArray_removeAt(a, -1); }, {1, 2}},
      {"set at count", {1, 2}, [&](kxArray* a) { kxArray_setAt(a, &v, 2); }, {1, 2}},
      {"set at -1", {1, 2}, [&](kxArray* a) { kxArray_setAt(a, &v, -1); }, {1, 2}},
      {"set in range", {1, 2}, [&](kxArray* a) { kxArray_setAt(a, &v, 1); }, {1, 9}},
      {"set all", {1, 2, 3, 4}, [&](kxArray* a) { kxArray_setAll(a, &v); }, {9, 9, 9, 9}},
      {"setSize to the same count keeps", {1, 2, 3}, [](kxArray* a) { kxArray_setSize(a, 3); }, {1, 2, 3}},
      {"setSize to another count zeroes", {1, 2}, [](kxArray* a) { kxArray_setSize(a, 3); }, {0, 0, 0}},
      {"setSize 0 empties", {1, 2}, [](kxArray* a) { kxArray_setSize(a, 0); }, {}},
      {"setSize negative is refused", {1, 2}, [](kxArray* a) { EXPECT_FALSE(kxArray_setSize(a, -1)); }, {1, 2}},
      {"resize longer pads with zeros", {1, 2, 3}, [](kxArray* a) { kxArray_resize(a, 5); }, {1, 2, 3, 0, 0}},
      {"resize shorter keeps the first", {1, 2, 3}, [](kxArray* a) { kxArray_resize(a, 2); }, {1, 2}},
      {"resize 0 empties", {1, 2, 3}, [](kxArray* a) { kxArray_resize(a, 0); }, {}},
      {"resize negative is refused", {1, 2}, [](kxArray* a) { EXPECT_FALSE(kxArray_resize(a, -3)); }, {1, 2}},
      {"invert", {1, 2, 3}, [](kxArray* a) { kxSequenceContainer_invert(a); }, {3, 2, 1}},
      {"invert empty", {}, [](kxArray* a) { kxSequenceContainer_invert(a); }, {}},
      {"sort", {5, -1, 3, 3}, [](kxArray* a) { kxSequenceContainer_sort(a, kxIntArray_compare_func); }, {-1, 3, 3, 5}},
      {"sort without a function does nothing",
       {2, 1},
       [](kxArray* a) { kxSequenceContainer_sort(a, nullptr); },
       {2, 1}},
      {"push back an element of the array itself",
       {1, 2, 3},
       [](kxArray* a) {
         // The pushed value points into the array's own block. The 200 pushes force the block to
         // move, so the value must be read before the old block is freed, or copies of freed bytes
         // would appear.
         for (int i = 0; i < 200; ++i) kxArray_pushBack(a, kxArray_getAt(a, 0));
         // Cutting back to 4 keeps the original three plus one copy of the first element, which
         // makes the expected list short.
         kxArray_resize(a, 4);
       },
       {1, 2, 3, 1}},
      {"insert an element of the array before itself",
       {1, 2, 3},
       [](kxArray* a) { kxArray_insertAt(a, 0, kxArray_getAt(a, 2)); },
       {3, 1, 2, 3}},
  };
  // Along with the values, each case checks that an empty result has also let go of its block, and
  // that a non-empty one still has one.
  for (const IntCase& c : cases) {
    kxIntArray* a = intArray(c.start);
    c.op(a);
    EXPECT_EQ(ints(a), c.expected) << c.name;
    EXPECT_EQ(kxArray_isEmpty(a), c.expected.empty()) << c.name;
    EXPECT_EQ(kxArray_getData(a) == nullptr, c.expected.empty()) << c.name;
    kxOOP_release(a);
  }
}

// Reads at -1, at the count and at INT_MIN all return null rather than an address outside the
// block. With one element, front and back are both the block's start.
TEST(Array, OutOfRangeReadsAreNull) {
  kxIntArray* a = intArray({4});
  EXPECT_EQ(kxArray_getAt(a, -1), nullptr);
  EXPECT_EQ(kxArray_getAt(a, 1), nullptr);
  EXPECT_EQ(kxArray_getAt(a, INT_MIN), nullptr);
  EXPECT_EQ(kxArray_getFront(a), kxArray_getData(a));
  EXPECT_EQ(kxArray_getBack(a), kxArray_getData(a));
  kxArray_empty(a);
  EXPECT_EQ(kxArray_getFront(a), nullptr);
  EXPECT_EQ(kxArray_getBack(a), nullptr);
  EXPECT_EQ(kxArray_getAt(a, 0), nullptr);
  kxOOP_release(a);
}

// Each element is 8 bytes, so 1 << 28 elements come to 2^31 bytes, which is refused.
TEST(Array, BlocksStayBelowTwoGigabytes) {
  kxInt64Array* a = kxInt64Array_ctor(nullptr, true);
  EXPECT_FALSE(kxArray_setSize(a, 1 << 28));  // exactly 2^31 bytes
  EXPECT_FALSE(kxArray_resize(a, INT_MAX));
  EXPECT_EQ(kxContainer_getSize(a), 0);

  // An array whose next element would cross the limit refuses to grow and keeps its block.
  kxInt64 v = 1;
  kxArray_pushBack(a, &v);
  void* block = kxArray_getData(a);
  // Only the count is forged; the block still holds one element. A push or insert must reject the
  // size before touching memory.
  a->count = (1 << 28) - 1;
  kxArray_pushBack(a, &v);
  kxArray_insertAt(a, 0, &v);
  EXPECT_EQ(a->count, (1 << 28) - 1);
  EXPECT_EQ(kxArray_getData(a), block);
  // Restoring the real count means the release works only on the one element that exists.
  a->count = 1;
  kxOOP_release(a);
}

TEST(Array, InconsistentDescriptorsHoldNothing) {
  struct Case {
    kxInt32 size;
    bool storePointer;
    kxCtorFn constructor;
  };
  // Each case pairs a size, a pointer flag and a constructor that do not fit together; the array
  // must then refuse both pushBack and setSize.
  for (Case c : {Case{-4, false, nullptr}, Case{4, true, nullptr}, Case{8, true, &kxCtorOf<kxString>},
                 Case{4, false, &kxCtorOf<kxString>}}) {
    kxArray* a = kxArray_ctor(nullptr, true);
    kxArray_describe(a, c.constructor, c.size, c.storePointer, nullptr);
    kxString* v = kxString_newString("7");  // an object, a pointer and 8 bytes at once
    kxArray_pushBack(a, v);
    EXPECT_FALSE(kxArray_setSize(a, 2));
    EXPECT_EQ(kxContainer_getSize(a), 0) << c.size;
    kxOOP_release(a);
  }
}

TEST(Array, FindNeedsAStoredCompareFunction) {
  // A plain array described with no compare function cannot look up values, even one it holds.
  kxArray* plain = kxArray_ctor(nullptr, true);
  kxArray_describe(plain, nullptr, 4, false, nullptr);
  kxInt32 v = 7;
  kxArray_pushBack(plain, &v);
  EXPECT_EQ(kxArray_find(plain, &v), nullptr);
  EXPECT_EQ(kxArray_findIndex(plain, &v), -1);
  kxOOP_release(plain);

  kxIntArray* a = intArray({7, 9, 7});
  kxInt32 absent = 8;
  // With duplicates 7, 9, 7, find returns the first match, index 0.
  EXPECT_EQ(kxArray_findIndex(a, &v), 0);
  EXPECT_EQ(kxArray_find(a, &v), kxArray_getAt(a, 0));
  EXPECT_EQ(kxArray_find(a, &absent), nullptr);
  EXPECT_EQ(kxArray_findIndex(a, &absent), -1);
  kxOOP_release(a);
}

TEST(Array, PushBackUniqueRefusesOnlyAnEqualElement) {
  kxIntArray* a = intArray({1, 5});
  kxInt32 three = 3;
  kxInt32 five = 5;
  EXPECT_TRUE(kxArray_pushBackUnique(a, &three, kxIntArray_compare_func));
  EXPECT_FALSE(kxArray_pushBackUnique(a, &five, kxIntArray_compare_func));
  // Without a compare function uniqueness cannot be checked, so the push is refused.
  EXPECT_FALSE(kxArray_pushBackUnique(a, &three, nullptr));
  EXPECT_EQ(ints(a), (std::vector<kxInt32>{1, 5, 3}));
  kxOOP_release(a);
}

TEST(Array, SearchFindsByHalving) {
  kxIntArray* a = intArray({8, 1, 5, 3});
  // Sorting gives 1, 3, 5, 8, so 5 is at index 2. A missing value, or a missing compare function,
  // returns null.
  kxSequenceContainer_sort(a, kxIntArray_compare_func);
  kxInt32 five = 5;
  kxInt32 four = 4;
  EXPECT_EQ(kxArray_search(a, &five, kxIntArray_compare_func), kxArray_getAt(a, 2));
  EXPECT_EQ(kxArray_search(a, &four, kxIntArray_compare_func), nullptr);
  EXPECT_EQ(kxArray_search(a, &five, nullptr), nullptr);
  kxOOP_release(a);
}

TEST(Array, CloneAssignAndEquality) {
  kxIntArray* a = intArray({1, 2, 3});
  auto* copy = kxIntArray_newop();
  // The clone must own a separate block, yet compare equal element by element.
  ASSERT_EQ(kxBaseClass_clone(a, copy), copy);
  EXPECT_NE(kxArray_getData(copy), kxArray_getData(a));
  EXPECT_TRUE(kxBaseClass_isEqual(a, copy));

  kxIntArray* other = intArray({9});
  EXPECT_FALSE(kxBaseClass_isEqual(a, other));
  EXPECT_TRUE(kxBaseClass_assign(other, a));
  EXPECT_EQ(ints(other), (std::vector<kxInt32>{1, 2, 3}));

  kxInt64Array* wide = kxInt64Array_ctor(nullptr, true);
  // An array of 8-byte elements neither takes the contents of a 4-byte one nor equals it.
  EXPECT_FALSE(kxBaseClass_assign(wide, a));  // another element layout
  EXPECT_FALSE(kxBaseClass_isEqual(wide, a));

  kxIntArray* empty1 = kxIntArray_ctor(nullptr, true);
  kxIntArray* empty2 = kxIntArray_ctor(nullptr, true);
  // Two arrays with no block still compare equal.
  EXPECT_TRUE(kxBaseClass_isEqual(empty1, empty2));
  for (kxBaseClass* o : std::initializer_list<kxBaseClass*>{a, copy, other, wide, empty1, empty2}) kxOOP_release(o);
}

TEST(Array, StringArraysCompareElementByElement) {
  auto make = [](std::initializer_list<const char*> texts) {
    kxStringArray* a = kxStringArray_ctor(nullptr, true);
    for (const char* t : texts) kxArray_pushBack(a, kxString_newString(t));
    return a;
  };
  kxStringArray* ab = make({"a", "b"});
  kxStringArray* ab2 = make({"a", "b"});
  kxStringArray* ba = make({"b", "a"});
  kxStringArray* a = make({"a"});
  EXPECT_TRUE(kxBaseClass_isEqual(ab, ab2));
  EXPECT_FALSE(kxBaseClass_isEqual(ab, ba));
  EXPECT_FALSE(kxBaseClass_isEqual(ab, a));

  kxArray_resize(a, 3);  // built fresh: strings without bytes
  EXPECT_EQ(kxString_length(static_cast<kxString*>(kxArray_getAt(a, 2))), 0);
  // Assign replaces all three elements of a with the two of ba, so the sizes must match afterwards
  // too.
  EXPECT_TRUE(kxBaseClass_assign(a, ba));
  EXPECT_TRUE(kxBaseClass_isEqual(a, ba));
  // Sorting by string compare turns b, a into a, b; inverting turns it back.
  kxSequenceContainer_sort(a, kxStringArray_compare_func);
  EXPECT_TRUE(kxBaseClass_isEqual(a, ab));
  kxSequenceContainer_invert(a);
  EXPECT_TRUE(kxBaseClass_isEqual(a, ba));
  for (kxStringArray* s : {ab, ab2, ba, a}) kxOOP_release(s);
}

TEST(Array, ObjectsOfAnotherSizeAreRefused) {
  kxStringArray* a = kxStringArray_ctor(nullptr, true);
  kxIntArray* notAString = kxIntArray_ctor(nullptr, true);
  // The int array is not the size of a string element, so the push is refused and the caller keeps
  // ownership.
  kxArray_pushBack(a, notAString);
  EXPECT_EQ(kxContainer_getSize(a), 0);
  kxOOP_release(notAString);
  kxOOP_release(a);
}

// given stays loose for the whole test; each push or insert copies it into the array through
// clone, so the registry holds given plus one entry per element.
TEST(Array, AddressBoundElementsAreRelocatedByCloneAndDestroy) {
  kxTestPinnedArray* a = kxTestPinnedArray_ctor(nullptr, true);
  kxTestPinned* given = kxTestPinned_ctor(nullptr, true);
  // classInit set addressBound on the record, which the array reads to choose clone and destroy
  // over raw byte moves.
  ASSERT_TRUE(kxOOP_isAddressBound(given->classRecord));

  for (kxInt32 id = 0; id < 40; ++id) {
    given->id = id;
    kxArray_pushBack(a, given);
    expectOnlyLive({a}, {given});
  }
  given->id = 100;
  kxArray_insertAt(a, 0, given);
  expectOnlyLive({a}, {given});
  // After given (id 100) went in at 0, ids 0 to 39 sit at indices 1 to 40, so index 5 holds id 4.
  // The value lies inside the block that the insert shifts.
  kxArray_insertAt(a, 0, kxArray_getAt(a, 5));  // an element of the array itself
  expectOnlyLive({a}, {given});
  EXPECT_EQ(pinnedIds(a)[0], 4);
  kxArray_removeAt(a, 3);
  expectOnlyLive({a}, {given});

  // The sort must swap objects so that the registry still names every address afterwards; the
  // largest id, 100, ends last.
  kxSequenceContainer_sort(a, kxElement_compareObjects);
  expectOnlyLive({a}, {given});
  std::vector<kxInt32> ids = pinnedIds(a);
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  EXPECT_EQ(ids.back(), 100);

  kxSequenceContainer_invert(a);
  expectOnlyLive({a}, {given});
  EXPECT_EQ(pinnedIds(a).front(), 100);

  kxArray_setAt(a, given, 1);
  // Growing to 50 builds new objects with id 0; shrinking to 10 destroys the surplus through
  // destroy.
  kxArray_resize(a, 50);
  kxArray_resize(a, 10);
  expectOnlyLive({a}, {given});

  auto* copy = kxTestPinnedArray_newop();
  // Cloning the array clones each element into the copy's block, registering every new address.
  kxBaseClass_clone(a, copy);
  expectOnlyLive({a, copy}, {given});
  // The copy starts at 3 elements and is assigned a's 10, so assign must build or drop elements as
  // needed.
  kxArray_setSize(copy, 3);
  EXPECT_TRUE(kxBaseClass_assign(copy, a));
  EXPECT_TRUE(kxBaseClass_isEqual(copy, a));
  expectOnlyLive({a, copy}, {given});

  while (kxContainer_getSize(a) > 0) kxArray_removeAt(a, 0);
  EXPECT_EQ(kxArray_getData(a), nullptr);
  kxOOP_release(copy);
  kxOOP_release(a);
  kxOOP_release(given);
  // After all releases, every registered object has been destroyed exactly once.
  EXPECT_TRUE(kxTestPinnedLive.empty());
}
