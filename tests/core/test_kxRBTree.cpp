/*
 * Tests kxRBTree, an ordered container kept as a red-black tree, and its iterator under three
 * element descriptors: ints copied by value, stored int pointers, and kxTestShape objects made by
 * a constructor. Handles supplies the caller's side of each element, and a std::set serves as the
 * oracle for contents and walk order. isValidRBTree checks the tree's rules after changes, and
 * liveBlocks counts allocator blocks to catch repeated leaks. The cases cover the fresh state,
 * sorted and large inputs, emptying, bad input, compare functions that break the rules,
 * duplicates, pop, clone, long random runs and repeated use.
 */
#include <gtest/gtest.h>
#include <mimalloc.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "kxRBTree.h"
#include "kxRBTreeIterator.h"
#include "kxTestClasses.h"

namespace {

// (x > y) - (x < y) gives -1, 0 or 1 without the overflow that x - y would hit, for example with
// INT_MIN and 1.
int compareInts(const void* a, const void* b) {
  kxInt32 x = *static_cast<const kxInt32*>(a);
  kxInt32 y = *static_cast<const kxInt32*>(b);
  return (x > y) - (x < y);
}

int compareShapes(const void* a, const void* b) {
  kxInt32 x = static_cast<const kxTestShape*>(a)->side;
  kxInt32 y = static_cast<const kxTestShape*>(b)->side;
  return (x > y) - (x < y);
}

// How a tree holds its elements; plain ints, pointers to ints and kxTestShape objects all order
// by one integer, so one oracle serves them all.
struct TreeKind {
  const char* name;
  // size is the stored element size; storePointer keeps the caller's pointer; a non-null
  // constructor makes elements objects that are cloned in.
  kxInt32 size;
  bool storePointer;
  kxCtorFn constructor;
  kxCompareFunc compare;
};

// Lets gtest print a parameter by its name in messages instead of its raw bytes.
void PrintTo(const TreeKind& kind, std::ostream* os) { *os << kind.name; }

const TreeKind kPlain{"plain", sizeof(kxInt32), false, nullptr, compareInts};
// Stores int addresses but compares the pointed-to ints, so the int oracle still applies.
const TreeKind kPointer{"pointer", sizeof(void*), true, nullptr, compareInts};
const TreeKind kObject{"object", sizeof(kxTestShape), false, &kxCtorOf<kxTestShape>, compareShapes};

// Sets the constructor, the size and the compare on a fresh tree before any element is pushed.
kxRBTree* makeTree(const TreeKind& kind) {
  kxRBTree* tree = kxRBTree_ctor(nullptr, true);
  kxSequenceContainer_setElementConstructor(tree, kind.constructor);
  kxSequenceContainer_setElementSize(tree, kind.size, kind.storePointer);
  kxContainer_setCompareFunction(tree, kind.compare);
  return tree;
}

// The caller's handles for integer values, in the form a tree of the kind takes them: the address
// of an int (stable, so stored pointers stay valid) or a shape with that side.
class Handles {
 public:
  explicit Handles(const TreeKind& kind) : kind_(kind) {}
  Handles(const Handles&) = delete;
  Handles& operator=(const Handles&) = delete;
  ~Handles() {
    // Shapes are released here, so for pointer trees the Handles must outlive any tree still
    // holding them.
    for (auto& [value, shape] : shapes_) kxOOP_release(shape);
  }

  void* operator()(kxInt32 value) {
    // std::map nodes never move, so the address of an int stays valid while the tree stores it.
    // Asking again for the same value gives the same address.
    if (!kind_.constructor) return &ints_.try_emplace(value, value).first->second;
    // A shape is made once per value and reused on later calls with the same value.
    auto [slot, added] = shapes_.try_emplace(value, nullptr);
    if (added) {
      slot->second = kxTestShape_ctor(nullptr, true);
      slot->second->side = value;
    }
    return slot->second;
  }

  kxInt32 valueOf(const void* data) const {
    return kind_.constructor ? static_cast<const kxTestShape*>(data)->side : *static_cast<const kxInt32*>(data);
  }

