/*
 * Tests kxHashTable's hashing, its fixed bucket count, its chaining and duplicate refusal, its
 * refusal of lookups it cannot hash or compare, how keys and values are owned by their
 * descriptors, and its deep clone. The helpers in the anonymous namespace build an int-keyed table
 * and read entries straight from the buckets array, so a test can check where each entry sits as
 * well as what find returns. Containers are made with ctor and freed with kxOOP_release.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "kxHashTable.h"
#include "kxIntList.h"
#include "kxReference.h"
#include "kxString.h"
#include "kxTestClasses.h"

namespace {

// A table of 4-byte integer keys and values of the given descriptor.
kxHashTable* intKeyTable(kxInt32 buckets, const kxElementDesc& value = {sizeof(kxInt32), false, nullptr}) {
  // EXPECT rather than ASSERT for setSize below, because gtest's ASSERT macros only work in
  // functions returning void.
  kxHashTable* table = kxHashTable_ctor(nullptr, true);
  kxSetContainer_setKeySize(table, sizeof(kxInt32), false);
  if (value.constructor) kxAssociativeContainer_setValueConstructor(table, value.constructor);
  kxAssociativeContainer_setValueSize(table, value.size, value.storePointer);
  kxContainer_setCompareFunction(table, &kxIntList_compare_func);
  EXPECT_TRUE(kxHashTable_setSize(table, buckets));
  return table;
}

// Both arguments are passed by address; the table copies what they point to, so the locals may go
// out of scope after the call.
bool pushInt(kxHashTable* table, kxInt32 key, kxInt32 value) { return kxHashTable_push(table, &key, &value); }

// The value stored for key, or INT_MIN when the key is absent.
kxInt32 valueFor(kxHashTable* table, kxInt32 key) {
  // INT_MIN is free to mean absent because no test here stores it as a value.
  kxHashTableItem* entry = kxHashTable_find(table, &key);
  return entry ? *static_cast<kxInt32*>(entry->value) : INT_MIN;
}

kxHashTableItem* chain(kxHashTable* table, kxInt32 bucket) {
  // The buckets array holds each chain's head item directly; an empty bucket reads as null.
  return static_cast<kxHashTableItem*>(kxArray_getAt(table->buckets, bucket));
}

// Every entry, bucket by bucket and along each chain: (bucket, key).
std::vector<std::pair<kxInt32, kxInt32>> layout(kxHashTable* table) {
  std::vector<std::pair<kxInt32, kxInt32>> out;
  // kxContainer_getSize gives the bucket count, not the number of entries, so this visits every
  // bucket once.
  for (kxInt32 b = 0; b < kxContainer_getSize(table); ++b) {
    for (kxHashTableItem* e = chain(table, b); e; e = e->next) out.emplace_back(b, *static_cast<kxInt32*>(e->data));
  }
  return out;
}

kxHashTable* cloneOf(kxHashTable* source) {
  // The class's newop makes the blank destination; clone returns null when it fails, as cloning
  // into the source itself does.
  return static_cast<kxHashTable*>(kxBaseClass_clone(source, source->classRecord->classFunctions->newop()));
}

}  // namespace

TEST(HashTable, HashIsTheOneAtATimeHashOverSignedBytes) {
  struct Case {
    std::string bytes;
    kxUInt32 hash;
  };
  const Case cases[] = {
      {"", 0u},
      {"a", 0xca2e9442u},
      {"The quick brown fox jumps over the lazy dog", 0x519e91f5u},
      {"\xff", 0xae65a494u},      // -1 added; the unsigned reading gives 0xc7b20f1d
      {"\x80\x01", 0xec598cf8u},  // -128 added first
  };
  // The empty string, a null pointer and a negative length all hash to 0, so none of them can be
  // told apart by hash alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(kxHashTable::hash_func(c.bytes.data(), static_cast<kxInt32>(c.bytes.size())), c.hash);
  }
  EXPECT_EQ(kxHashTable::hash_func(nullptr, 4), 0u);
  EXPECT_EQ(kxHashTable::hash_func("abc", -1), 0u);
}

TEST(HashTable, FreshTableHasNoBucketsAndRefusesEverything) {
  // A fresh table has zero buckets and no compare function, so push fails and find returns null
  // until setSize and setCompareFunction are called; empty on it does nothing harmful.
  kxHashTable* table = kxHashTable_ctor(nullptr, true);
  EXPECT_EQ(table->itemManager, table);
  EXPECT_EQ(table->itemConstructor, &kxCtorOf<kxHashTableItem>);
  EXPECT_EQ(table->compareFunction, nullptr);
  EXPECT_EQ(kxContainer_getSize(table), 0);
  kxInt32 key = 1;
  EXPECT_FALSE(kxHashTable_push(table, &key, &key));
  EXPECT_EQ(kxHashTable_find(table, &key), nullptr);
  kxHashTable_empty(table);
  kxOOP_release(table);
}

TEST(HashTable, BucketCountIsWhatSetSizeGaveWhateverTheEntries) {
  kxHashTable* table = intKeyTable(8);
  EXPECT_EQ(kxContainer_getSize(table), 8);
  // Twenty entries in eight buckets: the table never grows on load, and empty clears the chains
  // but keeps the buckets.
  for (kxInt32 k = 0; k < 20; ++k) pushInt(table, k, k);
  EXPECT_EQ(kxContainer_getSize(table), 8);
  kxHashTable_empty(table);
  EXPECT_EQ(kxContainer_getSize(table), 8);
  EXPECT_TRUE(layout(table).empty());
  kxOOP_release(table);
}

TEST(HashTable, FindsEveryPushedKeyAndRefusesDuplicates) {
  // One bucket puts every key on one chain, 12 is not a power of two, and 1000 gives more buckets
  // than keys.
  for (kxInt32 buckets : {1, 2, 12, 16, 1000}) {
    SCOPED_TRACE(buckets);
    kxHashTable* table = intKeyTable(buckets);
    for (kxInt32 k = 1; k <= 100; ++k) EXPECT_TRUE(pushInt(table, k, k * 10));
    // The refused duplicate leaves the first value: key 7 still reads 70 below.
    EXPECT_FALSE(pushInt(table, 7, 777));
    for (kxInt32 k = 1; k <= 100; ++k) EXPECT_EQ(valueFor(table, k), k * 10);
    EXPECT_EQ(valueFor(table, 0), INT_MIN);
    EXPECT_EQ(valueFor(table, 101), INT_MIN);
    EXPECT_EQ(layout(table).size(), 100u);
    kxOOP_release(table);
  }
}

TEST(HashTable, CollidingKeysChainNewestFirst) {
  kxHashTable* table = intKeyTable(1);
  // With one bucket, pushing 3, 1, 2 reads back 2, 1, 3, so each push goes to the head of its
  // chain.
  for (kxInt32 k : {3, 1, 2}) pushInt(table, k, -k);
  using Layout = std::vector<std::pair<kxInt32, kxInt32>>;
  EXPECT_EQ(layout(table), (Layout{{0, 2}, {0, 1}, {0, 3}}));
  EXPECT_EQ(valueFor(table, 3), -3);
  kxOOP_release(table);
}

TEST(HashTable, TwelveBucketsUseOnlyTheIndexesUnderMaskEleven) {
  kxHashTable* table = intKeyTable(12);
  for (kxInt32 k = 0; k < 500; ++k) pushInt(table, k, k);
  std::set<kxInt32> used;
  for (auto [bucket, key] : layout(table)) used.insert(bucket);
  // Eleven is binary 1011, so a masked index never has bit 2 set; buckets 4 to 7 can never be
  // reached, yet every key is still found.
  EXPECT_EQ(used, (std::set<kxInt32>{0, 1, 2, 3, 8, 9, 10, 11}));
  for (kxInt32 k = 0; k < 500; ++k) EXPECT_EQ(valueFor(table, k), k);
  kxOOP_release(table);
}

TEST(HashTable, SetSizeAlwaysLeavesAnEmptyTable) {
  struct Case {
    kxInt32 size;
    bool accepted;
    kxInt32 bucketsAfter;
    bool entriesKept;
  };
  // Every accepted count empties the table, even the count it already has, and 0 leaves no
  // buckets, so push fails. A refused count keeps the 8 buckets and their entries. INT_MAX / 8 + 1
  // is the smallest count whose product with 8 passes INT_MAX: 268435456 × 8 = 2147483648.
  const Case cases[] = {
      {8, true, 8, false},  // the same count empties too
      {4, true, 4, false},
      {0, true, 0, false},
      {-1, false, 8, true},
      {INT_MAX, false, 8, true},
      {INT_MAX / 8 + 1, false, 8, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    kxHashTable* table = intKeyTable(8);
    pushInt(table, 1, 10);
    EXPECT_EQ(kxHashTable_setSize(table, c.size), c.accepted);
    EXPECT_EQ(kxContainer_getSize(table), c.bucketsAfter);
    EXPECT_EQ(valueFor(table, 1), c.entriesKept ? 10 : INT_MIN);
    // Push works exactly when buckets remain.
    EXPECT_EQ(pushInt(table, 2, 20), c.bucketsAfter > 0);
    kxOOP_release(table);
  }
}

TEST(HashTable, LookupsThatCannotHashOrCompareFail) {
  kxHashTable* noCompare = intKeyTable(4);
  // Without a compare function the table can neither place nor find a key, even with buckets
  // present.
  kxContainer_setCompareFunction(noCompare, nullptr);
  EXPECT_FALSE(pushInt(noCompare, 1, 1));
  kxInt32 key = 1;
  EXPECT_EQ(kxHashTable_find(noCompare, &key), nullptr);

  kxHashTable* plain = intKeyTable(4);
  kxInt32 value = 5;
  EXPECT_FALSE(kxHashTable_push(plain, nullptr, &value));  // a plain key is read through its address
  EXPECT_FALSE(kxHashTable_push(plain, &key, nullptr));    // and so is a plain value
  EXPECT_EQ(kxHashTable_find(plain, nullptr), nullptr);
  EXPECT_TRUE(layout(plain).empty());

  kxHashTable* negative = intKeyTable(4);
  // A negative key size makes every push fail.
  kxSetContainer_setKeySize(negative, -4, false);
  EXPECT_FALSE(pushInt(negative, 1, 1));
  for (kxHashTable* t : {noCompare, plain, negative}) kxOOP_release(t);
}

TEST(HashTable, ObjectKeysMustBeObjectsOfTheKeySize) {
  kxHashTable* table = kxHashTable_ctor(nullptr, true);
  kxSetContainer_setKeyConstructor(table, &kxCtorOf<kxTestShape>);
  kxSetContainer_setKeySize(table, sizeof(kxTestShape), false);
  kxAssociativeContainer_setValueSize(table, sizeof(void*), true);
  kxContainer_setCompareFunction(table, &kxElement_compareObjects);
  kxHashTable_setSize(table, 4);
  kxTestShape* key = kxTestShape_ctor(nullptr, true);
  kxString* wrongSize = kxString_ctor(nullptr, true);
  ASSERT_NE(sizeof(kxString), sizeof(kxTestShape));
  // An object key must be non-null, and a kxString is refused because its size differs from the
  // key size set for kxTestShape.
  EXPECT_FALSE(kxHashTable_push(table, nullptr, nullptr));
  EXPECT_FALSE(kxHashTable_push(table, wrongSize, nullptr));
  EXPECT_EQ(kxHashTable_find(table, nullptr), nullptr);
  ASSERT_TRUE(kxHashTable_push(table, key, nullptr));  // stored-pointer values may be null
  kxHashTableItem* entry = kxHashTable_find(table, key);
  ASSERT_NE(entry, nullptr);
  EXPECT_NE(entry->data, key);  // the table's own clone
  // The destroyed count rises only when the table is released, so the table's clone of the key
  // dies with it while the caller's key lives on.
  EXPECT_EQ(kxTestCount.destroyed, 0);
  kxOOP_release(table);
  EXPECT_EQ(kxTestCount.destroyed, 1);
  kxOOP_release(key);
  kxOOP_release(wrongSize);
}

TEST(HashTable, StoredPointerKeysHashThePointerItself) {
  kxHashTable* table = kxHashTable_ctor(nullptr, true);
  // A stored-pointer key is the pointer value itself and is never read through, so null is a key
  // like any other; a second null is refused as a duplicate.
  kxSetContainer_setKeySize(table, sizeof(void*), true);
  kxAssociativeContainer_setValueSize(table, sizeof(kxInt32), false);
  kxContainer_setCompareFunction(table, &kxPtrArray_compare_func_ptr);
  kxHashTable_setSize(table, 16);
  kxInt32 one = 1, two = 2;
  EXPECT_TRUE(kxHashTable_push(table, nullptr, &one));  // never read through, so null is a key
  EXPECT_TRUE(kxHashTable_push(table, &one, &two));
  EXPECT_FALSE(kxHashTable_push(table, nullptr, &two));
  EXPECT_EQ(*static_cast<kxInt32*>(kxHashTable_find(table, nullptr)->value), 1);
  EXPECT_EQ(*static_cast<kxInt32*>(kxHashTable_find(table, &one)->value), 2);
  kxOOP_release(table);
}

TEST(HashTable, EntriesOwnTheirValuesByTheValueDescriptor) {
  kxTestShape* target = kxTestShape_ctor(nullptr, true);
  kxBaseClass_ref(target);
  // Values are kxReference objects, made by the given constructor and copied on push.
  kxHashTable* table = intKeyTable(4, {sizeof(kxReference), false, &kxCtorOf<kxReference>});
  kxReference* holder = kxReference_ctor(nullptr, true);
  kxReference_setPtr(holder, target);
  kxInt32 key = 1;
  ASSERT_TRUE(kxHashTable_push(table, &key, holder));
  EXPECT_FALSE(kxHashTable_push(table, &key, holder));  // the refused copy is released again
  kxOOP_release(holder);
  // Once the caller's holder is released, target's count is the test's own reference plus the
  // stored copy's, and emptying the table drops it by exactly one.
  EXPECT_EQ(kxBaseClass_getRefCount(target), 2u);
  EXPECT_EQ(kxReference_getPtr(static_cast<kxReference*>(kxHashTable_find(table, &key)->value)), target);
  kxHashTable_empty(table);
  EXPECT_EQ(kxBaseClass_getRefCount(target), 1u);
  kxOOP_release(table);
  kxOOP_release(target);
}

TEST(HashTable, CloneIsDeepAndLaidOutLikeItsSource) {
  kxHashTable* source = intKeyTable(8);
  for (kxInt32 k = 0; k < 40; ++k) pushInt(source, k, k + 100);
  kxHashTable* copy = cloneOf(source);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->itemManager, copy);
  EXPECT_NE(copy->buckets, source->buckets);
  // The same layout, with distinct items, keys and values, shows the clone places entries in the
  // same buckets and chain order and copies every element.
  EXPECT_EQ(layout(copy), layout(source));
  for (kxInt32 b = 0; b < 8; ++b) {
    for (kxHashTableItem *a = chain(source, b), *c = chain(copy, b); a && c; a = a->next, c = c->next) {
      EXPECT_NE(a, c);
      EXPECT_NE(a->data, c->data);
      EXPECT_NE(a->value, c->value);
    }
  }
  kxInt32 five = 5;
  *static_cast<kxInt32*>(kxHashTable_find(copy, &five)->value) = -5;
  pushInt(copy, 1000, 1);
  EXPECT_EQ(valueFor(source, 5), 105);
  EXPECT_EQ(valueFor(source, 1000), INT_MIN);
  kxHashTable_setSize(copy, 2);
  EXPECT_EQ(kxContainer_getSize(source), 8);
  for (kxInt32 k = 0; k < 40; ++k) EXPECT_EQ(valueFor(source, k), k + 100);
  kxOOP_release(copy);
  for (kxInt32 k = 0; k < 40; ++k) EXPECT_EQ(valueFor(source, k), k + 100);
  kxOOP_release(source);
}

TEST(HashTable, CloneOutlivesItsSourceAndCopiesObjectValues) {
  kxHashTable* source = intKeyTable(4, {sizeof(kxString), false, &kxCtorOf<kxString>});
  kxString* text = kxString_ctor(nullptr, true);
  for (kxInt32 k = 0; k < 5; ++k) {
    kxString_format(text, "v%d", k);
    kxHashTable_push(source, &k, text);
  }
  kxOOP_release(text);
  kxHashTable* copy = cloneOf(source);
  ASSERT_NE(copy, nullptr);
  // The source is released before the copy is read, so each string value must be the copy's own
  // clone.
  kxOOP_release(source);
  for (kxInt32 k = 0; k < 5; ++k) {
    kxHashTableItem* entry = kxHashTable_find(copy, &k);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(std::string(kxString_get(static_cast<kxString*>(entry->value))), "v" + std::to_string(k));
  }
  kxOOP_release(copy);
}

TEST(HashTable, CloneOfATableWithoutBucketsIsEmpty) {
  kxHashTable* source = kxHashTable_ctor(nullptr, true);
  kxHashTable* copy = cloneOf(source);
  ASSERT_NE(copy, nullptr);
  // Even without buckets the clone gets a buckets array of its own.
  EXPECT_NE(copy->buckets, source->buckets);
  EXPECT_EQ(kxContainer_getSize(copy), 0);
  EXPECT_EQ(kxBaseClass_clone(source, source), nullptr);
  kxOOP_release(source);
  kxOOP_release(copy);
}

TEST(HashTable, ItemOperationsWorkOnKeyAndValue) {
  kxHashTable* table = intKeyTable(1);
  kxInt32 key = 4, value = 40;
  // newItem takes the key and value addresses as a pair and copies both; a null pair gives no
  // item.
  kxMapPair pair{&key, &value};
  auto* made = static_cast<kxHashTableItem*>(kxContainer_newItem(table, &pair));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->next, nullptr);
  EXPECT_NE(made->data, &key);
  EXPECT_EQ(*static_cast<kxInt32*>(made->value), 40);
  auto* copy = kxHashTableItem_ctor(nullptr, true);
  // copyItem copies the key and clones the value, while assignItemData below makes copy share
  // made's value pointer; freeItemData and releaseItemData both leave the item's pointers null.
  kxContainer_copyItem(table, copy, made);
  EXPECT_EQ(*static_cast<kxInt32*>(copy->data), 4);
  EXPECT_NE(copy->value, made->value);
  kxContainer_freeItemData(table, copy);
  EXPECT_EQ(copy->data, nullptr);
  EXPECT_EQ(copy->value, nullptr);
  kxContainer_assignItemData(table, copy, made);
  EXPECT_EQ(copy->value, made->value);
  kxContainer_releaseItemData(table, made);
  EXPECT_EQ(made->data, nullptr);
  EXPECT_EQ(made->value, nullptr);
  EXPECT_EQ(kxContainer_newItem(table, nullptr), nullptr);
  kxContainer_deleteItem(table, made);
  kxContainer_deleteItem(table, copy);
  kxOOP_release(table);
}
