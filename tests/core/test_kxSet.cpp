/*
 * Checks kxSet and its typed variants for pointer, string, int, float and uid keys. Each keeps
 * unique keys in an AVL tree ordered by a compare function. Helpers collect keys through a
 * kxSetIterator and build a set of kxTestShape objects ordered by side. The tests cover each
 * class's fixed key description, the refusal of duplicates, nulls and NaN, the order each key type
 * gives, and whether a key is copied, cloned or kept by address. They also cover how assign and
 * clone copy a whole set, and a long random run checked against std::set.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "kxAvlTreeCheck.h"
#include "kxFloatSet.h"
#include "kxIntSet.h"
#include "kxPtrSet.h"
#include "kxSetIterator.h"
#include "kxString.h"
#include "kxStringSet.h"
#include "kxTestClasses.h"
#include "kxUidSet.h"

namespace {

// Returns the keys read as T through kxAvlCheck::keys with a kxSetIterator, in ascending order
// unless told otherwise.
template <class T>
std::vector<T> keysSet(kxSet* set, bool ascending = true) {
  return kxAvlCheck::keys<T, kxSetIterator>(set, ascending);
}

// Pushes each value by address. A null result means the set refused the key, so the assertion
// fails, names the value and ends this helper.
template <class T>
void pushAllSet(kxSet* set, const std::vector<T>& values) {
  for (T value : values) ASSERT_NE(kxSet_push(set, &value), nullptr) << value;
}

// Orders shapes by side and returns -1, 0 or 1 from two comparisons, which cannot overflow the way
// subtracting two kxInt32 values can.
int setCompareSides(const void* a, const void* b) {
  kxInt32 left = static_cast<const kxTestShape*>(a)->side;
  kxInt32 right = static_cast<const kxTestShape*>(b)->side;
  return (left > right) - (left < right);
}

// A set of kxTestShape objects ordered by side.
kxSet* shapeSet() {
  kxSet* set = kxSet_ctor(nullptr, true);
  // Keys are whole kxTestShape objects of that size, stored by value and built with
  // kxCtorOf<kxTestShape>, so a push keeps a copy of the caller's shape rather than the shape
  // itself.
  kxSet_describeKeys(set, sizeof(kxTestShape), false, &kxCtorOf<kxTestShape>, &setCompareSides);
  return set;
}

// Returns a new shape that the caller must release.
kxTestShape* setShape(kxInt32 side) {
  kxTestShape* s = kxTestShape_ctor(nullptr, true);
  s->side = side;
  return s;
}

}  // namespace

TEST(Set, TypedSetsFixTheirKeys) {
  struct Case {
    kxSet* set;
    const char* name;
    kxInt32 keySize;
    bool storePointer;
    kxCtorFn keyConstructor;
    kxCompareFunc compare;
  };
  // Each typed set must name its own class, have kxSet as parent and fix its key size, pointer
  // storage, key constructor and compare function. A pointer key is the 8-byte pointer itself,
  // while a string key is a whole kxString object.
  const Case cases[] = {
      {kxPtrSet_ctor(nullptr, true), "kxPtrSet", 8, true, nullptr, &kxPtrSet_key_compare_func_ptr},
      {kxStringSet_ctor(nullptr, true), "kxStringSet", sizeof(kxString), false, &kxCtorOf<kxString>,
       &kxStringSet_compare_func},
      {kxIntSet_ctor(nullptr, true), "kxIntSet", 4, false, nullptr, &kxIntSet_key_compare_func},
      {kxFloatSet_ctor(nullptr, true), "kxFloatSet", 8, false, nullptr, &kxFloatSet_key_compare_func},
      {kxUidSet_ctor(nullptr, true), "kxUidSet", 4, false, nullptr, &kxUidSet_key_compare_func},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(c.set->classRecord->name, c.name);
    EXPECT_EQ(c.set->classRecord->parent, kxSetClass_Instance());
    EXPECT_EQ(c.set->classRecord->version, 1u);
    EXPECT_EQ(c.set->keySize, c.keySize);
    EXPECT_EQ(c.set->keyStorePointer != 0, c.storePointer);
    EXPECT_EQ(c.set->keyConstructor, c.keyConstructor);
    EXPECT_EQ(c.set->compareFunction, c.compare);
    // The tree must use the same compare function as the set, and it calls back into the set as
    // its item manager to make and delete items.
    EXPECT_EQ(c.set->tree->compareFunction, c.compare);
    EXPECT_EQ(c.set->tree->itemManager, c.set);
    EXPECT_EQ(c.set->itemConstructor, &kxCtorOf<kxSetItem>);
    kxOOP_release(c.set);
  }
}

TEST(Set, EmptySetAnswersNothing) {
  kxIntSet* set = kxIntSet_ctor(nullptr, true);
  kxInt32 key = 0;
  EXPECT_EQ(kxContainer_getSize(set), 0);
  EXPECT_EQ(kxSet_find(set, &key), nullptr);
  // pop returns the number of keys removed, which is 0 on an empty set.
  EXPECT_EQ(kxSet_pop(set, &key), 0);
  kxSetIterator* iterator = kxSetIterator_ctor(nullptr, true);
  EXPECT_EQ(kxIterator_first(iterator, set), nullptr);
  EXPECT_EQ(kxIterator_last(iterator, set), nullptr);
  kxOOP_release(iterator);
  kxOOP_release(set);
}

TEST(Set, DuplicatesAreRefusedAndTheOldEntryKept) {
  kxIntSet* set = kxIntSet_ctor(nullptr, true);
  kxInt32 given[] = {5, 3, 9, 3};
  // The second 3 repeats an earlier key, so its push must return null.
  const bool accepted[] = {true, true, true, false};
  kxSetItem* items[4];
  for (int i = 0; i < 4; ++i) {
    items[i] = kxSet_push(set, &given[i]);
    EXPECT_EQ(items[i] != nullptr, accepted[i]) << i;
  }
  // Keeps the address of the stored 3 to show that neither the refused duplicate nor a change to
  // the caller's array moves or replaces it.
  void* data = items[1]->data;
  EXPECT_NE(data, &given[1]);  // a copy, not the caller's value
  given[1] = 100;
  kxInt32 three = 3;
  EXPECT_EQ(kxSet_find(set, &three), items[1]);
  EXPECT_EQ(items[1]->data, data);
  EXPECT_EQ(keysSet<kxInt32>(set), (std::vector<kxInt32>{3, 5, 9}));
  EXPECT_EQ(keysSet<kxInt32>(set, false), (std::vector<kxInt32>{9, 5, 3}));
  kxOOP_release(set);
}

TEST(Set, SignedAndUidOrders) {
  kxIntSet* ints = kxIntSet_ctor(nullptr, true);
  pushAllSet<kxInt32>(ints, {1, -1});
  EXPECT_EQ(keysSet<kxInt32>(ints), (std::vector<kxInt32>{-1, 1}));
  kxUidSet* uids = kxUidSet_ctor(nullptr, true);
  // Uids sort as signed 32-bit values: 2147483648 reads as INT32_MIN and 4294967295 as -1, so both
  // come before 0 and 1.
  pushAllSet<kxUid>(uids, {1, 0, 2147483648u, 4294967295u});
  EXPECT_EQ(keysSet<kxUid>(uids), (std::vector<kxUid>{2147483648u, 4294967295u, 0, 1}));
  kxOOP_release(uids);
  kxOOP_release(ints);
}

TEST(Set, CompareFunctions) {
  // bits packs a float's bit pattern into a pointer value and word packs an integer the same way.
  // The _ptr compare variants take such a key itself rather than its address.
  auto bits = [](kxFloat value) { return reinterpret_cast<const void*>(std::bit_cast<kxUInt64>(value)); };
  auto word = [](kxUInt64 value) { return reinterpret_cast<const void*>(value); };
  kxInt32 minusOne = -1, one = 1;
  kxUid high = 0x80000000u, low = 1;
  kxUInt64 big = ~0ull, small = 1;
  kxFloat half = 0.5, two = 2.0, nan = std::numeric_limits<kxFloat>::quiet_NaN();
  struct Case {
    const char* what;
    kxCompareFunc compare;
    const void* stored;
    const void* key;
    int expected;
  };
  // Each case calls compare(stored, key), where -1 means stored sorts first. The _ptr variants
  // read the value from the pointer: 0xffffffff as an int is -1, so it sorts before 1. 2.5 comes
  // after -1.5 by value, although -1.5's sign bit makes its pattern the larger unsigned number.
  // NaN on either side gives -1, never 0.
  const Case cases[] = {
      {"int before", &kxIntSet_key_compare_func, &minusOne, &one, -1},
      {"int after", &kxIntSet_key_compare_func, &one, &minusOne, 1},
      {"int equal", &kxIntSet_key_compare_func, &one, &one, 0},
      {"int null first", &kxIntSet_key_compare_func, nullptr, &one, -1},
      {"int by value", &kxIntSet_key_compare_func_ptr, word(0xffffffffu), word(1), -1},
      {"uid high first", &kxUidSet_key_compare_func, &high, &low, -1},
      {"uid by value", &kxUidSet_key_compare_func_ptr, word(0x80000000u), word(0), -1},
      {"pointer unsigned", &kxPtrSet_key_compare_func_ptr, word(~0ull), word(16), 1},
      {"pointer equal", &kxPtrSet_key_compare_func_ptr, word(16), word(16), 0},
      {"pointed-to unsigned", &kxPtrSet_key_compare_func, &big, &small, 1},
      {"float after", &kxFloatSet_key_compare_func, &two, &half, 1},
      {"float equal", &kxFloatSet_key_compare_func, &half, &half, 0},
      {"float stored NaN", &kxFloatSet_key_compare_func, &nan, &half, -1},
      {"float key NaN", &kxFloatSet_key_compare_func, &half, &nan, -1},
      {"float by bits", &kxFloatSet_key_compare_func_ptr, bits(2.5), bits(-1.5), 1},
      {"float bits NaN", &kxFloatSet_key_compare_func_ptr, bits(nan), bits(nan), -1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.compare(c.stored, c.key), c.expected) << c.what;
}

TEST(Set, FloatSetRefusesNaN) {
  kxFloatSet* set = kxFloatSet_ctor(nullptr, true);
  pushAllSet<kxFloat>(set, {2.5, -1.0, std::numeric_limits<kxFloat>::infinity()});
  // Both signs of NaN are refused by push, and find and pop never match them.
  for (kxFloat nan : {std::numeric_limits<kxFloat>::quiet_NaN(), -std::numeric_limits<kxFloat>::quiet_NaN()}) {
    EXPECT_EQ(kxSet_push(set, &nan), nullptr);
    EXPECT_EQ(kxSet_find(set, &nan), nullptr);
    EXPECT_EQ(kxSet_pop(set, &nan), 0);
  }
  kxFloat negativeZero = -0.0, zero = 0.0;
  EXPECT_NE(kxSet_push(set, &zero), nullptr);
  EXPECT_EQ(kxSet_push(set, &negativeZero), nullptr);  // equal to 0.0
  // The set holds 2.5, -1.0, infinity and 0.0, since -0.0 compared equal to 0.0 and was refused.
  EXPECT_EQ(kxContainer_getSize(set), 4);
  EXPECT_EQ(keysSet<kxFloat>(set), (std::vector<kxFloat>{-1.0, 0.0, 2.5, std::numeric_limits<kxFloat>::infinity()}));

  auto* copy = kxFloatSet_newop();  // a clone keeps refusing
  ASSERT_EQ(kxBaseClass_clone(set, copy), copy);
  kxFloat nan = std::numeric_limits<kxFloat>::quiet_NaN();
  EXPECT_EQ(kxSet_push(copy, &nan), nullptr);
  kxOOP_release(copy);
  kxOOP_release(set);
}

TEST(Set, PtrSetStoresPointersByIdentity) {
  kxPtrSet* set = kxPtrSet_ctor(nullptr, true);
  kxTestShape* a = setShape(1);
  kxTestShape* b = setShape(1);  // equal by value, distinct by identity
  EXPECT_NE(kxSet_push(set, a), nullptr);
  EXPECT_NE(kxSet_push(set, b), nullptr);
  // The same address is refused the second time, while b, which has an equal side, was accepted
  // because only addresses are compared.
  EXPECT_EQ(kxSet_push(set, a), nullptr);
  EXPECT_EQ(kxSet_find(set, a)->data, a);
  // Records the destruction count so the test can show that pop, empty and release of the set
  // destroy neither shape.
  int destroyed = kxTestCount.destroyed;
  EXPECT_EQ(kxSet_pop(set, a), 1);
  kxSet_empty(set);
  kxOOP_release(set);
  EXPECT_EQ(kxTestCount.destroyed, destroyed);  // the set never frees what it points to
  EXPECT_EQ(a->side, 1);
  kxOOP_release(a);
  kxOOP_release(b);
}

TEST(Set, PtrSetOrdersAddressesAsUnsigned) {
  kxPtrSet* set = kxPtrSet_ctor(nullptr, true);
  // A very high address, 0x10 and null. In unsigned order null comes first and the high address
  // last; a signed order would put the high address first. Null is accepted here as an ordinary
  // pointer key.
  std::vector<void*> pointers = {reinterpret_cast<void*>(~0ull << 4), reinterpret_cast<void*>(0x10), nullptr};
  for (void* p : pointers) ASSERT_NE(kxSet_push(set, p), nullptr);
  kxSetIterator* iterator = kxSetIterator_ctor(nullptr, true);
  EXPECT_EQ(kxAvlCheck::walk(set, iterator, true), (std::vector<void*>{pointers[2], pointers[1], pointers[0]}));
  kxOOP_release(iterator);
  kxOOP_release(set);
}

TEST(Set, RandomOperationsMatchStdSet) {
  kxPtrSet* pointers = kxPtrSet_ctor(nullptr, true);
  kxIntSet* ints = kxIntSet_ctor(nullptr, true);
  // Each int key k has a matching pointer key slots + k, so both sets must follow the same
  // membership as the oracle.
  static char slots[3000];
  std::set<kxInt32> oracle;
  // The fixed seed 7 gives the same 30000 operations on every run.
  std::mt19937 random(7);
  for (int i = 0; i < 30000; ++i) {
    auto key = static_cast<kxInt32>(random() % 3000);
    char* pointer = slots + key;
    bool present = oracle.count(key) == 1;
    // A random choice of pop, find or push. Each result is checked against std::set before the
    // oracle is updated.
    switch (random() % 3) {
      case 0:
        ASSERT_EQ(kxSet_pop(ints, &key), present ? 1 : 0);
        ASSERT_EQ(kxSet_pop(pointers, pointer), present ? 1 : 0);
        oracle.erase(key);
        break;
      case 1:
        ASSERT_EQ(kxSet_find(ints, &key) != nullptr, present);
        ASSERT_EQ(kxSet_find(pointers, pointer) != nullptr, present);
        break;
      default:
        ASSERT_EQ(kxSet_push(ints, &key) != nullptr, !present);
        ASSERT_EQ(kxSet_push(pointers, pointer) != nullptr, !present);
        oracle.insert(key);
    }
  }
  // sound checks the AVL invariants of both trees once every operation is done.
  EXPECT_TRUE(kxAvlCheck::sound(ints->tree));
  EXPECT_TRUE(kxAvlCheck::sound(pointers->tree));
  EXPECT_EQ(keysSet<kxInt32>(ints), std::vector<kxInt32>(oracle.begin(), oracle.end()));
  EXPECT_EQ(kxContainer_getSize(pointers), static_cast<kxInt32>(oracle.size()));
  kxOOP_release(ints);
  kxOOP_release(pointers);
}

// A value-keyed int set and an object-keyed shape set both refuse null on push, find and pop and
// stay empty, unlike kxPtrSet, where null is an ordinary key.
TEST(Set, NullKeysAreRefusedUnlessPointersAreStored) {
  kxIntSet* ints = kxIntSet_ctor(nullptr, true);
  kxSet* shapes = shapeSet();
  for (kxSet* set : {static_cast<kxSet*>(ints), shapes}) {
    EXPECT_EQ(kxSet_push(set, nullptr), nullptr);
    EXPECT_EQ(kxSet_find(set, nullptr), nullptr);
    EXPECT_EQ(kxSet_pop(set, nullptr), 0);
    EXPECT_EQ(kxContainer_getSize(set), 0);
  }
  kxOOP_release(shapes);
  kxOOP_release(ints);
}

TEST(Set, ObjectKeysAreClonedNotShared) {
  kxSet* set = shapeSet();
  int destroyed = kxTestCount.destroyed;
  kxTestShape* given = setShape(4);
  kxSetItem* item = kxSet_push(set, given);
  ASSERT_NE(item, nullptr);
  // The stored key is a separate object, so changing and releasing the caller's shape leaves the
  // held side at 4.
  EXPECT_NE(item->data, given);
  given->side = 9;
  kxOOP_release(given);
  auto* held = static_cast<kxTestShape*>(item->data);
  EXPECT_EQ(held->side, 4);
  kxTestShape* probe = setShape(4);
  // find compares by side, so a distinct shape with side 4 finds the stored item, and pushing it
  // is refused.
  EXPECT_EQ(kxSet_find(set, probe), item);
  EXPECT_EQ(kxSet_push(set, probe), nullptr);
  kxOOP_release(probe);
  // the caller's two shapes and the one copy that the refused push made
  EXPECT_EQ(kxTestCount.destroyed, destroyed + 3);
  // Popping the stored key destroys the set's copy, which is the fourth destruction counted.
  EXPECT_EQ(kxSet_pop(set, held), 1);
  EXPECT_EQ(kxTestCount.destroyed, destroyed + 4);
  kxOOP_release(set);
}

TEST(Set, StringSetKeepsItsOwnCopiesInTextOrder) {
  kxStringSet* set = kxStringSet_ctor(nullptr, true);
  kxString* given = kxString_ctor(nullptr, true);
  // One string object is reused for every push, and "apple" comes twice, so only three keys are
  // kept and each push must copy the text.
  for (const char* text : {"pear", "apple", "fig", "apple"}) {
    kxString_set(given, text);
    kxSet_push(set, given);
  }
  // Changing given after the pushes shows the stored strings are independent of it.
  kxString_set(given, "zebra");
  kxOOP_release(given);
  std::vector<std::string> texts;
  kxSetIterator* iterator = kxSetIterator_ctor(nullptr, true);
  // An ascending walk reads the strings in text order.
  for (void* data : kxAvlCheck::walk(set, iterator, true)) texts.push_back(kxString_get(static_cast<kxString*>(data)));
  kxOOP_release(iterator);
  EXPECT_EQ(texts, (std::vector<std::string>{"apple", "fig", "pear"}));

  kxString* other = kxString_ctor(nullptr, true);
  kxString_set(other, "fig");
  kxSetItem* item = kxSet_find(set, other);
  ASSERT_NE(item, nullptr);
  EXPECT_NE(item->data, other);
  // A separate string with the same text finds and pops the stored copy.
  EXPECT_EQ(kxSet_pop(set, other), 1);
  EXPECT_EQ(kxSet_find(set, other), nullptr);
  kxOOP_release(other);

  kxTestShape* notAString = setShape(1);
  EXPECT_EQ(kxSet_push(set, notAString), nullptr);  // its clone would not fit a string
  kxOOP_release(notAString);
  // pear and apple remain: fig was popped and the shape was refused.
  EXPECT_EQ(kxContainer_getSize(set), 2);
  kxOOP_release(set);
}

TEST(Set, CopyItemMakesTheSourceKeysOwnClass) {
  kxSet* set = shapeSet();
  kxTestSquare* square = kxTestSquare_ctor(nullptr, true);
  // newItem stores a copy of the square. copyItem must copy it as a kxTestSquare, even though the
  // set's key constructor builds kxTestShape.
  kxContainerItem* source = kxContainer_newItem(set, square);
  kxContainerItem* copy = kxContainer_copyItem(set, kxSetItem_ctor(nullptr, true), source);
  EXPECT_EQ(static_cast<kxBaseClass*>(copy->data)->classRecord, kxTestSquareClass_Instance());
  // With no target item, copyItem returns null.
  EXPECT_EQ(kxContainer_copyItem(set, nullptr, source), nullptr);
  kxContainer_deleteItem(set, copy);
  kxContainer_deleteItem(set, source);
  kxContainer_deleteItem(set, nullptr);
  kxOOP_release(square);
  kxOOP_release(set);
}

TEST(Set, AssignReplacesTheKeys) {
  kxIntSet* source = kxIntSet_ctor(nullptr, true);
  kxIntSet* destination = kxIntSet_ctor(nullptr, true);
  pushAllSet<kxInt32>(source, {2, 1});
  pushAllSet<kxInt32>(destination, {7, 8, 9});
  // assign replaces destination's 7, 8 and 9 with 1 and 2. The stored data for 1 differs between
  // the two sets, so the keys were copied.
  EXPECT_TRUE(kxBaseClass_assign(destination, source));
  EXPECT_EQ(keysSet<kxInt32>(destination), (std::vector<kxInt32>{1, 2}));
  kxInt32 one = 1;
  EXPECT_NE(kxSet_find(destination, &one)->data, kxSet_find(source, &one)->data);
  // Assigning a set to itself returns true and keeps its keys.
  EXPECT_TRUE(kxBaseClass_assign(destination, destination));
  EXPECT_EQ(keysSet<kxInt32>(destination), (std::vector<kxInt32>{1, 2}));
  kxTestShape* notASet = setShape(1);
  // A non-set, null, or a set with another key type is refused in either direction, and
  // destination keeps 1 and 2.
  EXPECT_FALSE(kxBaseClass_assign(destination, notASet));
  EXPECT_FALSE(kxBaseClass_assign(destination, nullptr));
  kxFloatSet* otherKeys = kxFloatSet_ctor(nullptr, true);
  EXPECT_FALSE(kxBaseClass_assign(destination, otherKeys));
  EXPECT_FALSE(kxBaseClass_assign(otherKeys, destination));
  kxOOP_release(otherKeys);
  EXPECT_EQ(keysSet<kxInt32>(destination), (std::vector<kxInt32>{1, 2}));
  kxOOP_release(notASet);
  kxOOP_release(destination);
  kxOOP_release(source);
}

TEST(Set, CloneIsIndependent) {
  kxIntSet* source = kxIntSet_ctor(nullptr, true);
  pushAllSet<kxInt32>(source, {3, 1, 2});
  auto* copy = kxIntSet_newop();
  // clone returns its target. The copy gets a tree of its own whose item manager is the copy, and
  // it keeps the int compare function.
  ASSERT_EQ(kxBaseClass_clone(source, copy), copy);
  EXPECT_NE(copy->tree, source->tree);
  EXPECT_EQ(copy->tree->itemManager, copy);
  EXPECT_EQ(copy->compareFunction, &kxIntSet_key_compare_func);
  kxInt32 two = 2, four = 4;
  // Changing the copy leaves source at 1, 2, 3.
  EXPECT_EQ(kxSet_pop(copy, &two), 1);
  EXPECT_NE(kxSet_push(copy, &four), nullptr);
  EXPECT_EQ(keysSet<kxInt32>(source), (std::vector<kxInt32>{1, 2, 3}));
  EXPECT_EQ(keysSet<kxInt32>(copy), (std::vector<kxInt32>{1, 3, 4}));
  // Cloning a set into itself returns null.
  EXPECT_EQ(kxBaseClass_clone(source, source), nullptr);
  kxOOP_release(copy);
  kxOOP_release(source);
}

TEST(Set, PlainSetHoldsOneKeyUntilItIsOrdered) {
  kxSet* set = kxSet_ctor(nullptr, true);
  // A plain set starts with no compare function.
  EXPECT_EQ(set->compareFunction, nullptr);
  // Four-byte keys stored by value.
  kxSetContainer_setKeySize(set, 4, false);
  kxInt32 one = 1, two = 2;
  EXPECT_NE(kxSet_push(set, &one), nullptr);
  // With no order, the second distinct key is refused. Once the int compare function is set, the
  // same push succeeds.
  EXPECT_EQ(kxSet_push(set, &two), nullptr);
  kxContainer_setCompareFunction(set, &kxIntSet_key_compare_func);
  EXPECT_NE(kxSet_push(set, &two), nullptr);
  EXPECT_EQ(kxContainer_getSize(set), 2);
  kxOOP_release(set);
}

TEST(Set, IteratorWalksATreeOrASet) {
  kxIntSet* set = kxIntSet_ctor(nullptr, true);
  pushAllSet<kxInt32>(set, {2, 1});
  kxSetIterator* iterator = kxSetIterator_ctor(nullptr, true);
  // Walking the tree directly and walking the set must give the same data in the same order.
  EXPECT_EQ(kxAvlCheck::walk(set->tree, iterator, true), kxAvlCheck::walk(set, iterator, true));
  kxTestShape* notAContainer = setShape(1);
  // A non-container makes first return null, and next then also returns null.
  EXPECT_EQ(kxIterator_first(iterator, reinterpret_cast<kxContainer*>(notAContainer)), nullptr);
  EXPECT_EQ(kxIterator_next(iterator), nullptr);
  kxOOP_release(notAContainer);
  kxOOP_release(iterator);
  kxOOP_release(set);
}