 private:
  // Held by reference: the TreeKind must outlive this object.
  const TreeKind& kind_;
  std::map<kxInt32, kxInt32> ints_;
  std::map<kxInt32, kxTestShape*> shapes_;
};

// Blocks in use in the allocator's heap. The engine allocates there, out of the sanitizer's sight,
// and so does the rest of the process: only a repeated leak stands out from the noise.
long liveBlocks() {
  long used = 0;
  // Adds each heap area's count of used blocks; answering true keeps the visit going.
  auto countArea = [](const mi_heap_t*, const mi_heap_area_t* area, void*, size_t, void* total) {
    *static_cast<long*>(total) += static_cast<long>(area->used);
    return true;
  };
  // false asks for areas only, not a visit of each block.
  mi_heap_visit_blocks(mi_heap_get_default(), false, countArea, &used);
  return used;
}

// A null child counts as black.
bool isRed(const kxRBTreeItem* item) { return item && item->red; }

// Checks the red-black rules without recursion: black root, no red item with a red child, one
// black height on every path, as many items as the count says, and the height bound.
::testing::AssertionResult isValidRBTree(const kxRBTree* tree) {
  if (isRed(tree->root)) return ::testing::AssertionFailure() << "red root";
  struct Frame {
    const kxRBTreeItem* item;
    int blacks;
    int depth;
  };
  // Each frame carries the black items counted above it and its depth; the first null reached
  // fixes the black height that every other null must match.
  std::vector<Frame> stack{{tree->root, 0, 0}};
  int blackHeight = -1;
  int items = 0;
  int height = 0;
  while (!stack.empty()) {
    Frame f = stack.back();
    stack.pop_back();
    if (!f.item) {
      if (blackHeight < 0) blackHeight = f.blacks;
      if (f.blacks != blackHeight) return ::testing::AssertionFailure() << "unequal black heights";
      continue;
    }
    ++items;
    height = std::max(height, f.depth + 1);
    if (f.item->red && (isRed(f.item->left) || isRed(f.item->right))) {
      return ::testing::AssertionFailure() << "red item with a red child";
    }
    int blacks = f.blacks + (f.item->red ? 0 : 1);
    stack.push_back({f.item->left, blacks, f.depth + 1});
    stack.push_back({f.item->right, blacks, f.depth + 1});
  }
  if (items != tree->count) return ::testing::AssertionFailure() << items << " items, count " << tree->count;
  // A red-black tree of n items is at most 2*log2(n+1) high; for 1000 items that is about 19.9, so
  // a height of 20 fails.
  if (height > 2 * std::log2(items + 1.0)) return ::testing::AssertionFailure() << "height " << height;
  return ::testing::AssertionSuccess();
}

int heightOf(const kxRBTree* tree) {
  // Height counts items on the longest root-to-null path; an empty tree gives 0.
  std::vector<std::pair<const kxRBTreeItem*, int>> stack{{tree->root, 0}};
  int height = 0;
  while (!stack.empty()) {
    auto [item, depth] = stack.back();
    stack.pop_back();
    if (!item) continue;
    height = std::max(height, depth + 1);
    stack.push_back({item->left, depth + 1});
    stack.push_back({item->right, depth + 1});
  }
  return height;
}

// The elements in walking order: first/next ascending, last/prev descending. Stepping again once
// the walk has run off the end must keep answering null.
std::vector<kxInt32> walkRBTree(kxRBTree* tree, const Handles& handles, bool descending) {
  kxRBTreeIterator* it = kxRBTreeIterator_ctor(nullptr, true);
  std::vector<kxInt32> seen;
  // Descending walks start from the last item and step back with prev; ascending walks start from
  // the first and step forward with next.
  kxContainerItem* item = descending ? kxIterator_last(it, tree) : kxIterator_first(it, tree);
  for (; item; item = descending ? kxIterator_prev(it) : kxIterator_next(it)) {
    seen.push_back(handles.valueOf(item->data));
  }
  EXPECT_EQ(kxIterator_next(it), nullptr);
  EXPECT_EQ(kxIterator_prev(it), nullptr);
  kxOOP_release(it);
  return seen;
}

void expectSameWalks(kxRBTree* tree, const Handles& handles, const std::set<kxInt32>& oracle) {
  // std::set is already sorted, so its forward and reverse ranges give the expected walks.
  std::vector<kxInt32> ascending(oracle.begin(), oracle.end());
  std::vector<kxInt32> descending(oracle.rbegin(), oracle.rend());
  EXPECT_EQ(walkRBTree(tree, handles, false), ascending);
  EXPECT_EQ(walkRBTree(tree, handles, true), descending);
}

std::vector<kxInt32> range(kxInt32 from, kxInt32 to) {
  std::vector<kxInt32> values;
  // Inclusive at both ends; from greater than to gives an empty vector.
  for (kxInt32 v = from; v <= to; ++v) values.push_back(v);
  return values;
}

}  // namespace

