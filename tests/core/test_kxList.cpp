/*
 * Tests the doubly linked list container and its typed forms: int lists, pointer lists, string
 * lists and lists of kxTestShape objects. Items are linked by prev and next, and each item's data
 * points at the stored element. Int, string and shape lists keep their own copies of what is
 * pushed, while pointer lists keep the pointer given and never free it. The helpers build int
 * lists and walk the chain, checking every link and the size counter on each read.
 * kxTestCount.destroyed counts shape destructions, so tests reset it just before the step whose
 * destructions they count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "kxIntList.h"
#include "kxPtrList.h"
#include "kxString.h"
#include "kxStringList.h"
#include "kxTestClasses.h"

namespace {

kxIntList* intList(const std::vector<kxInt32>& values) {
  kxIntList* list = kxIntList_ctor(nullptr, true);
  // The address of the loop copy is enough: an int list does not store the pointer but copies the
  // four bytes it points at.
  for (kxInt32 v : values) kxList_pushBack(list, &v);
  return list;
}

kxInt32 valueOf(kxListItem* item) { return *static_cast<kxInt32*>(item->data); }

// Walks the chain from first to last, checking every back link and the count on the way.
std::vector<kxInt32> forward(kxList* list) {
  std::vector<kxInt32> out;
  kxListItem* before = nullptr;
  for (kxListItem* item = list->first; item; item = item->next) {
    EXPECT_EQ(item->prev, before);
    out.push_back(valueOf(item));
    before = item;
  }
  // The final item reached by next links must also be the one the list calls last.
  EXPECT_EQ(list->last, before);
  EXPECT_EQ(kxContainer_getSize(list), static_cast<kxInt32>(out.size()));
  return out;
}

// Uses only prev links; after forward has checked the next links this shows both directions agree.
std::vector<kxInt32> backward(kxList* list) {
  std::vector<kxInt32> out;
  for (kxListItem* item = list->last; item; item = item->prev) out.push_back(valueOf(item));
  return out;
}

kxList* shapeList() {
  kxList* list = kxList_ctor(nullptr, true);
  // The list makes and owns its own copy of each pushed shape and finds by comparing the shapes'
  // contents, as ObjectElementsAreTheListsOwnCopies checks.
  kxList_describe(list, {sizeof(kxTestShape), false, &kxCtorOf<kxTestShape>}, &kxElement_compareObjects);
  return list;
}

void pushShape(kxList* list, kxInt32 side) {
  kxTestShape* shape = kxTestShape_ctor(nullptr, true);
  shape->side = side;
  kxList_pushBack(list, shape);
  // The caller's shape can go at once, since the list holds a copy, not this object.
  kxOOP_release(shape);
}

// kxList_getAt answers the element's data, not its item.
kxInt32 sideAt(kxList* list, kxInt32 index) { return static_cast<kxTestShape*>(kxList_getAt(list, index))->side; }

}  // namespace

TEST(List, FreshListIsEmptyAndItsOwnItemManager) {
  kxList* list = kxList_ctor(nullptr, true);
  // A new list manages its own items with the default item constructor.
  EXPECT_EQ(list->itemManager, list);
  EXPECT_EQ(list->itemConstructor, &kxCtorOf<kxListItem>);
  EXPECT_EQ(list->first, nullptr);
  EXPECT_EQ(list->last, nullptr);
  EXPECT_EQ(kxContainer_getSize(list), 0);
  kxOOP_release(list);
}

TEST(List, EveryOperationOnTheEmptyListAnswersNull) {
  kxIntList* list = intList({});
  kxInt32 key = 1;
  EXPECT_EQ(kxList_getFront(list), nullptr);
  EXPECT_EQ(kxList_getBack(list), nullptr);
  EXPECT_EQ(kxList_getAt(list, 0), nullptr);
  EXPECT_EQ(kxList_getItemAt(list, 0), nullptr);
  EXPECT_EQ(kxList_find(list, &key), nullptr);
  EXPECT_EQ(kxList_popFront(list), nullptr);
  EXPECT_EQ(kxList_popBack(list), nullptr);
  EXPECT_EQ(kxList_removeAt(list, 0), nullptr);
  EXPECT_EQ(kxList_removeItem(list, nullptr), nullptr);
  EXPECT_EQ(kxList_insertPrev(list, nullptr, &key), nullptr);
  EXPECT_EQ(kxList_insertNext(list, nullptr, &key), nullptr);
  // Sorting and emptying an empty list must do nothing and must not fail.
  kxSequenceContainer_sort(list, &kxIntList_compare_func);
  kxList_empty(list);
  EXPECT_TRUE(forward(list).empty());
  kxOOP_release(list);
}

TEST(List, PushAndInsertLinkInBothDirections) {
  kxIntList* list = intList({});
  kxInt32 v[] = {0, 1, 2, 3, 4, 5, 6};
  kxListItem* three = kxList_pushBack(list, &v[3]);
  kxListItem* one = kxList_pushFront(list, &v[1]);
  kxList_insertNext(list, one, &v[2]);                       // inner: between 1 and 3
  kxList_insertPrev(list, three, &v[2]);                     // inner: between 2 and 3
  kxListItem* zero = kxList_insertPrev(list, one, &v[0]);    // on the first item: a pushFront
  kxListItem* four = kxList_insertNext(list, three, &v[4]);  // on the last item: a pushBack
  // Traced: [3], then [1,3], [1,2,3], [1,2,2,3], then the two edge inserts give [0,1,2,2,3,4]. The
  // edge inserts move first and last.
  EXPECT_EQ(list->first, zero);
  EXPECT_EQ(list->last, four);
  EXPECT_EQ(forward(list), (std::vector<kxInt32>{0, 1, 2, 2, 3, 4}));
  EXPECT_EQ(backward(list), (std::vector<kxInt32>{4, 3, 2, 2, 1, 0}));
  EXPECT_EQ(*static_cast<kxInt32*>(kxList_getFront(list)), 0);
  EXPECT_EQ(*static_cast<kxInt32*>(kxList_getBack(list)), 4);
  // Index 3 is the second of the two 2s.
  EXPECT_EQ(*static_cast<kxInt32*>(kxList_getAt(list, 3)), 2);
  kxOOP_release(list);
}

TEST(List, RemovalReturnsTheDocumentedNeighbour) {
  enum Op { PopFront, PopBack, RemoveItem, RemoveAt };
  struct Case {
    Op op;
    kxInt32 index;     // item for RemoveItem, position for RemoveAt
    kxInt32 returned;  // value in the returned item, or -1 for null
    std::vector<kxInt32> left;
  };
  // On [1,2,3], popFront and popBack return the new end item. removeItem and removeAt return the
  // previous item, or the next one when the first is removed. An index out of range returns null
  // and leaves the list whole.
  const Case cases[] = {
      {PopFront, 0, 2, {2, 3}},           {PopBack, 0, 2, {1, 2}},
      {RemoveItem, 0, 2, {2, 3}},         {RemoveItem, 1, 1, {1, 3}},
      {RemoveItem, 2, 2, {1, 2}},         {RemoveAt, 1, 1, {1, 3}},
      {RemoveAt, 2, 2, {1, 2}},           {RemoveAt, -1, -1, {1, 2, 3}},
      {RemoveAt, 3, -1, {1, 2, 3}},       {RemoveAt, INT_MIN, -1, {1, 2, 3}},
      {RemoveAt, INT_MAX, -1, {1, 2, 3}},
  };
  for (const Case& k : cases) {
    kxIntList* list = intList({1, 2, 3});
    kxListItem* result = nullptr;
    switch (k.op) {
      case PopFront:
        result = kxList_popFront(list);
        break;
      case PopBack:
        result = kxList_popBack(list);
        break;
      case RemoveItem:
        result = kxList_removeItem(list, kxList_getItemAt(list, k.index));
        break;
      case RemoveAt:
        result = kxList_removeAt(list, k.index);
        break;
    }
    // -1 stands for a null result, as in the table.
    EXPECT_EQ(result ? valueOf(result) : -1, k.returned) << k.op << " " << k.index;
    EXPECT_EQ(forward(list), k.left) << k.op << " " << k.index;
    kxOOP_release(list);
  }
}

// With one element no neighbour remains, so each of the four removals answers null and both ends
// are cleared.
TEST(List, RemovingTheOnlyElementLeavesAnEmptyList) {
  for (int op = 0; op < 4; ++op) {
    kxIntList* list = intList({7});
    kxListItem* result = op == 0   ? kxList_popFront(list)
                         : op == 1 ? kxList_popBack(list)
                         : op == 2 ? kxList_removeItem(list, list->first)
                                   : kxList_removeAt(list, 0);
    EXPECT_EQ(result, nullptr) << op;
    EXPECT_EQ(list->first, nullptr) << op;
    EXPECT_EQ(list->last, nullptr) << op;
    EXPECT_EQ(kxContainer_getSize(list), 0) << op;
    kxOOP_release(list);
  }
}

TEST(List, IndexesOutsideTheListGiveNull) {
  kxIntList* list = intList({1, 2, 3});
  // Includes the extremes, so an index that overflows or wraps must not reach an item.
  for (kxInt32 index : {-1, 3, 4, 1000, INT_MAX, INT_MIN}) {
    EXPECT_EQ(kxList_getItemAt(list, index), nullptr) << index;
    EXPECT_EQ(kxList_getAt(list, index), nullptr) << index;
  }
  EXPECT_EQ(valueOf(kxList_getItemAt(list, 2)), 3);
  kxOOP_release(list);
}

TEST(List, FindReturnsTheFirstMatchFromTheFront) {
  kxIntList* list = intList({4, 2, 7, 2});
  kxInt32 two = 2;
  kxInt32 missing = 5;
  // The first 2 from the front is at index 1, not index 3.
  EXPECT_EQ(kxList_find(list, &two), kxList_getItemAt(list, 1));
  EXPECT_EQ(kxList_find(list, &missing), nullptr);
  kxOOP_release(list);

  kxList* plain = kxList_ctor(nullptr, true);  // no compare function: nothing can match
  // Elements of 4 bytes with no compare function.
  kxList_describe(plain, {4, false, nullptr}, nullptr);
  kxList_pushBack(plain, &two);
  EXPECT_EQ(kxList_find(plain, &two), nullptr);
  kxOOP_release(plain);
}

TEST(List, SortMovesElementsNotItems) {
  kxIntList* list = intList({5, 3, 9, 1, 5, 2});
  kxListItem* firstItem = list->first;
  kxSequenceContainer_sort(list, &kxIntList_compare_func);
  EXPECT_EQ(forward(list), (std::vector<kxInt32>{1, 2, 3, 5, 5, 9}));
  // The sort moves data between items: the same first item now holds the smallest value.
  EXPECT_EQ(list->first, firstItem);
  EXPECT_EQ(valueOf(firstItem), 1);
  kxOOP_release(list);
}

TEST(List, SortUsesTheGivenCompareAndIsNotStable) {
  struct Tagged {
    kxInt32 key;
    char tag;
  };
  Tagged a{2, 'a'}, b{2, 'b'}, one{1, 'c'};
  kxPtrList* list = kxPtrList_ctor(nullptr, true);
  for (Tagged* t : {&a, &b, &one}) kxList_pushBack(list, t);
  kxSequenceContainer_sort(list, [](const void* x, const void* y) {
    return kxList_order(static_cast<const Tagged*>(x)->key, static_cast<const Tagged*>(y)->key);
  });
  std::string order;
  for (kxListItem* item = list->first; item; item = item->next) order += static_cast<Tagged*>(item->data)->tag;
  // Traced from a(2), b(2), c(1): c moves to the front and the equal keys come out as b before a,
  // the reverse of insertion.
  EXPECT_EQ(order, "cba");
  kxOOP_release(list);
}

TEST(List, SortHandlesWorstCaseInputs) {
  struct Case {
    const char* name;
    kxInt32 n;
    kxInt32 (*make)(kxInt32 i, kxInt32 n);
  };
  // Sorted, reversed, all-equal and other patterned inputs. The million-element rows would take
  // very long if the sort went quadratic on them.
  const Case cases[] = {
      {"sorted", 200000, [](kxInt32 i, kxInt32) { return i; }},
      {"reversed", 200000, [](kxInt32 i, kxInt32 n) { return n - i; }},
      {"all equal", 200000, [](kxInt32, kxInt32) { return 7; }},
      {"organ pipe", 200000, [](kxInt32 i, kxInt32 n) { return std::min(i, n - i); }},
      {"mostly one value", 200000, [](kxInt32 i, kxInt32) { return i % 10 == 0 ? 0 : 1; }},
      {"sawtooth", 200000, [](kxInt32 i, kxInt32) { return i % 1000; }},
      {"scrambled", 200000, [](kxInt32 i, kxInt32) { return static_cast<kxInt32>((i * 2654435761u) >> 8); }},
      {"sorted, a million", 1000000, [](kxInt32 i, kxInt32) { return i; }},
      {"reversed, a million", 1000000, [](kxInt32 i, kxInt32 n) { return n - i; }},
  };
  for (const Case& k : cases) {
#ifdef KX_SANITIZE
    // The longest lists check that the sort stays fast; the sanitizers' allocator makes building
    // them take most of this test's time there, where the shorter ones check the memory use.
    if (k.n > 200000) continue;
#endif
    // The sorted vector is the reference the list is checked against.
    std::vector<kxInt32> values(static_cast<size_t>(k.n));
    for (kxInt32 i = 0; i < k.n; ++i) values[static_cast<size_t>(i)] = k.make(i, k.n);
    kxIntList* list = intList(values);
    kxSequenceContainer_sort(list, &kxIntList_compare_func);
    std::sort(values.begin(), values.end());
    // EXPECT_TRUE on the comparison keeps a failure from printing vectors of a million values.
    EXPECT_TRUE(forward(list) == values) << k.name;
    kxOOP_release(list);
  }
}

TEST(List, SortSurvivesAnInconsistentCompare) {
  std::vector<kxInt32> values(1000);
  for (kxInt32 i = 0; i < 1000; ++i) values[static_cast<size_t>(i)] = (i * 7919) % 1000;
  kxIntList* list = intList(values);
  // The compare answers -1, 0 or 1 at random, ignoring its arguments. The lambda captures nothing,
  // so it converts to a plain function pointer and keeps its state in a static.
  kxSequenceContainer_sort(list, [](const void*, const void*) {
    static unsigned state = 1;
    state = state * 1103515245u + 12345u;
    return static_cast<int>(state >> 16) % 3 - 1;
  });
  // forward also checks links and size, so the list must remain a valid chain of the same 1000
  // elements.
  std::vector<kxInt32> after = forward(list);
  std::sort(after.begin(), after.end());
  std::sort(values.begin(), values.end());
  EXPECT_TRUE(after == values);  // any order, but every element kept once
  kxOOP_release(list);
}

TEST(List, QuickSortIgnoresRangesItCannotWalk) {
  kxIntList* list = intList({3, 2, 1});
  kxListItem* lo = list->first;
  kxListItem* hi = list->last;
  // kxList_quickSort sorts the inclusive range from its first to its second item. Reversed ends, a
  // null end and a null compare must all leave the list alone, and so must a whole-list sort
  // without a compare.
  kxList_quickSort(hi, lo, &kxIntList_compare_func);  // hi does not follow lo
  kxList_quickSort(nullptr, hi, &kxIntList_compare_func);
  kxList_quickSort(lo, nullptr, &kxIntList_compare_func);
  kxList_quickSort(lo, hi, nullptr);
  kxSequenceContainer_sort(list, nullptr);
  EXPECT_EQ(forward(list), (std::vector<kxInt32>{3, 2, 1}));
  // Sorting only [2,1] gives [1,2] and leaves the 3 before it untouched.
  kxList_quickSort(lo->next, hi, &kxIntList_compare_func);  // a sub-range only
  EXPECT_EQ(forward(list), (std::vector<kxInt32>{3, 1, 2}));
  kxOOP_release(list);
}

TEST(List, AssignReplacesTheElementsWithCopies) {
  kxIntList* source = intList({1, 2, 3});
  kxIntList* destination = intList({9, 8});
  EXPECT_TRUE(kxBaseClass_assign(destination, source));
  EXPECT_EQ(forward(destination), (std::vector<kxInt32>{1, 2, 3}));
  // The copies have their own storage, so emptying the destination leaves the source intact.
  EXPECT_NE(destination->first->data, source->first->data);
  kxList_empty(destination);
  EXPECT_EQ(forward(source), (std::vector<kxInt32>{1, 2, 3}));

  // Assigning a list to itself succeeds and keeps its contents.
  EXPECT_TRUE(kxBaseClass_assign(source, source));
  EXPECT_EQ(forward(source), (std::vector<kxInt32>{1, 2, 3}));
  kxOOP_release(source);
  kxOOP_release(destination);
}

TEST(List, AssignRefusesWhatIsNotAListOfTheSameElements) {
  kxIntList* destination = intList({4, 5});
  kxPtrList* pointers = kxPtrList_ctor(nullptr, true);
  kxList_pushBack(pointers, destination);
  kxTestShape* shape = kxTestShape_ctor(nullptr, true);
  // A pointer list's elements differ from an int list's, so it is refused, as are a non-list
  // object and null. The destination keeps [4,5].
  EXPECT_FALSE(kxBaseClass_assign(destination, pointers));
  EXPECT_FALSE(kxBaseClass_assign(destination, shape));
  EXPECT_FALSE(kxBaseClass_assign(destination, nullptr));
  EXPECT_EQ(forward(destination), (std::vector<kxInt32>{4, 5}));
  kxOOP_release(shape);
  kxOOP_release(pointers);
  kxOOP_release(destination);
}

TEST(List, AssignOfObjectElementsClonesThem) {
  kxList* source = shapeList();
  pushShape(source, 4);
  pushShape(source, 6);
  kxList* destination = shapeList();
  pushShape(destination, 1);
  kxTestCount.destroyed = 0;
  EXPECT_TRUE(kxBaseClass_assign(destination, source));
  // Only the destination's single old shape is destroyed; the source's shapes are cloned, not
  // moved.
  EXPECT_EQ(kxTestCount.destroyed, 1);  // the old element
  ASSERT_EQ(kxContainer_getSize(destination), 2);
  EXPECT_NE(kxList_getAt(destination, 0), kxList_getAt(source, 0));
  EXPECT_EQ(sideAt(destination, 0), 4);
  EXPECT_EQ(sideAt(destination, 1), 6);
  kxOOP_release(source);
  kxOOP_release(destination);
}

TEST(List, CloneDeepCopiesObjectElementsInOrder) {
  kxList* source = shapeList();
  for (kxInt32 side : {5, 1, 8}) pushShape(source, side);
  kxList* manager = kxList_ctor(nullptr, true);
  // The source now names another item manager, yet the clone below still manages its own items.
  kxContainer_setItemManager(source, manager);
  kxList* copy = kxList_newop();
  ASSERT_EQ(kxBaseClass_clone(source, copy), copy);
  EXPECT_EQ(copy->itemManager, copy);
  ASSERT_EQ(kxContainer_getSize(copy), 3);
  for (kxInt32 i = 0; i < 3; ++i) {
    EXPECT_NE(kxList_getAt(copy, i), kxList_getAt(source, i));
    EXPECT_EQ(sideAt(copy, i), sideAt(source, i));
  }
  // Changing a cloned shape must not reach the source, so the clone is deep.
  static_cast<kxTestShape*>(kxList_getAt(copy, 0))->side = 99;
  EXPECT_EQ(sideAt(source, 0), 5);
  kxTestCount.destroyed = 0;
  kxList_empty(copy);
  // Emptying the copy destroys its three clones, and the source's shapes survive.
  EXPECT_EQ(kxTestCount.destroyed, 3);
  EXPECT_EQ(sideAt(source, 2), 8);
  // Cloning onto itself or onto null yields null.
  EXPECT_EQ(kxBaseClass_clone(copy, copy), nullptr);
  EXPECT_EQ(kxBaseClass_clone(copy, nullptr), nullptr);
  kxContainer_setItemManager(source, source);
  kxOOP_release(copy);
  kxOOP_release(source);
  kxOOP_release(manager);
}

TEST(List, ObjectElementsAreTheListsOwnCopies) {
  kxList* list = shapeList();
  kxTestShape* given = kxTestShape_ctor(nullptr, true);
  given->side = 2;
  kxList_pushBack(list, given);
  given->side = 11;
  // The list holds the shape as it was when pushed; the later change to given does not reach it.
  EXPECT_EQ(sideAt(list, 0), 2);
  // find compares contents: side 11 does not match the stored 2, but side 2 does again.
  EXPECT_NE(kxList_find(list, given), kxList_getItemAt(list, 0));
  given->side = 2;
  EXPECT_EQ(kxList_find(list, given), kxList_getItemAt(list, 0));
  kxTestCount.destroyed = 0;
  kxOOP_release(list);
  // Releasing the list destroys only its own copy; given is untouched.
  EXPECT_EQ(kxTestCount.destroyed, 1);
  EXPECT_EQ(given->side, 2);
  kxOOP_release(given);
}

TEST(List, StoredPointersAreNeverFreed) {
  kxPtrList* list = kxPtrList_ctor(nullptr, true);
  // The element is a pointer, 8 bytes on this target, stored as is.
  EXPECT_EQ(kxSequenceContainer_getElementSize(list), 8);
  EXPECT_TRUE(list->storePointer);
  std::vector<void*> blocks;
  for (int i = 0; i < 4; ++i) {
    blocks.push_back(kxm_alloc(16));
    kxList_pushBack(list, blocks.back());
  }
  EXPECT_EQ(kxList_getFront(list), blocks[0]);
  EXPECT_EQ(kxList_find(list, blocks[2]), kxList_getItemAt(list, 2));
  kxList_popFront(list);
  kxList_removeAt(list, 1);
  kxPtrList* copy = kxPtrList_newop();
  kxBaseClass_clone(list, copy);
  // After popFront and removeAt(1), the list holds blocks 1 and 3, so the clone's index 1 is
  // blocks[3].
  EXPECT_EQ(kxList_getAt(copy, 1), blocks[3]);
  kxOOP_release(copy);
  kxOOP_release(list);
  for (void* block : blocks) {
    std::memset(block, 0, 16);  // still ours: the sanitizer would flag a freed block
    kxm_free(block);
  }
}

TEST(List, TypedCompareFunctionsAnswerMinusOneZeroOrOne) {
  kxInt32 small = -5, big = 7;
  kxUInt64 low = 1, high = ~0ull;
  struct Case {
    kxCompareFunc compare;
    const void* a;
    const void* b;
    int expected;
  };
  // Results are exactly -1, 0 or 1, and null orders before non-null. The plain functions compare
  // the values pointed at; the _ptr ones compare the pointer values themselves. The int form reads
  // them as signed (-3 < 2) and the pointer form as unsigned (~0 > 1).
  const Case cases[] = {
      {&kxIntList_compare_func, &small, &big, -1},
      {&kxIntList_compare_func, &big, &small, 1},
      {&kxIntList_compare_func, &big, &big, 0},
      {&kxIntList_compare_func, nullptr, &big, -1},
      {&kxIntList_compare_func, nullptr, nullptr, 0},
      {&kxIntList_compare_func_ptr, reinterpret_cast<void*>(-3), reinterpret_cast<void*>(2), -1},
      {&kxIntList_compare_func_ptr, reinterpret_cast<void*>(9), reinterpret_cast<void*>(2), 1},
      {&kxPtrList_compare_func, &low, &high, -1},
      {&kxPtrList_compare_func, &high, &low, 1},
      {&kxPtrList_compare_func, &high, nullptr, 1},
      {&kxPtrList_compare_func_ptr, reinterpret_cast<void*>(~0ull), reinterpret_cast<void*>(1), 1},
      {&kxPtrList_compare_func_ptr, &low, &low, 0},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(cases[i].compare(cases[i].a, cases[i].b), cases[i].expected) << i;
  }
}

TEST(List, TypedListsDescribeTheirElements) {
  kxIntList* ints = kxIntList_ctor(nullptr, true);
  // Ints are 4 bytes, stored by value and compared as ints. Pointer lists compare pointer values,
  // have no element constructor and are still of class kxList.
  EXPECT_EQ(kxSequenceContainer_getElementSize(ints), 4);
  EXPECT_FALSE(ints->storePointer);
  EXPECT_EQ(ints->compareFunction, &kxIntList_compare_func);
  kxPtrList* pointers = kxPtrList_ctor(nullptr, true);
  EXPECT_EQ(pointers->compareFunction, &kxPtrList_compare_func_ptr);
  EXPECT_EQ(pointers->elementConstructor, nullptr);
  EXPECT_TRUE(kxOOP_objectIsClassOf(pointers, "kxList"));
  kxOOP_release(ints);
  kxOOP_release(pointers);
}

TEST(List, StringListKeepsItsOwnCopies) {
  kxStringList* list = kxStringList_ctor(nullptr, true);
  // Each element is a whole kxString, so pushing copies the string.
  EXPECT_EQ(kxSequenceContainer_getElementSize(list), static_cast<kxInt32>(sizeof(kxString)));
  kxString* given = kxString_ctor(nullptr, true);
  kxString_set(given, "pear");
  kxList_pushBack(list, given);
  kxString_set(given, "apple");
  kxList_pushBack(list, given);
  kxString_set(given, "fig");
  EXPECT_STREQ(kxString_get(static_cast<kxString*>(kxList_getFront(list))), "pear");
  // Traced: "pear" and "apple" were pushed, then given became "fig". The front is still "pear",
  // "fig" is not found, and "apple" matches the last item.
  EXPECT_EQ(kxList_find(list, given), nullptr);
  kxString_set(given, "apple");
  EXPECT_EQ(kxList_find(list, given), list->last);

  kxStringList* copy = kxStringList_newop();
  ASSERT_EQ(kxBaseClass_clone(list, copy), copy);
  // Releasing the original must not affect the clone, since the clone's strings are its own.
  kxOOP_release(list);  // the clone's strings are its own
  kxSequenceContainer_sort(copy, &kxStringList_compare_func);
  EXPECT_STREQ(kxString_get(static_cast<kxString*>(kxList_getAt(copy, 0))), "apple");
  EXPECT_STREQ(kxString_get(static_cast<kxString*>(kxList_getAt(copy, 1))), "pear");
  kxOOP_release(copy);
  kxOOP_release(given);
}

TEST(List, StringCompareOrdersByBytes) {
  kxString* a = kxString_ctor(nullptr, true);
  kxString* b = kxString_ctor(nullptr, true);
  kxString_set(a, "abc");
  kxString_set(b, "abd");
  // "abc" and "abd" differ at the last byte, so the order follows that byte. A null string orders
  // first.
  EXPECT_EQ(kxStringList_compare_func(a, b), -1);
  EXPECT_EQ(kxStringList_compare_func(b, a), 1);
  EXPECT_EQ(kxStringList_compare_func(a, a), 0);
  EXPECT_EQ(kxStringList_compare_func(nullptr, a), -1);
  kxOOP_release(a);
  kxOOP_release(b);
}
