/*
 * Tests kxMap and its typed subclasses against what their callers rely on. The helpers make maps,
 * push integer pairs, list the entries through a kxMapIterator, and build the expected
 * object-stream bytes from a class chain, version words, a uid and per-class blocks. The tests
 * cover the descriptors each typed map fixes, the push/find/pop rules, who owns copied, shared and
 * pointer keys and values, cloning, the compare functions, and writing and reading streams,
 * including truncated and malformed blocks. kxTestCount.destroyed is compared at fixed points to
 * prove which objects a map destroys.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "kxAvlTreeCheck.h"
#include "kxMapIterator.h"
#include "kxReference.h"
#include "kxString.h"
#include "kxTestClasses.h"
#include "kxTestMaps.h"
#include "kxTestMemoryStream.h"
#include "kxTypedMaps.h"

using kxTestMaps::intAt;
using kxTestMaps::IntPairs;
using kxTestMaps::text;
using kxTestMaps::textOf;

namespace {

// The (key, value) pairs a kxMapIterator yields, each read by the two functions given.
template <class K, class V>
std::vector<std::pair<K, V>> entries(kxMap* map, K (*key)(void*), V (*value)(void*), bool ascending = true) {
  // Passes kxMapIterator as the walker type to the shared helper; with ascending false the pairs
  // come out in reverse key order, as KeysIterateInTheirOrder expects.
  return kxTestMaps::entries<kxMapIterator>(map, key, value, ascending);
}

// Reads the kxUid stored at the handle, for maps whose keys are uids.
kxUid uidAt(void* handle) { return *static_cast<kxUid*>(handle); }
// Returns the handle unchanged, for pointer values that kxUidPtrMap stores as the pointer itself
// rather than as a copy reached through it.
void* itself(void* handle) { return handle; }

// Reads both key and value as 32-bit integers, the layout every kxIntIntMap entry uses.
IntPairs intEntries(kxMap* map, bool ascending = true) { return entries(map, intAt, intAt, ascending); }

void pushInts(kxMap* map, const IntPairs& pairs) {
  // The structured binding copies each pair into locals so their addresses can be handed to push,
  // which copies plain values. ASSERT_NE returns only from this helper, so a refused push is
  // reported with its key while the test goes on.
  for (auto [key, value] : pairs) ASSERT_NE(kxMap_push(map, &key, &value), nullptr) << key;
}

// The two comparisons yield -1, 0 or 1 with no overflow; a subtraction could overflow, for example
// left = INT32_MIN and right = 1.
int compareSides(const void* a, const void* b) {
  kxInt32 left = static_cast<const kxTestShape*>(a)->side;
  kxInt32 right = static_cast<const kxTestShape*>(b)->side;
  return (left > right) - (left < right);
}

// Returns a new test shape with the given side; the caller must release it.
kxTestShape* shape(kxInt32 side) {
  kxTestShape* s = kxTestShape_ctor(nullptr, true);
  s->side = side;
  return s;
}

// A map from kxTestShape objects (ordered by side) to 32-bit integers.
kxMap* shapeMap() {
  // Keys are kxTestShape objects ordered by compareSides, values are plain 4-byte copies, and no
  // value compare function is set.
  kxMap* map = kxMap_ctor(nullptr, true);
  kxMap_describe(map, kxMap_objects<kxTestShape>(), kxMap_plain(4), &compareSides, nullptr);
  return map;
}

// Joins the byte vectors in order, e.g. {1,2} and {3} give {1,2,3}.
kxTestBytes cat(std::initializer_list<kxTestBytes> parts) {
  kxTestBytes out;
  for (const kxTestBytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

kxTestBytes nameEntry(const std::string& name) {
  // The length word counts one byte more than the name's characters, and only its low byte is set,
  // so names must stay under 255 characters; "kxMap" gives {0,0,0,6} followed by the bytes of
  // kxTestBytesOf("kxMap").
  return cat({{0, 0, 0, static_cast<kxUInt8>(name.size() + 1)}, kxTestBytesOf(name)});
}

// The object stream header of a class chain given object class first: name, chain, block sizes.
kxTestBytes header(const std::vector<std::string>& chain, const std::vector<kxUInt8>& rootFirstSizes) {
  // The object's class name comes first, then a count word holding the chain length (6 for a typed
  // map, giving {0,0,0,6}), then every chain name. After that come one size word per class, root
  // first.
  kxTestBytes out = cat({nameEntry(chain.front()), {0, 0, 0, static_cast<kxUInt8>(chain.size())}});
  for (const std::string& name : chain) out = cat({out, nameEntry(name)});
  for (kxUInt8 size : rootFirstSizes) out = cat({out, {0, 0, 0, size}});
  return out;
}

// Every class block in the stream opens with this version word, matching the version 1 that each
// typed map's class record carries.
const kxTestBytes version1{0, 0, 0, 1};

// The object stream of a direct subclass of kxMap: its header, the root block with the uid, the
// three empty container blocks, the map's block and the typed map's empty block.
kxTestBytes typedMapStream(const std::string& name, kxUInt8 uid, const kxTestBytes& block) {
  // Sizes run root first: 4 for kxBaseClass's uid word, 0 for the three container classes, the map
  // block's length, and 0 for the typed map. The blocks follow in the same order, so the block
  // must stay under 256 bytes to fit the one set byte.
  const std::vector<std::string> chain{name,          "kxMap",      "kxAssociativeContainer", "kxSetContainer",
                                       "kxContainer", "kxBaseClass"};
  return cat({header(chain, {4, 0, 0, 0, static_cast<kxUInt8>(block.size()), 0}),
              version1,
              {0, 0, 0, uid},
              version1,
              version1,
              version1,
              version1,
              block,
              version1});
}

// EXPECT_TRUE records a failed write but still returns whatever bytes were written, so the
// caller's own comparison also runs.
kxTestBytes written(kxBaseClass* object) {
  kxTestMemoryStream m;
  EXPECT_TRUE(kxBaseClass_writeObject(object, m.stream));
  return m.data();
}

// Reads bytes into the object; true when readObject succeeds.
bool readInto(kxBaseClass* object, const kxTestBytes& bytes) {
  // The stream reads only the given bytes, so a short vector shows how readObject handles
  // truncated input.
  kxTestMemoryStream m(bytes);
  return kxBaseClass_readObject(object, m.stream);
}

// Runs the map class's own block reader on bytes.
bool readBlock(kxMap* map, const kxTestBytes& bytes) {
  kxTestMemoryStream m(bytes);
  // Calls the kxMap class's own read on the bytes directly, skipping the header and the other
  // classes' blocks. The bytes are then just the map block: a count word followed by the entries.
  return kxMapClass_Instance()->vtable->read(map, m.stream, 1);
}

}  // namespace

// Each typed map is checked for its class record, its key and value descriptors, its two compare
// functions, and a tree that shares the key compare function and uses the map as its item manager.
TEST(Map, TypedMapsFixTheirDescriptors) {
  struct Side {
    kxInt32 size;
    bool storePointer;
    kxCtorFn constructor;
  };
  // A uid takes 4 bytes like an int; a pointer takes 8 bytes with storePointer set, so the value
  // is the pointer itself.
  const Side int32{4, false, nullptr}, uid{4, false, nullptr}, uint64{8, false, nullptr}, pointer{8, true, nullptr};
  // Object sides reserve a slot the size of the class and name its constructor, which the plain
  // sides leave null.
  const Side string{sizeof(kxString), false, &kxCtorOf<kxString>};
  const Side reference{sizeof(kxReference), false, &kxCtorOf<kxReference>};
  struct Case {
    kxMap* map;
    const char* name;
    kxClassRecord* parent;
    Side key, value;
    kxCompareFunc compare, valueCompare;
  };
  // The string-to-string maps pass one function for both keys and values. kxUidPtrMap uses the
  // _ptr value compare because its values are pointers, and the multimap's parent is kxMultiMap,
  // not kxMap.
  const Case cases[] = {
      {kxIntIntMap_ctor(nullptr, true), "kxIntIntMap", kxMapClass_Instance(), int32, int32,
       &kxIntIntMap_key_compare_func, &kxIntIntMap_value_compare_func},
      {kxStringStringMap_ctor(nullptr, true), "kxStringStringMap", kxMapClass_Instance(), string, string,
       &kxStringStringMap_compare_func, &kxStringStringMap_compare_func},
      {kxStringReferenceMap_ctor(nullptr, true), "kxStringReferenceMap", kxMapClass_Instance(), string, reference,
       &kxStringReferenceMap_compare_func, &kxStringReferenceMap_compare_func},
      {kxIntReferenceMap_ctor(nullptr, true), "kxIntReferenceMap", kxMapClass_Instance(), int32, reference,
       &kxIntReferenceMap_key_compare_func, &kxIntReferenceMap_value_compare_func},
      {kxStringIntMap_ctor(nullptr, true), "kxStringIntMap", kxMapClass_Instance(), string, int32,
       &kxStringIntMap_key_compare_func, &kxStringIntMap_value_compare_func},
      {kxStringUInt64Map_ctor(nullptr, true), "kxStringUInt64Map", kxMapClass_Instance(), string, uint64,
       &kxStringUInt64Map_key_compare_func, &kxStringUInt64Map_value_compare_func},
      {kxUidPtrMap_ctor(nullptr, true), "kxUidPtrMap", kxMapClass_Instance(), uid, pointer,
       &kxUidPtrMap_key_compare_func, &kxUidPtrMap_value_compare_func_ptr},
      {kxUidUInt64Map_ctor(nullptr, true), "kxUidUInt64Map", kxMapClass_Instance(), uid, uint64,
       &kxUidUInt64Map_key_compare_func, &kxUidUInt64Map_value_compare_func},
      {kxStringStringMultiMap_ctor(nullptr, true), "kxStringStringMultiMap", kxMultiMapClass_Instance(), string, string,
       &kxStringStringMultiMap_compare_func, &kxStringStringMultiMap_compare_func},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(c.map->classRecord->name, c.name);
    EXPECT_EQ(c.map->classRecord->parent, c.parent);
    EXPECT_EQ(c.map->classRecord->version, 1u);
    EXPECT_EQ(c.map->keySize, c.key.size);
    EXPECT_EQ(c.map->keyStorePointer != 0, c.key.storePointer);
    EXPECT_EQ(c.map->keyConstructor, c.key.constructor);
    EXPECT_EQ(c.map->valueSize, c.value.size);
    EXPECT_EQ(c.map->valueStorePointer != 0, c.value.storePointer);
    EXPECT_EQ(c.map->valueConstructor, c.value.constructor);
    EXPECT_EQ(c.map->compareFunction, c.compare);
    EXPECT_EQ(c.map->valueCompareFunction, c.valueCompare);
    // The tree orders entries with the map's key compare and creates and frees items through the
    // map, so the map's descriptors decide how items are built.
    EXPECT_EQ(c.map->tree->compareFunction, c.compare);
    EXPECT_EQ(c.map->tree->itemManager, c.map);
    kxOOP_release(c.map);
  }
}

// A bare kxMap has no compare function. A push into an empty tree needs no comparison and
// succeeds, but every later push, find or pop is refused until a compare function is set.
TEST(Map, FreshMapHasATreeButNoOrder) {
  kxMap* map = kxMap_ctor(nullptr, true);
  EXPECT_EQ(map->itemConstructor, &kxCtorOf<kxMapItem>);
  EXPECT_EQ(map->itemManager, map);
  EXPECT_EQ(map->tree->itemManager, map);
  EXPECT_EQ(map->compareFunction, nullptr);
  EXPECT_EQ(map->tree->compareFunction, nullptr);
  kxInt32 one = 1, two = 2;
  kxMap_describe(map, kxMap_plain(4), kxMap_plain(4), nullptr, nullptr);
  EXPECT_NE(kxMap_push(map, &one, &one), nullptr);  // the first push compares nothing
  EXPECT_EQ(kxMap_push(map, &two, &two), nullptr);
  EXPECT_EQ(kxMap_find(map, &one), nullptr);
  EXPECT_FALSE(kxMap_pop(map, &one));
  // Setting the compare function through the kxContainer call also updates the tree, so the
  // refused key 2 can then be pushed.
  kxContainer_setCompareFunction(map, &kxIntIntMap_key_compare_func);
  EXPECT_EQ(map->tree->compareFunction, &kxIntIntMap_key_compare_func);
  EXPECT_NE(kxMap_push(map, &two, &two), nullptr);
  EXPECT_EQ(intEntries(map), (IntPairs{{1, 1}, {2, 2}}));
  kxOOP_release(map);
}

// An empty map answers each query with null or false. An iterator gives null from first and last,
// and next and prev after them also give null. Emptying an empty map is allowed.
TEST(Map, EmptyMapAnswersNothing) {
  kxIntIntMap* map = kxIntIntMap_ctor(nullptr, true);
  kxInt32 key = 0;
  EXPECT_EQ(kxContainer_getSize(map), 0);
  EXPECT_EQ(kxMap_find(map, &key), nullptr);
  EXPECT_EQ(kxMap_findValue(map, &key), nullptr);
  EXPECT_FALSE(kxMap_pop(map, &key));
  kxMapIterator* walk = kxMapIterator_ctor(nullptr, true);
  EXPECT_EQ(kxIterator_first(walk, map), nullptr);
  EXPECT_EQ(kxIterator_last(walk, map), nullptr);
  EXPECT_EQ(kxIterator_next(walk), nullptr);
  EXPECT_EQ(kxIterator_prev(walk), nullptr);
  kxOOP_release(walk);
  kxMap_empty(map);
  kxOOP_release(map);
}

// A second push with a present key is refused with null, and the first entry and value stay.
TEST(Map, PushingAPresentKeyKeepsTheFirstValue) {
  kxIntIntMap* map = kxIntIntMap_ctor(nullptr, true);
  kxInt32 key = 7, first = 1, second = 2;
  kxMapItem* entry = kxMap_push(map, &key, &first);
  ASSERT_NE(entry, nullptr);
  // The entry holds copies, so changing the caller's variables later leaves the entry's value as
  // it was.
  EXPECT_NE(entry->data, &key);  // copies, not the caller's values
  EXPECT_NE(entry->value, &first);
  EXPECT_EQ(kxMap_push(map, &key, &second), nullptr);
  EXPECT_EQ(kxContainer_getSize(map), 1);
  // Changing the caller's variable after the push must not reach the stored copy, which still
  // reads 1.
  first = 100;
  EXPECT_EQ(kxMap_find(map, &key), entry);
  EXPECT_EQ(kxMap_findValue(map, &key), entry->value);
  EXPECT_EQ(intAt(entry->value), 1);
  kxOOP_release(map);
}

TEST(Map, KeysIterateInTheirOrder) {
  kxIntIntMap* ints = kxIntIntMap_ctor(nullptr, true);
  // Keys are compared as signed integers: -3 comes before 5 and 12 whatever the push order.
  pushInts(ints, {{5, 50}, {-3, 30}, {12, 120}});
  EXPECT_EQ(intEntries(ints), (IntPairs{{-3, 30}, {5, 50}, {12, 120}}));
  EXPECT_EQ(intEntries(ints, false), (IntPairs{{12, 120}, {5, 50}, {-3, 30}}));

  kxUidPtrMap* uids = kxUidPtrMap_ctor(nullptr, true);
  // The expected order puts 4294967295 before 1, so kxUidPtrMap's keys do not sort in plain
  // unsigned order; CompareFunctions likewise expects 0x80000000 before 1.
  kxUid small = 1, large = 4294967295u;
  int a = 0, b = 0;
  ASSERT_NE(kxMap_push(uids, &small, &a), nullptr);
  ASSERT_NE(kxMap_push(uids, &large, &b), nullptr);
  using UidPointers = std::vector<std::pair<kxUid, void*>>;
  // The value pointers come back as the addresses pushed, unchanged.
  EXPECT_EQ(entries(uids, uidAt, itself), (UidPointers{{large, &b}, {small, &a}}));
  kxOOP_release(uids);
  kxOOP_release(ints);
}

// A string map copies both key and value, finds entries by text rather than by object, and keeps
// its copies when the caller's strings change or are released.
TEST(Map, StringMapKeepsItsOwnCopies) {
  kxStringStringMap* map = kxStringStringMap_ctor(nullptr, true);
  kxString* key = text("colour");
  kxString* value = text("red");
  kxMapItem* entry = kxMap_push(map, key, value);
  ASSERT_NE(entry, nullptr);
  EXPECT_NE(entry->data, key);
  EXPECT_NE(entry->value, value);
  // Changing and releasing the caller's value must not reach the stored "red".
  kxString_set(value, "blue");
  kxOOP_release(value);
  // A separate string with the same text finds the same entry.
  kxString* other = text("colour");
  EXPECT_EQ(kxMap_find(map, other), entry);
  EXPECT_EQ(kxMap_findValue(map, other), entry->value);
  EXPECT_EQ(textOf(kxMap_findValue(map, key)), "red");
  // Renaming the caller's key only breaks lookups by that object; the stored key still reads
  // "colour".
  kxString_set(key, "zebra");
  EXPECT_EQ(kxMap_find(map, key), nullptr);
  EXPECT_EQ(textOf(entry->data), "colour");
  EXPECT_TRUE(kxMap_pop(map, other));
  EXPECT_EQ(kxContainer_getSize(map), 0);
  kxOOP_release(other);
  kxOOP_release(key);
  kxOOP_release(map);
}

// kxUidPtrMap stores the pointers it is given and never destroys what they point to. Popping,
// cloning, emptying and releasing the map all leave the shapes alive, and the test releases them
// at the end.
TEST(Map, StoredPointerValuesAreNeverFreed) {
  kxUidPtrMap* map = kxUidPtrMap_ctor(nullptr, true);
  kxTestShape* shapes[3] = {shape(1), shape(2), shape(3)};
  // The stored value is the shape pointer itself, not a copy.
  for (kxUid uid = 0; uid < 3; ++uid) ASSERT_EQ(kxMap_push(map, &uid, shapes[uid])->value, shapes[uid]);
  kxUid none = 9;
  // Unlike plain or object values (see RefusedHandlesChangeNothing), a null pointer is accepted.
  EXPECT_NE(kxMap_push(map, &none, nullptr), nullptr);  // a null pointer is a value like any other
  // The stored null comes back from findValue, the same answer an absent key gives.
  EXPECT_EQ(kxMap_findValue(map, &none), nullptr);
  kxUid zero = 0;
  EXPECT_TRUE(kxMap_pop(map, &zero));
  auto* copy = kxUidPtrMap_newop();
  // The clone copies the pointers, so the copy's value for uid 1 is the same shape.
  ASSERT_EQ(kxBaseClass_clone(map, copy), copy);
  kxUid one = 1;
  EXPECT_EQ(kxMap_findValue(copy, &one), shapes[1]);
  kxOOP_release(copy);
  kxMap_empty(map);
  kxUid two = 2;
  ASSERT_NE(kxMap_push(map, &two, shapes[2]), nullptr);
  kxOOP_release(map);
  // No destruction is counted, so none of the map operations above released a shape.
  EXPECT_EQ(kxTestCount.destroyed, 0);
  for (kxTestShape* s : shapes) kxOOP_release(s);
}

// Object keys are cloned into the map and released when their entry goes, which the destroyed
// count tracks step by step.
TEST(Map, ObjectKeysAndValuesAreClonedAndReleased) {
  kxMap* map = shapeMap();
  kxTestShape* given = shape(4);
  kxInt32 value = 1;
  kxMapItem* entry = kxMap_push(map, given, &value);
  ASSERT_NE(entry, nullptr);
  // A refused push still clones the key to search with and releases that clone, so one object is
  // destroyed.
  EXPECT_EQ(kxMap_push(map, given, &value), nullptr);  // its probe clone is released again
  EXPECT_EQ(kxTestCount.destroyed, 1);
  kxOOP_release(given);
  // The entry keeps its own clone after the caller's shape is released (destroyed count now 2).
  EXPECT_EQ(static_cast<kxTestShape*>(entry->data)->side, 4);
  kxTestShape* probe = shape(4);
  // Popping by an equal shape destroys the map's clone, bringing the count to 3.
  EXPECT_TRUE(kxMap_pop(map, probe));
  EXPECT_EQ(kxTestCount.destroyed, 3);  // the caller's shape and the map's copy
  kxOOP_release(probe);
  kxOOP_release(map);
}

// A shared push places its entry by the key itself, without the probe item a push makes: both
// answer alike and build the same sound tree, whatever the order of the keys, while the shared
// entries hold the caller's objects and a refused shared push makes and keeps nothing.
TEST(Map, SharedPushPlacesAsPushDoes) {
  // The orders are ascending, descending, mixed, and one with repeated sides, so refused shared
  // pushes are tested too.
  const std::vector<std::vector<kxInt32>> orders = {
      {1, 2, 3, 4, 5, 6, 7, 8}, {8, 7, 6, 5, 4, 3, 2, 1}, {5, 3, 8, 1, 4, 7, 9, 2, 6}, {2, 2, 1, 3, 1, 3, 4}};
  for (const std::vector<kxInt32>& sides : orders) {
    kxMap* copied = shapeMap();
    kxMap* shared = shapeMap();
    std::vector<kxTestShape*> given;
    for (kxInt32 side : sides) {
      kxTestShape* key = shape(side);
      kxInt32 value = side * 10;
      given.push_back(key);
      kxMapItem* byPush = kxMap_push(copied, key, &value);
      // Taken before the shared push to show that it destroys nothing, whether it is accepted or
      // refused.
      int destroyedBefore = kxTestCount.destroyed;
      // The value is plain, so the entry copies it from the bytes given, as push does.
      kxMapItem* byShared = kxMap_pushShared(shared, key, reinterpret_cast<kxBaseClass*>(&value));
      EXPECT_EQ(byShared != nullptr, byPush != nullptr) << side;
      EXPECT_EQ(kxTestCount.destroyed, destroyedBefore) << side;
      if (byShared) {
        // An accepted shared entry holds the caller's key object itself, not a clone.
        EXPECT_EQ(byShared->data, key) << side;
      }
      EXPECT_EQ(kxBaseClass_getRefCount(key), byShared ? 2u : 0u) << side;  // the caller's and the entry's
    }
    auto side = [](void* handle) { return static_cast<kxTestShape*>(handle)->side; };
    auto sidesOf = [&](kxMap* map) {
      std::vector<std::pair<kxInt32, kxInt32>> out;
      // Reads each entry's key as a shape side and its value as a plain integer.
      for (auto [key, value] : entries<void*, void*>(map, itself, itself)) out.emplace_back(side(key), intAt(value));
      return out;
    };
    // Both maps must list the same sides with the same values; for a repeated side both keep the
    // first value pushed.
    EXPECT_EQ(sidesOf(shared), sidesOf(copied));
    EXPECT_TRUE(kxAvlCheck::sound(shared->tree));
    for (kxTestShape* key : given) {
      EXPECT_NE(kxMap_find(shared, key), nullptr);
      EXPECT_NE(kxMap_find(copied, key), nullptr);
    }
    // The maps are released before the keys, so the shared entries give up their references before
    // the caller's last ones go.
    kxOOP_release(shared);
    kxOOP_release(copied);
    for (kxTestShape* key : given) kxOOP_release(key);
  }
}

// Each refused push leaves the map empty: null keys or values, and objects of another size than
// the map's slot. Finds and pops with a null key return null or false.
TEST(Map, RefusedHandlesChangeNothing) {
  kxStringStringMap* strings = kxStringStringMap_ctor(nullptr, true);
  kxIntIntMap* ints = kxIntIntMap_ctor(nullptr, true);
  kxString* s = text("a");
  kxTestShape* wrongSize = shape(1);
  kxInt32 one = 1;
  struct Case {
    const char* what;
    kxMap* map;
    void* key;
    void* value;
  };
  const Case cases[] = {
      {"null object key", strings, nullptr, s},       {"null object value", strings, s, nullptr},
      {"key of another size", strings, wrongSize, s}, {"value of another size", strings, s, wrongSize},
      {"null plain key", ints, nullptr, &one},        {"null plain value", ints, &one, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kxMap_push(c.map, c.key, c.value), nullptr) << c.what;
    EXPECT_EQ(kxContainer_getSize(c.map), 0) << c.what;
  }
  for (kxMap* map : {static_cast<kxMap*>(strings), static_cast<kxMap*>(ints)}) {
    EXPECT_EQ(kxMap_find(map, nullptr), nullptr);
    EXPECT_EQ(kxMap_findValue(map, nullptr), nullptr);
    EXPECT_FALSE(kxMap_pop(map, nullptr));
  }
  // Nothing is destroyed, so no refused push cloned anything that then had to be released.
  EXPECT_EQ(kxTestCount.destroyed, 0);
  kxOOP_release(wrongSize);
  kxOOP_release(s);
  kxOOP_release(ints);
  kxOOP_release(strings);
}

// The map's item hooks apply both the key descriptor and the value descriptor: object keys are
// cloned and keep their class, and plain values are copied into new slots.
TEST(Map, ItemOperationsApplyBothDescriptors) {
  kxMap* map = shapeMap();
  kxTestSquare* square = kxTestSquare_ctor(nullptr, true);
  kxInt32 value = 5;
  kxMapPair pair{square, &value};
  // The square is a kxTestSquare, and the new item gets the kxMapItem class record.
  auto* source = static_cast<kxMapItem*>(kxContainer_newItem(map, &pair));
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->classRecord, kxMapItemClass_Instance());
  // copyItem clones the key with its own class, so the copy holds a kxTestSquare, and it copies
  // the value into a slot of its own.
  auto* copy = static_cast<kxMapItem*>(kxContainer_copyItem(map, kxMapItem_ctor(nullptr, true), source));
  EXPECT_EQ(static_cast<kxBaseClass*>(copy->data)->classRecord, kxTestSquareClass_Instance());
  EXPECT_NE(copy->value, source->value);
  EXPECT_EQ(intAt(copy->value), 5);

  kxMapItem* moved = kxMapItem_ctor(nullptr, true);
  // assignItemData hands over the pointers: moved now shares copy's key and value.
  kxContainer_assignItemData(map, moved, copy);
  EXPECT_EQ(moved->data, copy->data);
  EXPECT_EQ(moved->value, copy->value);
  // releaseItemData clears copy's pointers without destroying anything, since moved now owns that
  // data.
  kxContainer_releaseItemData(map, copy);
  EXPECT_EQ(copy->data, nullptr);
  EXPECT_EQ(copy->value, nullptr);
  // freeItemData destroys moved's key, the only destruction counted; source still holds its own
  // clone.
  kxContainer_freeItemData(map, moved);
  EXPECT_EQ(moved->data, nullptr);
  EXPECT_EQ(moved->value, nullptr);
  EXPECT_EQ(kxTestCount.destroyed, 1);

  // With null input, the hooks return null or do nothing.
  EXPECT_EQ(kxContainer_newItem(map, nullptr), nullptr);
  EXPECT_EQ(kxContainer_copyItem(map, nullptr, source), nullptr);
  kxContainer_deleteItem(map, nullptr);
  kxContainer_freeItemData(map, nullptr);
  // Deleting the three items frees whatever data each still holds; by now only source has any.
  for (kxMapItem* item : {source, copy, moved}) kxContainer_deleteItem(map, item);
  kxOOP_release(square);
  kxOOP_release(map);
}

// A clone gets its own tree and its own copies of the entries, keeps the source's functions and
// descriptors, and makes itself the item manager of its new tree.
TEST(Map, CloneHoldsItsOwnCopies) {
  kxStringStringMap* source = kxStringStringMap_ctor(nullptr, true);
  for (const char* name : {"b", "a", "c"}) {
    kxString* s = text(name);
    ASSERT_NE(kxMap_push(source, s, s), nullptr);
    kxOOP_release(s);
  }
  auto* copy = kxStringStringMap_newop();
  ASSERT_EQ(kxBaseClass_clone(source, copy), copy);
  EXPECT_NE(copy->tree, source->tree);
  EXPECT_EQ(copy->tree->itemManager, copy);
  EXPECT_EQ(copy->itemManager, copy);
  EXPECT_EQ(copy->compareFunction, source->compareFunction);
  EXPECT_EQ(copy->tree->compareFunction, source->compareFunction);
  EXPECT_EQ(copy->valueCompareFunction, source->valueCompareFunction);
  EXPECT_EQ(copy->keyConstructor, source->keyConstructor);
  kxString* a = text("a");
  // The same key leads to different stored objects in the two maps.
  EXPECT_NE(kxMap_find(copy, a)->data, kxMap_find(source, a)->data);
  EXPECT_TRUE(kxMap_pop(copy, a));
  EXPECT_EQ(kxContainer_getSize(source), 3);
  // Cloning a map onto itself is refused with null.
  EXPECT_EQ(kxBaseClass_clone(source, source), nullptr);
  // The source is released before the copy is read, which shows the copy does not depend on it.
  kxOOP_release(source);
  using Texts = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(entries(copy, textOf, textOf), (Texts{{"b", "b"}, {"c", "c"}}));
  kxOOP_release(a);
  kxOOP_release(copy);
}

// 20000 random pops, finds and pushes are checked against std::map. The fixed seed makes each run
// the same, and the tree must still be balanced at the end.
TEST(Map, RandomOperationsMatchStdMap) {
  kxIntIntMap* map = kxIntIntMap_ctor(nullptr, true);
  std::map<kxInt32, kxInt32> oracle;
  std::mt19937 random(11);
  for (int i = 0; i < 20000; ++i) {
    // random() % 2000 gives 0..1999, so keys lie in -1000..999 and repeat often enough to hit
    // present keys.
    auto key = static_cast<kxInt32>(random() % 2000) - 1000;
    kxInt32 value = i;
    bool present = oracle.count(key) == 1;
    switch (random() % 3) {
      case 0:
        ASSERT_EQ(kxMap_pop(map, &key), present);
        oracle.erase(key);
        break;
      case 1:
        ASSERT_EQ(kxMap_findValue(map, &key) != nullptr, present);
        if (present) {
          ASSERT_EQ(intAt(kxMap_findValue(map, &key)), oracle[key]);
        }
        break;
      default:
        ASSERT_EQ(kxMap_push(map, &key, &value) != nullptr, !present);
        // emplace also leaves a present key's value alone, matching the map's keep-the-first-value
        // rule.
        oracle.emplace(key, value);
    }
  }
  EXPECT_TRUE(kxAvlCheck::sound(map->tree));
  EXPECT_EQ(intEntries(map), IntPairs(oracle.begin(), oracle.end()));
  kxOOP_release(map);
}

// Plain compare functions read the values at the given addresses; _ptr variants compare the
// pointer words themselves as values. Null sorts first, and two nulls are equal.
TEST(Map, CompareFunctions) {
  // Turns an integer into the pointer word that a _ptr compare reads as its value.
  auto word = [](kxUInt64 value) { return reinterpret_cast<const void*>(value); };
  kxInt32 minusOne = -1, one = 1;
  kxUid high = 0x80000000u, low = 1;
  kxUInt64 big = ~0ull, small = 1;
  kxString* apple = text("apple");
  kxString* pear = text("pear");
  struct Case {
    const char* what;
    kxCompareFunc compare;
    const void* first;
    const void* second;
    int expected;
  };
  const Case cases[] = {
      {"int before", &kxIntIntMap_key_compare_func, &minusOne, &one, -1},
      {"int after", &kxIntIntMap_value_compare_func, &one, &minusOne, 1},
      {"int equal", &kxStringIntMap_value_compare_func, &one, &one, 0},
      {"int null first", &kxIntReferenceMap_key_compare_func, nullptr, &one, -1},
      {"uid high first", &kxUidPtrMap_key_compare_func, &high, &low, -1},
      {"uid value at address", &kxUidPtrMap_value_compare_func, &low, &high, 1},
      {"uid key", &kxUidUInt64Map_key_compare_func, &high, &high, 0},
      {"int carried", &kxIntIntMap_key_compare_func_ptr, word(0xffffffffu), word(1), -1},
      {"int carried value", &kxIntIntMap_value_compare_func_ptr, word(2), word(1), 1},
      {"int carried key", &kxIntReferenceMap_key_compare_func_ptr, word(5), word(5), 0},
      {"int carried string value", &kxStringIntMap_value_compare_func_ptr, word(0x80000000u), word(0), -1},
      {"uid carried", &kxUidPtrMap_key_compare_func_ptr, word(0x80000000u), word(1), -1},
      {"uid carried key", &kxUidUInt64Map_key_compare_func_ptr, word(1), word(0x80000000u), 1},
      {"unsigned at address", &kxStringUInt64Map_value_compare_func, &big, &small, 1},
      {"unsigned null first", &kxUidUInt64Map_value_compare_func, nullptr, &small, -1},
      {"unsigned carried", &kxStringUInt64Map_value_compare_func_ptr, word(~0ull), word(1), 1},
      {"address order", &kxUidPtrMap_value_compare_func_ptr, word(16), word(~0ull), -1},
      {"unsigned carried equal", &kxUidUInt64Map_value_compare_func_ptr, word(3), word(3), 0},
      {"text before", &kxStringStringMap_compare_func, apple, pear, -1},
      {"text after", &kxStringReferenceMap_compare_func, pear, apple, 1},
      {"text equal", &kxStringIntMap_key_compare_func, apple, apple, 0},
      {"text after again", &kxStringUInt64Map_key_compare_func, pear, apple, 1},
      {"multimap text", &kxStringStringMultiMap_compare_func, apple, pear, -1},
      {"object null first", &kxIntReferenceMap_value_compare_func, nullptr, apple, -1},
      {"object nulls equal", &kxStringStringMap_compare_func, nullptr, nullptr, 0},
  };
  // For example, "int carried" expects 0xffffffff before 1, so the word is read as the signed int
  // -1. "address order" expects 16 before ~0, so pointer words compare as unsigned.
  for (const Case& c : cases) EXPECT_EQ(c.compare(c.first, c.second), c.expected) << c.what;
  kxOOP_release(pear);
  kxOOP_release(apple);
}

// The iterator gives the same entries when started on the map or on its tree, in both directions,
// and gives null for an object that is not a container.
TEST(Map, IteratorWalksAMapOrATree) {
  kxIntIntMap* map = kxIntIntMap_ctor(nullptr, true);
  pushInts(map, {{2, 0}, {1, 0}});
  kxMapIterator* walk = kxMapIterator_ctor(nullptr, true);
  EXPECT_EQ(kxAvlCheck::walk(map->tree, walk, true), kxAvlCheck::walk(map, walk, true));
  EXPECT_EQ(kxAvlCheck::walk(map->tree, walk, false), kxAvlCheck::walk(map, walk, false));
  kxTestShape* notAContainer = shape(1);
  EXPECT_EQ(kxIterator_first(walk, reinterpret_cast<kxContainer*>(notAContainer)), nullptr);
  EXPECT_EQ(kxIterator_next(walk), nullptr);
  kxOOP_release(notAContainer);
  kxOOP_release(walk);
  kxOOP_release(map);
}

// An int map's stream must match the expected bytes exactly and read back to the same uid and
// entries.
TEST(MapStream, IntMapByteForByte) {
  struct Case {
    IntPairs pushed;
    kxTestBytes block;
  };
  // Words are big-endian and entries are written in key order: count 2, then key -3 as FF FF FF FD
  // with value 1, then key 258 as 00 00 01 02 with value -1 as FF FF FF FF.
  const Case cases[] = {
      {{}, {0, 0, 0, 0}},
      {{{258, -1}, {-3, 1}}, {0, 0, 0, 2, 0xFF, 0xFF, 0xFF, 0xFD, 0, 0, 0, 1, 0, 0, 1, 2, 0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    kxIntIntMap* map = kxIntIntMap_ctor(nullptr, true);
    kxBaseClass_setUid(map, 7);
    pushInts(map, c.pushed);
    kxTestBytes expected = typedMapStream("kxIntIntMap", 7, c.block);
    EXPECT_EQ(written(map), expected);
    kxIntIntMap* back = kxIntIntMap_ctor(nullptr, true);
    EXPECT_TRUE(readInto(back, expected));
    EXPECT_EQ(kxBaseClass_getUid(back), 7u);
    EXPECT_EQ(intEntries(back), intEntries(map));
    kxOOP_release(back);
    kxOOP_release(map);
  }
}

// Object keys are written as full nested object streams, while plain values and stored pointers
// are written as raw big-endian bytes.
TEST(MapStream, NestedObjectsAndRawValues) {
  kxStringIntMap* map = kxStringIntMap_ctor(nullptr, true);
  kxString* key = text("ab");
  kxBaseClass_setUid(key, 9);
  kxInt32 value = 258;
  ASSERT_NE(kxMap_push(map, key, &value), nullptr);
  // The string's header gives size 4 for its uid block and 7 for its own block: a length word of 3
  // followed by 'a', 'b' and a zero byte.
  kxTestBytes string =
      cat({header({"kxString", "kxBaseClass"}, {4, 7}), version1, {0, 0, 0, 9}, version1, {0, 0, 0, 3, 'a', 'b', 0}});
  kxTestBytes block = cat({{0, 0, 0, 1}, string, {0, 0, 1, 2}});
  // A map whose uid was never set writes 0 in its root block.
  EXPECT_EQ(written(map), typedMapStream("kxStringIntMap", 0, block));

  // A stored pointer is written as its own bytes: nothing is read through it.
  kxUidPtrMap* pointers = kxUidPtrMap_ctor(nullptr, true);
  kxUid uid = 7;
  ASSERT_NE(kxMap_push(pointers, &uid, reinterpret_cast<void*>(0x1122334455667788ull)), nullptr);
  EXPECT_EQ(written(pointers),
            typedMapStream("kxUidPtrMap", 0, {0, 0, 0, 1, 0, 0, 0, 7, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}));
  kxOOP_release(pointers);
  kxOOP_release(key);
  kxOOP_release(map);
}

// Each typed map is written, read into a fresh map of the same class and written again, and the
// two byte streams must match. kxUidPtrMap is tested only empty, since
// StoredPointersAreNeverReadBack shows a non-empty one cannot be read.
TEST(MapStream, TypedMapsRoundTrip) {
  kxString* a = text("alpha");
  kxString* b = text("beta");
  kxReference* ref = kxReference_ctor(nullptr, true);
  kxInt32 i1 = -4, i2 = 70000;
  kxUInt64 u1 = ~0ull, u2 = 5;
  kxUid uid1 = 0x80000000u, uid2 = 3;
  struct Case {
    kxMap* map;
    kxMap* back;
    std::vector<std::pair<void*, void*>> entries;
  };
  const Case cases[] = {
      {kxIntIntMap_ctor(nullptr, true), kxIntIntMap_ctor(nullptr, true), {{&i1, &i2}, {&i2, &i1}}},
      {kxStringStringMap_ctor(nullptr, true), kxStringStringMap_ctor(nullptr, true), {{a, b}, {b, a}}},
      {kxStringReferenceMap_ctor(nullptr, true), kxStringReferenceMap_ctor(nullptr, true), {{a, ref}, {b, ref}}},
      {kxIntReferenceMap_ctor(nullptr, true), kxIntReferenceMap_ctor(nullptr, true), {{&i1, ref}}},
      {kxStringIntMap_ctor(nullptr, true), kxStringIntMap_ctor(nullptr, true), {{b, &i1}, {a, &i2}}},
      {kxStringUInt64Map_ctor(nullptr, true), kxStringUInt64Map_ctor(nullptr, true), {{a, &u1}, {b, &u2}}},
      {kxUidUInt64Map_ctor(nullptr, true), kxUidUInt64Map_ctor(nullptr, true), {{&uid1, &u2}, {&uid2, &u1}}},
      {kxUidPtrMap_ctor(nullptr, true), kxUidPtrMap_ctor(nullptr, true), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map->classRecord->name);
    for (auto [key, value] : c.entries) ASSERT_NE(kxMap_push(c.map, key, value), nullptr);
    kxTestBytes bytes = written(c.map);
    EXPECT_TRUE(readInto(c.back, bytes));
    EXPECT_EQ(kxContainer_getSize(c.back), static_cast<kxInt32>(c.entries.size()));
    EXPECT_EQ(written(c.back), bytes);  // the same entries in the same order
    kxOOP_release(c.back);
    kxOOP_release(c.map);
  }
  kxOOP_release(ref);
  kxOOP_release(b);
  kxOOP_release(a);
}

// Reading does not clear the map first: the read's key 5 is refused because 5 is already present,
// so 5 keeps 999, while -3 is added and 8 stays.
TEST(MapStream, ReadingAddsToTheEntriesPresent) {
  kxIntIntMap* map = kxIntIntMap_ctor(nullptr, true);
  pushInts(map, {{5, 50}, {-3, 30}});
  kxIntIntMap* back = kxIntIntMap_ctor(nullptr, true);
  pushInts(back, {{5, 999}, {8, 80}});
  EXPECT_TRUE(readInto(back, written(map)));
  EXPECT_EQ(intEntries(back), (IntPairs{{-3, 30}, {5, 999}, {8, 80}}));
  kxOOP_release(back);
  kxOOP_release(map);
}

// The map block reader checks its count and the bytes available. For plain integer entries, every
// failing case leaves only the entry pushed beforehand, so nothing from a bad block is added.
TEST(MapStream, CountsAndBlocksFromTheStreamAreChecked) {
  struct Case {
    const char* what;
    kxTestBytes block;
    bool read;
    IntPairs after;
  };
  const Case cases[] = {
      {"empty", {0, 0, 0, 0}, true, {{1, 1}}},
      {"negative count", {0xFF, 0xFF, 0xFF, 0xFE, 0, 0, 0, 2, 0, 0, 0, 2}, true, {{1, 1}}},
      {"no count", {0, 0}, false, {{1, 1}}},
      {"count beyond the bytes", {0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 2, 0, 0, 0, 2}, false, {{1, 1}}},
      {"one entry too many", {0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2}, false, {{1, 1}}},
      {"second value cut short", {0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0}, false, {{1, 1}}},
      {"second key cut short", {0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0}, false, {{1, 1}}},
  };
  for (const Case& c : cases) {
    kxIntIntMap* map = kxIntIntMap_ctor(nullptr, true);
    pushInts(map, {{1, 1}});
    EXPECT_EQ(readBlock(map, c.block), c.read) << c.what;
    EXPECT_EQ(intEntries(map), c.after) << c.what;
    kxOOP_release(map);
  }

  // Entries read before a failure stay.
  kxString* a = text("a");
  kxString* b = text("b");
  kxTestBytes block = cat({{0, 0, 0, 2}, written(a), {0, 0, 0, 1}, written(b)});
  // Cutting the last three bytes truncates the stream of the second key, b.
  block.resize(block.size() - 3);
  kxStringIntMap* strings = kxStringIntMap_ctor(nullptr, true);
  EXPECT_FALSE(readBlock(strings, block));
  EXPECT_EQ(kxContainer_getSize(strings), 1);
  EXPECT_EQ(intAt(kxMap_findValue(strings, a)), 1);
  kxOOP_release(strings);
  kxOOP_release(b);
  kxOOP_release(a);
}

// Every strict prefix of a valid stream, including the empty one, must fail, and a partial read
// may add at most the three entries the stream holds.
TEST(MapStream, EveryTruncatedStreamFailsCleanly) {
  kxStringStringMap* map = kxStringStringMap_ctor(nullptr, true);
  for (const char* name : {"one", "two", "three"}) {
    kxString* s = text(name);
    kxMap_push(map, s, s);
    kxOOP_release(s);
  }
  kxTestBytes bytes = written(map);
  for (size_t length = 0; length < bytes.size(); ++length) {
    kxStringStringMap* back = kxStringStringMap_ctor(nullptr, true);
    EXPECT_FALSE(readInto(back, kxTestBytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)))) << length;
    EXPECT_LE(kxContainer_getSize(back), 3);
    kxOOP_release(back);
  }
  kxOOP_release(map);
}

// Stored pointers are written out but never read back: reading a non-empty kxUidPtrMap fails and
// adds nothing, and a map with pointer keys refuses any non-empty block but accepts a zero count.
TEST(MapStream, StoredPointersAreNeverReadBack) {
  kxUidPtrMap* map = kxUidPtrMap_ctor(nullptr, true);
  kxUid uid = 1;
  int target = 0;
  kxMap_push(map, &uid, &target);
  kxTestBytes bytes = written(map);
  kxUidPtrMap* back = kxUidPtrMap_ctor(nullptr, true);
  EXPECT_FALSE(readInto(back, bytes));
  EXPECT_EQ(kxContainer_getSize(back), 0);
  kxMap* pointerKeys = kxMap_ctor(nullptr, true);
  kxMap_describe(pointerKeys, kxMap_pointers(), kxMap_plain(4), &kxUidPtrMap_value_compare_func_ptr, nullptr);
  EXPECT_FALSE(readBlock(pointerKeys, {0, 0, 0, 1, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 1}));
  EXPECT_TRUE(readBlock(pointerKeys, {0, 0, 0, 0}));
  EXPECT_EQ(kxContainer_getSize(pointerKeys), 0);
  kxOOP_release(pointerKeys);
  kxOOP_release(back);
  kxOOP_release(map);
}

// Writing a map fails when writing its kxTestShape key fails, so the outer writeObject returns
// false.
TEST(MapStream, AFailingNestedWriteFailsTheBlock) {
  kxMap* map = shapeMap();
  kxTestShape* key = shape(2);
  kxInt32 value = 0;
  kxMap_push(map, key, &value);
  kxTestMemoryStream m;
  EXPECT_FALSE(kxBaseClass_writeObject(map, m.stream));
  kxOOP_release(key);
  kxOOP_release(map);
}