TEST(RBTree, FreshTreeItemAndClasses) {
  kxRBTree* tree = kxRBTree_ctor(nullptr, true);
  EXPECT_EQ(tree->root, nullptr);
  EXPECT_EQ(kxContainer_getSize(tree), 0);
  EXPECT_EQ(tree->itemManager, tree);
  EXPECT_EQ(tree->itemConstructor, &kxCtorOf<kxRBTreeItem>);
  EXPECT_EQ(tree->compareFunction, nullptr);
  // &tree->count is only a non-null element; with no items there is nothing to compare against.
  EXPECT_EQ(kxRBTree_find(tree, &tree->count), nullptr);  // empty: the missing compare is never called

  kxRBTreeItem* item = kxRBTreeItem_ctor(nullptr, true);
  EXPECT_EQ(item->red, 0);
  EXPECT_EQ(item->left, nullptr);
  EXPECT_EQ(item->right, nullptr);
  EXPECT_EQ(item->data, nullptr);
  kxOOP_release(item);
  kxRBTreeIterator* it = kxRBTreeIterator_ctor(nullptr, true);

  struct Case {
    kxClassRecord* record;
    const char* parent;
  };
  // Each class record must name its parent class and be at version 1.
  for (const Case& c :
       {Case{kxRBTreeClass_Instance(), "kxSequenceContainer"}, Case{kxRBTreeItemClass_Instance(), "kxContainerItem"},
        Case{kxRBTreeIteratorClass_Instance(), "kxIterator"}}) {
    SCOPED_TRACE(c.record->name);
    EXPECT_STREQ(c.record->parent->name, c.parent);
    EXPECT_EQ(c.record->version, 1u);
  }
  kxOOP_release(it);
  kxOOP_release(tree);
}

TEST(RBTree, AscendingThousandStaysBalanced) {
  kxRBTree* tree = makeTree(kPlain);
  Handles handles(kPlain);
  // Sorted input is the worst case for an unbalanced tree, which would reach height 1000; the
  // rotations keep it at 20 or less.
  for (kxInt32 v = 1; v <= 1000; ++v) ASSERT_NE(kxRBTree_push(tree, handles(v)), nullptr) << v;
  EXPECT_EQ(kxContainer_getSize(tree), 1000);
  EXPECT_EQ(tree->root->red, 0);
  EXPECT_LE(heightOf(tree), 20);
  EXPECT_TRUE(isValidRBTree(tree));
  std::vector<kxInt32> ascending = range(1, 1000);
  EXPECT_EQ(walkRBTree(tree, handles, false), ascending);
  std::reverse(ascending.begin(), ascending.end());
  EXPECT_EQ(walkRBTree(tree, handles, true), ascending);
  kxOOP_release(tree);
}

// Emptying and destroying use rotations, not a stack: a big tree must not exhaust anything.
TEST(RBTree, EmptyingBigTreesNeedsNoStack) {
  kxRBTree* tree = makeTree(kPlain);
  // 131072 values copied by value, so the loop variable's address is safe; 2*log2(131073) is just
  // over 34, hence the bound.
  for (kxInt32 v = 0; v < (1 << 17); ++v) kxRBTree_push(tree, &v);
  EXPECT_EQ(tree->count, 1 << 17);
  EXPECT_LE(heightOf(tree), 34);
  kxRBTree_empty(tree);
  EXPECT_EQ(tree->root, nullptr);
  EXPECT_EQ(kxContainer_getSize(tree), 0);
  kxInt32 again = 7;
  EXPECT_NE(kxRBTree_push(tree, &again), nullptr);
  // The emptied tree must take pushes again, now in descending order, and be released while full.
  for (kxInt32 v = 1 << 16; v > 0; --v) kxRBTree_push(tree, &v);
  kxOOP_release(tree);  // destroy empties a full tree
}

