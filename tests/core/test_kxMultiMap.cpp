/*
 * Exercises a string-to-string multimap and an int-to-int multimap. The fixture pushes pairs
 * through Words, which keeps one kxString per distinct word alive until the fixture ends. The
 * helpers read entries back through a kxMultiMapIterator walk or through kxMultiMap_findValues.
 * The tests fix how a key's values are held: the tree keeps one item per key with its first value,
 * later values sit in that item's extras list and are counted in extraCount, and the container
 * size is tree items plus extras. They also cover popping, cloning, item copying, a missing value
 * compare function, a seeded random run checked against a std::map oracle, and refusal to stream.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "kxAvlTreeCheck.h"
#include "kxMultiMapIterator.h"
#include "kxString.h"
#include "kxTestMaps.h"
#include "kxTestMemoryStream.h"
#include "kxTypedMaps.h"

using kxTestMaps::intAt;
using kxTestMaps::IntPairs;
using kxTestMaps::text;
using kxTestMaps::textOf;

namespace {

using Texts = std::vector<std::string>;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Owns the strings a test hands to a multimap.
struct Words {
  // Maps each word to the one kxString handed out for it, so the same word always yields the same
  // pointer and each string is released exactly once in the destructor.
  std::map<std::string, kxString*> strings;
  kxString* operator()(const std::string& word) {
    // The reference into the map lets one lookup both see that the word is new (null entry) and
    // store the new string in place.
    kxString*& s = strings[word];
    if (!s) s = text(word.c_str());
    return s;
  }
  ~Words() {
    for (auto& [word, s] : strings) kxOOP_release(s);
  }
};

// The (key, value) texts of every entry a kxMultiMapIterator visits, in the given direction.
Pairs walk(kxMap* map, bool forward = true) {
  // kxTestMaps::entries drives the given iterator type over the map and turns each key and value
  // into text with textOf; with forward false it starts from the last entry and moves back.
  return kxTestMaps::entries<kxMultiMapIterator>(map, textOf, textOf, forward);
}

// Collects the values findValues appends for key, in list order; an absent key leaves the result
// empty.
Texts valuesOf(kxMultiMap* map, kxString* key) {
  Texts result;
  kxPtrList* list = kxPtrList_ctor(nullptr, true);
  if (kxMultiMap_findValues(map, key, list)) {
    for (kxListItem* node = list->first; node; node = node->next) result.push_back(textOf(node->data));
  }
  // The list is released whether or not the lookup found the key.
  kxOOP_release(list);
  return result;
}

// A multimap of 32-bit integers to 32-bit integers.
kxMultiMap* intMultiMap() {
  kxMultiMap* map = kxMultiMap_ctor(nullptr, true);
  // Keys and values are plain 4-byte blocks compared by the int-int functions; without the value
  // compare function a second value per key is refused, as SecondValueNeedsAValueCompareFunction
  // shows.
  kxMap_describe(map, kxMap_plain(4), kxMap_plain(4), &kxIntIntMap_key_compare_func, &kxIntIntMap_value_compare_func);
  return map;
}

IntPairs intWalk(kxMap* map, bool forward) {
  return kxTestMaps::entries<kxMultiMapIterator>(map, intAt, intAt, forward);
}

class MultiMap : public testing::Test {
 protected:
  void SetUp() override { map = kxStringStringMultiMap_ctor(nullptr, true); }
  void TearDown() override { kxOOP_release(map); }

  kxMapItem* push(const std::string& key, const std::string& value) {
    return kxMap_push(map, words(key), words(value));
  }
  void pushAll(const Pairs& pairs) {
    // A failed ASSERT here ends only pushAll, not the calling test; the streamed key and value
    // name the pair that was refused.
    for (const auto& [key, value] : pairs) ASSERT_NE(push(key, value), nullptr) << key << " " << value;
  }

  Words words;
  kxStringStringMultiMap* map = nullptr;
};

}  // namespace

// A new multimap uses kxMultiMapItem for its entries and manages its own tree's items; on an empty
// map every iterator move yields null.
TEST_F(MultiMap, FreshMultiMapMakesItsOwnEntries) {
  EXPECT_EQ(map->itemConstructor, &kxCtorOf<kxMultiMapItem>);
  EXPECT_EQ(map->tree->itemManager, map);
  EXPECT_EQ(map->extraCount, 0);
  EXPECT_EQ(kxContainer_getSize(map), 0);
  kxMultiMapIterator* it = kxMultiMapIterator_ctor(nullptr, true);
  EXPECT_EQ(it->node, nullptr);
  EXPECT_EQ(kxIterator_first(it, map), nullptr);
  EXPECT_EQ(kxIterator_last(it, map), nullptr);
  EXPECT_EQ(kxIterator_next(it), nullptr);
  EXPECT_EQ(kxIterator_prev(it), nullptr);
  kxOOP_release(it);
}

TEST_F(MultiMap, ValuesOfOneKeyKeepTheirPushOrder) {
  pushAll({{"k", "red"}, {"k", "green"}, {"k", "blue"}});
  EXPECT_EQ(kxContainer_getSize(map), 3);
  // extraCount counts values beyond each key's first: three values of "k" give 3 - 1 = 2, while
  // getSize reports 1 tree item + 2 extras = 3.
  EXPECT_EQ(map->extraCount, 2);
  EXPECT_EQ(kxMultiMap_getKeyValuesCount(map, words("k")), 3);
  EXPECT_EQ(textOf(kxMap_findValue(map, words("k"))), "red");
  EXPECT_EQ(valuesOf(map, words("k")), (Texts{"red", "green", "blue"}));
  EXPECT_EQ(walk(map), (Pairs{{"k", "red"}, {"k", "green"}, {"k", "blue"}}));
  // Pushing a (key, value) pair already present returns null and leaves the size alone, so a value
  // appears at most once per key.
  EXPECT_EQ(push("k", "green"), nullptr);
  EXPECT_EQ(push("k", "red"), nullptr);
  EXPECT_EQ(kxContainer_getSize(map), 3);

  // The first value lives in the tree item itself, so findKeyValue for it returns the same item
  // kxMap_find does.
  kxMultiMapItem* tree = kxMultiMap_findKeyValue(map, words("k"), words("red"));
  EXPECT_EQ(tree, static_cast<kxMapItem*>(kxMap_find(map, words("k"))));
  kxMultiMapItem* blue = kxMultiMap_findKeyValue(map, words("k"), words("blue"));
  ASSERT_NE(blue, nullptr);
  EXPECT_EQ(textOf(blue->value), "blue");
  EXPECT_NE(blue->data, tree->data);  // every extra entry has its own copy of the key
  // Extra items carry no extras list of their own; only the tree item holds one.
  EXPECT_EQ(blue->extras, nullptr);
  EXPECT_EQ(kxMultiMap_findKeyValue(map, words("k"), words("pink")), nullptr);
}

TEST_F(MultiMap, WalksVisitEveryValueBothWays) {
  pushAll({{"second", "red"}, {"first", "green"}, {"second", "blue"}});
  // Keys come out sorted and each key's values in push order; the backward walk is the exact
  // reverse.
  EXPECT_EQ(walk(map), (Pairs{{"first", "green"}, {"second", "red"}, {"second", "blue"}}));
  EXPECT_EQ(walk(map, false), (Pairs{{"second", "blue"}, {"second", "red"}, {"first", "green"}}));

  kxMultiMapIterator* it = kxMultiMapIterator_ctor(nullptr, true);
  ASSERT_NE(kxIterator_last(it, map), nullptr);
  EXPECT_NE(it->node, nullptr);
  // From the last entry ("second","blue"), prev moves to "red", the tree item; node is non-null
  // while on an extra and null once back on the tree item.
  EXPECT_EQ(textOf(static_cast<kxMapItem*>(kxIterator_prev(it))->value), "red");
  EXPECT_EQ(it->node, nullptr);
  EXPECT_EQ(textOf(static_cast<kxMapItem*>(kxIterator_next(it))->value), "blue");
  // Past the end next keeps returning null, and prev then returns null as well rather than backing
  // up.
  EXPECT_EQ(kxIterator_next(it), nullptr);
  EXPECT_EQ(kxIterator_next(it), nullptr);
  EXPECT_EQ(kxIterator_prev(it), nullptr);
  kxOOP_release(it);
}

TEST_F(MultiMap, MapIteratorSeesFirstValuesOnly) {
  pushAll({{"a", "1"}, {"a", "2"}, {"b", "3"}});
  kxMapIterator* it = kxMapIterator_ctor(nullptr, true);
  // A plain kxMapIterator walks only the tree items, so two keys give two entries although three
  // values are stored.
  EXPECT_EQ(kxAvlCheck::walk(map, it, true).size(), 2u);
  kxOOP_release(it);
}

TEST_F(MultiMap, PopKeyValueRemovesOneValue) {
  struct Case {
    const char* popped;
    Texts left;
  };
  // Each case pops one value of "k" among other keys; "pink" is no value of "k", yet popKeyValue
  // still returns true because the key exists, and all three values stay.
  const Case cases[] = {
      {"red", {"green", "blue"}},
      {"green", {"red", "blue"}},
      {"blue", {"red", "green"}},
      {"pink", {"red", "green", "blue"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popped);
    kxMap_empty(map);
    pushAll({{"a", "x"}, {"k", "red"}, {"k", "green"}, {"z", "y"}, {"k", "blue"}});
    EXPECT_TRUE(kxMultiMap_popKeyValue(map, words("k"), words(c.popped)));
    EXPECT_EQ(valuesOf(map, words("k")), c.left);
    // When "red" is popped, the next remaining value takes its place in the tree item, so
    // findValue reports the first of the remaining values.
    EXPECT_EQ(textOf(kxMap_findValue(map, words("k"))), c.left.front());
    // The + 2 counts the single values of "a" and "z".
    EXPECT_EQ(kxContainer_getSize(map), static_cast<kxInt32>(c.left.size()) + 2);
    EXPECT_EQ(kxMultiMap_getKeyValuesCount(map, words("k")), static_cast<kxInt32>(c.left.size()));
    EXPECT_TRUE(kxAvlCheck::sound(map->tree));
  }
}

TEST_F(MultiMap, PoppingTheLastValuesRemovesTheKey) {
  pushAll({{"k", "red"}, {"k", "green"}, {"j", "x"}});
  EXPECT_TRUE(kxMultiMap_popKeyValue(map, words("k"), words("red")));
  // With only "green" left, the extras list of "k" is released and its pointer set to null.
  EXPECT_EQ(static_cast<kxMultiMapItem*>(kxMap_find(map, words("k")))->extras, nullptr);  // emptied list released
  EXPECT_TRUE(kxMultiMap_popKeyValue(map, words("k"), words("green")));
  EXPECT_EQ(kxMap_find(map, words("k")), nullptr);
  EXPECT_EQ(kxMultiMap_getKeyValuesCount(map, words("k")), 0);
  // Once the key itself is gone, popKeyValue returns false.
  EXPECT_FALSE(kxMultiMap_popKeyValue(map, words("k"), words("green")));
  EXPECT_EQ(kxContainer_getSize(map), 1);
  EXPECT_EQ(walk(map), (Pairs{{"j", "x"}}));
}

TEST_F(MultiMap, PopRemovesAKeyWithAllItsValues) {
  pushAll({{"k", "1"}, {"k", "2"}, {"k", "3"}, {"j", "4"}});
  // kxMap_pop drops the key together with all its extras, so extraCount returns to 0.
  EXPECT_TRUE(kxMap_pop(map, words("k")));
  EXPECT_EQ(kxContainer_getSize(map), 1);
  EXPECT_EQ(map->extraCount, 0);
  EXPECT_FALSE(kxMap_pop(map, words("k")));
  kxMap_empty(map);
  EXPECT_EQ(kxContainer_getSize(map), 0);
}

TEST_F(MultiMap, AbsentKeysAnswerNothing) {
  pushAll({{"k", "1"}});
  kxPtrList* list = kxPtrList_ctor(nullptr, true);
  EXPECT_FALSE(kxMultiMap_findValues(map, words("absent"), list));
  EXPECT_EQ(kxContainer_getSize(list), 0);
  // A null output list makes findValues return false even for a present key.
  EXPECT_FALSE(kxMultiMap_findValues(map, words("k"), nullptr));
  EXPECT_EQ(kxMultiMap_findKeyValue(map, words("absent"), words("1")), nullptr);
  EXPECT_EQ(kxMap_findValue(map, words("absent")), nullptr);
  EXPECT_EQ(kxMultiMap_getKeyValuesCount(map, words("absent")), 0);
  EXPECT_EQ(kxMultiMap_findKeyValue(map, nullptr, words("1")), nullptr);
  EXPECT_EQ(kxMultiMap_findKeyValue(map, words("k"), nullptr), nullptr);
  // A null value pops nothing but still returns true for a present key; a push with a null value
  // is refused, so the size stays 1.
  EXPECT_TRUE(kxMultiMap_popKeyValue(map, words("k"), nullptr));
  EXPECT_EQ(kxMap_push(map, words("k"), nullptr), nullptr);
  EXPECT_EQ(kxContainer_getSize(map), 1);
  kxOOP_release(list);
}

TEST_F(MultiMap, CloneKeepsEveryValueInOrder) {
  // "b" gets three values and "a" two, so the clone must copy extras lists, not only tree items.
  pushAll({{"b", "1"}, {"a", "2"}, {"b", "3"}, {"b", "4"}, {"c", "5"}, {"a", "6"}});
  auto* copy = kxStringStringMultiMap_newop();
  ASSERT_EQ(kxBaseClass_clone(map, copy), copy);
  EXPECT_EQ(walk(copy), walk(map));
  EXPECT_EQ(kxContainer_getSize(copy), 6);
  EXPECT_EQ(copy->extraCount, map->extraCount);
  EXPECT_EQ(copy->itemConstructor, &kxCtorOf<kxMultiMapItem>);
  EXPECT_EQ(copy->tree->itemManager, copy);
  // Different value pointers show the clone holds its own copy of the first value of "b"; popping
  // "3" from the copy leaves the source's list intact.
  EXPECT_NE(kxMap_findValue(copy, words("b")), kxMap_findValue(map, words("b")));
  EXPECT_TRUE(kxMultiMap_popKeyValue(copy, words("b"), words("3")));
  EXPECT_EQ(valuesOf(map, words("b")), (Texts{"1", "3", "4"}));
  // Cloning a map into itself is refused with null.
  EXPECT_EQ(kxBaseClass_clone(map, map), nullptr);
  kxOOP_release(copy);
}

TEST_F(MultiMap, CopyItemCopiesTheExtrasWithoutCountingThem) {
  pushAll({{"k", "1"}, {"k", "2"}, {"k", "3"}});
  kxMapItem* entry = kxMap_find(map, words("k"));
  // copyItem deep-copies the item's extras: the copy's last extra holds its own "3", and deleting
  // the copy leaves the map's size at 3 since it was never counted.
  auto* copy = static_cast<kxMultiMapItem*>(kxContainer_copyItem(map, kxMultiMapItem_ctor(nullptr, true), entry));
  ASSERT_NE(copy->extras, nullptr);
  ASSERT_EQ(kxContainer_getSize(copy->extras), 2);
  auto* extra = static_cast<kxMultiMapItem*>(copy->extras->last->data);
  EXPECT_EQ(textOf(extra->value), "3");
  EXPECT_NE(extra->value, kxMultiMap_findKeyValue(map, words("k"), words("3"))->value);
  kxContainer_deleteItem(map, copy);
  EXPECT_EQ(kxContainer_getSize(map), 3);

  kxMultiMapItem* moved = kxMultiMapItem_ctor(nullptr, true);
  // assignItemData hands over the same extras pointer without copying; releaseItemData then clears
  // it on the receiving item.
  kxContainer_assignItemData(map, moved, entry);
  EXPECT_EQ(moved->extras, static_cast<kxMultiMapItem*>(entry)->extras);
  kxContainer_releaseItemData(map, moved);
  EXPECT_EQ(moved->extras, nullptr);
  kxContainer_deleteItem(map, moved);
}

TEST(MultiMapValues, SecondValueNeedsAValueCompareFunction) {
  kxMultiMap* map = kxMultiMap_ctor(nullptr, true);
  // The value compare function is left null on purpose.
  kxMap_describe(map, kxMap_plain(4), kxMap_plain(4), &kxIntIntMap_key_compare_func, nullptr);
  kxInt32 key = 1, a = 10, b = 20;
  EXPECT_NE(kxMap_push(map, &key, &a), nullptr);
  // Without a value compare function a second value is refused, findKeyValue finds nothing, and
  // popKeyValue returns true yet removes nothing, so the size stays 1.
  EXPECT_EQ(kxMap_push(map, &key, &b), nullptr);
  EXPECT_EQ(kxMultiMap_findKeyValue(map, &key, &a), nullptr);
  EXPECT_TRUE(kxMultiMap_popKeyValue(map, &key, &a));
  EXPECT_EQ(kxContainer_getSize(map), 1);
  kxAssociativeContainer_setValueCompareFunction(map, &kxIntIntMap_value_compare_func);
  // Once the compare function is set, the same second value goes in.
  EXPECT_NE(kxMap_push(map, &key, &b), nullptr);
  EXPECT_EQ(kxContainer_getSize(map), 2);
  kxOOP_release(map);
}

TEST(MultiMapValues, RandomOperationsMatchAnOracle) {
  kxMultiMap* map = intMultiMap();
  std::map<kxInt32, std::vector<kxInt32>> oracle;
  // The fixed seed makes the run repeatable; keys 0..299 and values 0..3 make repeated values per
  // key common.
  std::mt19937 random(5);
  for (int i = 0; i < 20000; ++i) {
    auto key = static_cast<kxInt32>(random() % 300);
    auto value = static_cast<kxInt32>(random() % 4);
    std::vector<kxInt32>& values = oracle[key];
    auto at = std::find(values.begin(), values.end(), value);
    // Cases 0 and 1 pop, each one time in five; the other three in five push, so the map grows
    // over the run.
    switch (random() % 5) {
      case 0:
        // The oracle keeps each key's values in push order, the order the multimap keeps them in.
        ASSERT_EQ(kxMap_pop(map, &key), !values.empty());
        values.clear();
        break;
      case 1:
        ASSERT_EQ(kxMultiMap_popKeyValue(map, &key, &value), !values.empty());
        if (at != values.end()) values.erase(at);
        break;
      default:
        // A push succeeds exactly when the value is not yet among the key's values.
        ASSERT_EQ(kxMap_push(map, &key, &value) != nullptr, at == values.end());
        if (at == values.end()) values.push_back(value);
    }
    // Checked after every step so a divergence fails at the operation that caused it.
    ASSERT_EQ(kxMultiMap_getKeyValuesCount(map, &key), static_cast<kxInt32>(values.size()));
  }
  IntPairs expected;
  // std::map iterates keys in ascending order like the tree, so the flattened pairs match a
  // forward walk.
  for (auto& [key, values] : oracle) {
    for (kxInt32 value : values) expected.emplace_back(key, value);
  }
  EXPECT_TRUE(kxAvlCheck::sound(map->tree));
  EXPECT_EQ(kxContainer_getSize(map), static_cast<kxInt32>(expected.size()));
  EXPECT_EQ(intWalk(map, true), expected);
  std::reverse(expected.begin(), expected.end());
  EXPECT_EQ(intWalk(map, false), expected);
  kxOOP_release(map);
}

TEST_F(MultiMap, IsNotStoredInObjectStreams) {
  pushAll({{"k", "1"}, {"k", "2"}});
  kxMultiMap* plain = intMultiMap();
  // Both the fixture's string multimap and an int multimap are tried; each must refuse to be
  // written and read back.
  for (kxMultiMap* m : {static_cast<kxMultiMap*>(map), plain}) {
    SCOPED_TRACE(m->classRecord->name);
    kxTestMemoryStream written;
    EXPECT_FALSE(kxBaseClass_writeObject(m, written.stream));
    EXPECT_FALSE(written.data().empty());  // the blocks up to the map's stay in the stream
    kxTestMemoryStream reader(written.data());
    // The reading instance is made from the class name, as a stream reader would.
    kxMultiMap* back = kxOOP_cast<kxMultiMap>(kxOOP_newFromName(m->classRecord->name));
    EXPECT_FALSE(kxBaseClass_readObject(back, reader.stream));
    kxOOP_release(back);
  }
  kxOOP_release(plain);
}