TEST(RBTree, EmptyLeavesStoredPointeesAlone) {
  TreeKind shapePointers{"shape pointers", sizeof(void*), true, nullptr, compareShapes};
  kxRBTree* tree = makeTree(shapePointers);
  Handles shapes(kObject);
  // Each shape is raised to count 1, so a release by the tree would show either as a destruction
  // or as a lower count.
  for (kxInt32 v = 0; v < 50; ++v) kxBaseClass_ref(static_cast<kxBaseClass*>(shapes(v)));
  int destroyedBefore = kxTestCount.destroyed;
  for (kxInt32 v = 0; v < 50; ++v) ASSERT_NE(kxRBTree_push(tree, shapes(v)), nullptr);
  // A pointer tree, ordered by side, must neither destroy nor release its pointees on pop or on
  // empty.
  kxRBTree_pop(tree, shapes(10));
  kxRBTree_empty(tree);
  EXPECT_EQ(kxTestCount.destroyed, destroyedBefore);
  for (kxInt32 v = 0; v < 50; ++v) {
    auto* shape = static_cast<kxTestShape*>(shapes(v));
    EXPECT_EQ(shape->side, v);
    EXPECT_EQ(kxBaseClass_getRefCount(shape), 1u);
  }
  kxOOP_release(tree);
}

// Null elements, a missing compare function, a foreign item class, a cleared item manager and
// iterators used out of turn get the failure value, never a crash or a leak.
TEST(RBTree, BadInputGetsTheFailureValue) {
  kxRBTree* tree = makeTree(kPlain);
  kxInt32 one = 1, two = 2;
  EXPECT_EQ(kxRBTree_push(tree, nullptr), nullptr);
  ASSERT_NE(kxRBTree_push(tree, &one), nullptr);
  EXPECT_EQ(kxRBTree_find(tree, nullptr), nullptr);
  // Pop answers 1 here, as it does for absent elements elsewhere, and the count stays at 1.
  EXPECT_EQ(kxRBTree_pop(tree, nullptr), 1);
  EXPECT_EQ(tree->count, 1);

  // Without a compare function, push and find refuse and pop changes nothing.
  kxContainer_setCompareFunction(tree, nullptr);
  EXPECT_EQ(kxRBTree_push(tree, &two), nullptr);
  EXPECT_EQ(kxRBTree_find(tree, &one), nullptr);
  EXPECT_EQ(kxRBTree_pop(tree, &one), 1);
  EXPECT_EQ(tree->count, 1);
  kxContainer_setCompareFunction(tree, compareInts);

  // With no item manager, push still places the element.
  kxContainer_setItemManager(tree, nullptr);
  EXPECT_NE(kxRBTree_push(tree, &two), nullptr);
  kxContainer_setItemManager(tree, tree);

  kxRBTree* foreign = makeTree(kPlain);
  // The item constructor makes plain kxContainerItem objects, not red-black items, so push is
  // refused and nothing is counted.
  kxContainer_setItemConstructor(foreign, &kxCtorOf<kxContainerItem>);
  EXPECT_EQ(kxRBTree_push(foreign, &one), nullptr);
  EXPECT_EQ(foreign->count, 0);

  kxSequenceContainer* notATree = kxSequenceContainer_ctor(nullptr, true);
  kxRBTreeIterator* it = kxRBTreeIterator_ctor(nullptr, true);
  EXPECT_EQ(kxIterator_next(it), nullptr);  // before any start
  EXPECT_EQ(kxIterator_prev(it), nullptr);
  EXPECT_EQ(kxIterator_first(it, nullptr), nullptr);
  EXPECT_EQ(kxIterator_last(it, notATree), nullptr);
  EXPECT_EQ(kxIterator_next(it), nullptr);
  EXPECT_EQ(kxIterator_first(it, foreign), nullptr);         // empty tree
  // The tree holds 1 and 2, so starting from the top yields 2.
  kxContainerItem* highest = kxIterator_start(it, tree, 5);  // any direction but 0 walks from the top
  ASSERT_NE(highest, nullptr);
  EXPECT_EQ(*static_cast<kxInt32*>(highest->data), 2);
  kxOOP_release(it);
  kxOOP_release(notATree);
  kxOOP_release(foreign);
  kxOOP_release(tree);
}

// Compares that break the rules: never equal, always equal, or any sign at random.
int alwaysAfter(const void*, const void*) { return 1; }
int alwaysBefore(const void*, const void*) { return -1; }
int alwaysEqual(const void*, const void*) { return 0; }
int anySign(const void*, const void*) {
  // Seeded, so the run repeats, but the state carries over between calls.
  static std::minstd_rand rng(9);
  return static_cast<int>(rng() % 3) - 1;
}

// However the compare answers, a pass ends and the tree keeps its red-black shape.
TEST(RBTree, CarelessCompareCannotBreakTheShape) {
  struct Case {
    const char* name;
    kxCompareFunc compare;
    bool everEqual;
  };
  // everEqual marks compares that can answer 0, under which later pushes may be refused as
  // duplicates.
  for (const Case& c : {Case{"after", alwaysAfter, false}, Case{"before", alwaysBefore, false},
                        Case{"equal", alwaysEqual, true}, Case{"any", anySign, true}}) {
    SCOPED_TRACE(c.name);
    kxRBTree* tree = makeTree(kPlain);
    kxContainer_setCompareFunction(tree, c.compare);
    for (kxInt32 v = 0; v < 300; ++v) {
      kxRBTreeItem* item = kxRBTree_push(tree, &v);
      if (!c.everEqual) {
        ASSERT_NE(item, nullptr);
      }
      ASSERT_TRUE(isValidRBTree(tree));
    }
    kxInt32 before = tree->count;
    for (kxInt32 v = 0; v < 300; ++v) {
      // A compare that never answers 0 never matches, so pops remove nothing and the count must
      // stay where the pushes left it.
      kxRBTree_pop(tree, &v);
      kxRBTree_find(tree, &v);
      ASSERT_TRUE(isValidRBTree(tree));
    }
    if (!c.everEqual) {
      EXPECT_EQ(tree->count, before);
    }
    kxOOP_release(tree);
  }
}

class RBTreeKinds : public ::testing::TestWithParam<TreeKind> {};

TEST_P(RBTreeKinds, DuplicatesAreRefusedAndTheStoredOneKept) {
  const TreeKind& kind = GetParam();
  kxRBTree* tree = makeTree(kind);
  Handles handles(kind);
  for (kxInt32 v : {5, 3, 8}) ASSERT_NE(kxRBTree_push(tree, handles(v)), nullptr);
  std::map<kxInt32, void*> stored;
  // Kept to check later that refused pushes did not replace what the tree stores.
  for (kxInt32 v : {5, 3, 8}) stored[v] = kxRBTree_find(tree, handles(v))->data;

  Handles others(kind);  // equal elements from other handles
  for (kxInt32 v : {5, 3, 8}) {
    EXPECT_EQ(kxRBTree_push(tree, others(v)), nullptr) << v;
    EXPECT_EQ(kxRBTree_push(tree, handles(v)), nullptr) << v;
  }
  EXPECT_EQ(kxContainer_getSize(tree), 3);
  EXPECT_TRUE(isValidRBTree(tree));
  for (kxInt32 v : {5, 3, 8}) EXPECT_EQ(kxRBTree_find(tree, others(v))->data, stored[v]) << v;
  // Objects are cloned in, pointers kept as they are, plain values copied.
  EXPECT_EQ(stored[5] == handles(5), kind.storePointer);
  // A fresh shape starts at count 0, and the tree must hold its own clone without taking a ref on
  // the caller's shape.
  if (kind.constructor) {
    EXPECT_EQ(kxBaseClass_getRefCount(static_cast<kxBaseClass*>(handles(5))), 0u);
  }
  kxOOP_release(tree);
}

TEST_P(RBTreeKinds, PopOfRootAndOfAbsentElements) {
  const TreeKind& kind = GetParam();
  kxRBTree* tree = makeTree(kind);
  Handles handles(kind);
  EXPECT_EQ(kxRBTree_pop(tree, handles(2)), 1);  // empty tree
  for (kxInt32 v : {1, 2, 3}) kxRBTree_push(tree, handles(v));
  // Pushing 1, 2, 3 makes 2 the root, so the next pop removes the root itself.
  ASSERT_EQ(handles.valueOf(tree->root->data), 2);
  EXPECT_EQ(kxRBTree_pop(tree, handles(2)), 1);
  EXPECT_EQ(kxContainer_getSize(tree), 2);
  EXPECT_TRUE(isValidRBTree(tree));
  expectSameWalks(tree, handles, {1, 3});
  EXPECT_EQ(kxRBTree_find(tree, handles(2)), nullptr);
  // Popping an absent value leaves the size and both walks unchanged.
  EXPECT_EQ(kxRBTree_pop(tree, handles(7)), 1);
  EXPECT_EQ(kxContainer_getSize(tree), 2);
  expectSameWalks(tree, handles, {1, 3});
  kxOOP_release(tree);
}

TEST_P(RBTreeKinds, CloneIsAnIndependentCopy) {
  const TreeKind& kind = GetParam();
  kxRBTree* source = makeTree(kind);
  Handles handles(kind);
  std::set<kxInt32> all;
  for (kxInt32 v = 0; v < 40; ++v) {
    // 17 and 40 share no factor, so (v * 17) % 40 visits each of 0 to 39 exactly once: 0, 17, 34,
    // 11 and so on.
    kxRBTree_push(source, handles((v * 17) % 40));
    all.insert(v);
  }
  kxRBTree* manager = makeTree(kind);
  kxContainer_setItemManager(source, manager);  // a foreign manager is not inherited
  auto* copy = static_cast<kxRBTree*>(kxBaseClass_clone(source, kxRBTree_newop()));
  // Restored so that the source is popped and released through its own manager.
  kxContainer_setItemManager(source, source);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->itemManager, copy);
  EXPECT_EQ(copy->compareFunction, kind.compare);
  EXPECT_EQ(kxContainer_getSize(copy), 40);
  EXPECT_TRUE(isValidRBTree(copy));
  expectSameWalks(copy, handles, all);
  // Only stored pointers are shared with the source; copied values and cloned objects are not.
  EXPECT_EQ(kxRBTree_find(copy, handles(7))->data == kxRBTree_find(source, handles(7))->data, kind.storePointer);

  for (kxInt32 v = 0; v < 40; v += 2) kxRBTree_pop(copy, handles(v));
  EXPECT_EQ(kxContainer_getSize(copy), 20);
  EXPECT_EQ(kxContainer_getSize(source), 40);
  expectSameWalks(source, handles, all);
  // A clone into null or into the source itself is refused and leaves the source as it was.
  EXPECT_EQ(kxBaseClass_clone(source, nullptr), nullptr);
  EXPECT_EQ(kxBaseClass_clone(source, source), nullptr);
  EXPECT_EQ(kxContainer_getSize(source), 40);
  kxOOP_release(copy);
  kxOOP_release(manager);
  kxOOP_release(source);
}

// Random pushes, pops and finds against std::set, with the red-black rules checked after every
// step and both walks compared now and then; finally everything is popped in random order.
TEST_P(RBTreeKinds, RandomOperationsMatchTheOracle) {
  const TreeKind& kind = GetParam();
  struct Case {
    unsigned seed;
    int steps;
    kxInt32 values;  // a small range gives many duplicates and hits
  };
  // Ranges: 64 values give many duplicates and hits, 3000 fewer, and 2^30 values are mostly
  // distinct.
  for (const Case& c : {Case{1, 4000, 64}, Case{2, 6000, 3000}, Case{3, 3000, 1 << 30}}) {
    SCOPED_TRACE(c.seed);
    kxRBTree* tree = makeTree(kind);
    Handles handles(kind);
    std::set<kxInt32> oracle;
    std::mt19937 rng(c.seed);
    std::uniform_int_distribution<kxInt32> value(0, c.values - 1);
    for (int step = 0; step < c.steps; ++step) {
      kxInt32 v = value(rng);
      bool present = oracle.count(v) != 0;
      switch (rng() % 3) {
        case 0:
          // Push must refuse exactly the values the oracle already holds.
          ASSERT_EQ(kxRBTree_push(tree, handles(v)) == nullptr, present) << v;
          oracle.insert(v);
          break;
        case 1:
          // Pop answers 1 whether or not the value was present; the size check below catches a
          // wrong removal.
          ASSERT_EQ(kxRBTree_pop(tree, handles(v)), 1);
          oracle.erase(v);
          break;
        default: {
          kxRBTreeItem* found = kxRBTree_find(tree, handles(v));
          ASSERT_EQ(found != nullptr, present) << v;
          if (found) {
            ASSERT_EQ(handles.valueOf(found->data), v);
          }
        }
      }
      ASSERT_EQ(kxContainer_getSize(tree), static_cast<kxInt32>(oracle.size()));
      ASSERT_TRUE(isValidRBTree(tree)) << "after step " << step;
      if (step % 500 == 0) expectSameWalks(tree, handles, oracle);
    }
    expectSameWalks(tree, handles, oracle);
    std::vector<kxInt32> remaining(oracle.begin(), oracle.end());
    // Shuffled with the same generator, so the final order repeats from run to run; once all are
    // popped, the root must be null.
    std::shuffle(remaining.begin(), remaining.end(), rng);
    for (kxInt32 v : remaining) {
      kxRBTree_pop(tree, handles(v));
      oracle.erase(v);
      ASSERT_TRUE(isValidRBTree(tree));
      ASSERT_EQ(kxContainer_getSize(tree), static_cast<kxInt32>(oracle.size()));
    }
    EXPECT_EQ(tree->root, nullptr);
    kxOOP_release(tree);
  }
}

// One round of all a tree does with its elements, refused ones included, ending in its release.
void useTreeOnce(const TreeKind& kind, Handles& handles) {
  // Handles is shared across rounds so its ints and shapes are not counted as the tree's blocks.
  kxRBTree* tree = makeTree(kind);
  for (kxInt32 v = 0; v < 32; ++v) kxRBTree_push(tree, handles(v));
  // Every third value is a duplicate and is refused; then the even values and an absent 100 are
  // popped.
  for (kxInt32 v = 0; v < 32; v += 3) kxRBTree_push(tree, handles(v));
  for (kxInt32 v = 0; v < 32; v += 2) kxRBTree_pop(tree, handles(v));
  kxRBTree_pop(tree, handles(100));
  kxRBTree_find(tree, handles(7));
  kxOOP_release(kxBaseClass_clone(tree, kxRBTree_newop()));

  // The push into this tree is refused because of its item constructor; the refusal must free
  // whatever push allocated.
  kxRBTree* foreign = makeTree(kind);
  kxContainer_setItemConstructor(foreign, &kxCtorOf<kxContainerItem>);
  kxRBTree_push(foreign, handles(1));
  kxOOP_release(foreign);

  // With alwaysAfter nothing compares equal, so every value is placed again before the tree is
  // emptied and refilled.
  kxContainer_setCompareFunction(tree, alwaysAfter);
  for (kxInt32 v = 0; v < 8; ++v) kxRBTree_push(tree, handles(v));
  kxRBTree_empty(tree);
  for (kxInt32 v = 0; v < 8; ++v) kxRBTree_push(tree, handles(v));
  kxOOP_release(tree);
}

TEST_P(RBTreeKinds, RepeatedUseLeavesNoBlocksBehind) {
  const TreeKind& kind = GetParam();
  Handles handles(kind);
  // Every value used in a round, up to 100, gets its handle before counting starts.
  for (kxInt32 v = 0; v <= 100; ++v) handles(v);
  useTreeOnce(kind, handles);  // registers the classes
  long before = liveBlocks();
  for (int round = 0; round < 200; ++round) useTreeOnce(kind, handles);
  // A leak of even one block per round would show as 200; fewer than 20 allows for noise from the
  // rest of the process.
  EXPECT_LT(liveBlocks() - before, 20);
}

// Each parameter's name becomes the test-name suffix.
INSTANTIATE_TEST_SUITE_P(Descriptors, RBTreeKinds, ::testing::Values(kPlain, kPointer, kObject),
                         [](const ::testing::TestParamInfo<TreeKind>& info) { return std::string(info.param.name); });
