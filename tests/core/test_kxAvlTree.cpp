/*
 * Checks the AVL tree: push, find and pop, emptying, in-order iteration both ways, insert and
 * remove rotations, and balance figures. It also checks clone, refused input, and a long random
 * run compared with std::set. A counting item manager, attached through
 * kxContainer_setItemManager, shows how many items the tree makes and deletes and in what key
 * order. kxAvlCheck supplies the height, soundness and key-list checks.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "kxAvlTreeCheck.h"
#include "kxIntSet.h"
#include "kxPtrSet.h"
#include "kxTestClasses.h"

// An item manager that counts the items it makes and deletes, and notes the keys it deletes.
#define kxCountingManager_METHODS(X, C) \
  X(C, OVERRIDE, create)                \
  X(C, OVERRIDE, newItem)               \
  X(C, OVERRIDE, deleteItem)
// A sequence container used only as an item manager. It counts made and deleted items and keeps
// the keys of the first 32 deletions.
struct kxCountingManager : kxSequenceContainer {
  KX_MEMBERS(kxCountingManager, kxSequenceContainer)
  kxInt32 made;
  kxInt32 deleted;
  kxInt32 deletedKeys[32];
};
KX_CLASS(kxCountingManager)

KX_DEFINE_CLASS(kxCountingManager)
bool kxCountingManager::create(kxCountingManager* self) {
  if (!kxSuper<kxCountingManager>()->create(self)) return false;
  // Items are made as AVL tree items holding 4-byte values, not pointers, to match the int trees
  // it manages.
  kxContainer_setItemConstructor(self, &kxCtorOf<kxAvlTreeItem>);
  kxSequenceContainer_setElementSize(self, 4, false);
  self->made = 0;
  self->deleted = 0;
  return true;
}
kxContainerItem* kxCountingManager::newItem(kxCountingManager* self, void* value) {
  ++self->made;
  return kxSuper<kxCountingManager>()->newItem(self, value);
}
void kxCountingManager::deleteItem(kxCountingManager* self, kxContainerItem* item) {
  // The key is read before the base deleteItem frees the item; deletions past the 32nd are counted
  // but not recorded.
  if (self->deleted < 32) self->deletedKeys[self->deleted] = *static_cast<kxInt32*>(item->data);
  ++self->deleted;
  kxSuper<kxCountingManager>()->deleteItem(self, item);
}

namespace {

// A tree of 4-byte int keys ordered by kxIntSet_key_compare_func; the caller releases it.
kxAvlTree* intTree() {
  kxAvlTree* tree = kxAvlTree_ctor(nullptr, true);
  kxSequenceContainer_setElementSize(tree, 4, false);
  kxContainer_setCompareFunction(tree, &kxIntSet_key_compare_func);
  return tree;
}

void pushAll(kxAvlTree* tree, const std::vector<kxInt32>& keys) {
  // The ASSERT only leaves this helper on failure; the calling test goes on.
  for (kxInt32 key : keys) ASSERT_NE(kxAvlTree_push(tree, &key), nullptr) << key;
}

kxInt32 keyOf(kxContainerItem* item) { return *static_cast<kxInt32*>(item->data); }

std::vector<kxInt32> keys(kxAvlTree* tree, bool ascending = true) { return kxAvlCheck::keys<kxInt32>(tree, ascending); }

// A tree whose items are made by a counting manager.
kxAvlTree* managedTree(kxCountingManager*& manager) {
  // The caller releases both; the tests release the tree before the manager it uses.
  kxAvlTree* tree = intTree();
  manager = kxCountingManager_ctor(nullptr, true);
  kxContainer_setItemManager(tree, manager);
  return tree;
}

}  // namespace

TEST(AvlTree, EmptyTreeAnswersNothing) {
  kxAvlTree* tree = intTree();
  kxInt32 key = 1;
  EXPECT_EQ(kxAvlTree_find(tree, &key), nullptr);
  EXPECT_EQ(kxAvlTree_pop(tree, &key), 0);
  EXPECT_EQ(kxContainer_getSize(tree), 0);
  kxAvlTree_empty(tree);
  EXPECT_EQ(tree->root, nullptr);
  kxAvlIterator* iterator = kxAvlIterator_ctor(nullptr, true);
  EXPECT_EQ(kxIterator_first(iterator, tree), nullptr);
  EXPECT_EQ(kxIterator_last(iterator, tree), nullptr);
  EXPECT_EQ(kxIterator_next(iterator), nullptr);
  kxOOP_release(iterator);
  kxOOP_release(tree);
}

// The counts show what each push costs. The first push makes one item. Each later accepted push
// makes two and deletes one. A refused duplicate makes one and deletes it. So 5, 3, 8 and a second
// 3 give made 1, 3, 5, 6 and deleted 0, 1, 2, 3.
TEST(AvlTree, PushMakesItemsThroughItsManager) {
  kxCountingManager* manager;
  kxAvlTree* tree = managedTree(manager);
  struct Step {
    kxInt32 key;
    bool accepted;
    kxInt32 made, deleted;
  };
  const Step steps[] = {{5, true, 1, 0}, {3, true, 3, 1}, {8, true, 5, 2}, {3, false, 6, 3}};
  for (const Step& step : steps) {
    kxInt32 key = step.key;
    kxAvlTreeItem* item = kxAvlTree_push(tree, &key);
    EXPECT_EQ(item != nullptr, step.accepted) << step.key;
    EXPECT_EQ(manager->made, step.made) << step.key;
    EXPECT_EQ(manager->deleted, step.deleted) << step.key;
  }
  EXPECT_EQ(kxContainer_getSize(tree), 3);
  kxOOP_release(tree);
  // Releasing the tree must delete every item that was made.
  EXPECT_EQ(manager->made - manager->deleted, 0);
  kxOOP_release(manager);
}

TEST(AvlTree, RefusedPushKeepsTheHeldElement) {
  kxAvlTree* tree = intTree();
  kxInt32 key = 7;
  kxAvlTreeItem* held = kxAvlTree_push(tree, &key);
  void* data = held->data;
  EXPECT_EQ(kxAvlTree_push(tree, &key), nullptr);
  EXPECT_EQ(kxAvlTree_find(tree, &key), held);
  // A refused duplicate must not swap the stored value for the new one.
  EXPECT_EQ(held->data, data);
  EXPECT_EQ(kxContainer_getSize(tree), 1);
  kxOOP_release(tree);
}

TEST(AvlTree, AscendingKeysBuildAPerfectTree) {
  kxAvlTree* tree = intTree();
  pushAll(tree, {1, 2, 3, 4, 5, 6, 7});
  // Seven ascending keys balance into three full levels with 4 at the root, and every checked node
  // has balance 0.
  EXPECT_EQ(keyOf(tree->root), 4);
  bool ok = true;
  int count = 0;
  EXPECT_EQ(kxAvlCheck::height(tree->root, ok, count), 3);
  EXPECT_TRUE(ok);
  for (kxAvlTreeItem* item : {tree->root, tree->root->left, tree->root->right, tree->root->left->left}) {
    EXPECT_EQ(item->balance, 0);
  }
  kxOOP_release(tree);
}

TEST(AvlTree, InsertionRotations) {
  struct Case {
    std::vector<kxInt32> keys;
    kxInt32 root;
  };
  const Case cases[] = {
      {{1, 2, 3}, 2},           // single rotation to the left
      {{3, 2, 1}, 2},           // single rotation to the right
      {{1, 3, 2}, 2},           // double rotation, right then left
      {{3, 1, 2}, 2},           // double rotation, left then right
      {{5, 2, 8, 1, 4, 3}, 4},  // double rotation whose pivot had a child
      {{5, 2, 8, 7, 9, 6}, 7},
  };
  for (const Case& c : cases) {
    kxAvlTree* tree = intTree();
    pushAll(tree, c.keys);
    EXPECT_EQ(keyOf(tree->root), c.root);
    EXPECT_TRUE(kxAvlCheck::sound(tree));
    kxOOP_release(tree);
  }
}

TEST(AvlTree, RemovingTheRootMovesTheSuccessorIntoItsItem) {
  kxCountingManager* manager;
  kxAvlTree* tree = managedTree(manager);
  pushAll(tree, {1, 2, 3});
  // The root item object survives the pop and takes key 3 from its successor.
  kxAvlTreeItem* root = tree->root;
  kxInt32 key = 2;
  kxInt32 deletedBefore = manager->deleted;
  EXPECT_EQ(kxAvlTree_pop(tree, &key), 1);
  EXPECT_EQ(tree->root, root);
  EXPECT_EQ(keyOf(root), 3);
  EXPECT_EQ(manager->deleted, deletedBefore + 1);
  EXPECT_EQ(manager->deletedKeys[deletedBefore], 2);  // the successor's item took 2 with it
  EXPECT_EQ(keys(tree), (std::vector<kxInt32>{1, 3}));
  kxOOP_release(tree);
  kxOOP_release(manager);
}

TEST(AvlTree, RemovalCasesAndRebalancing) {
  struct Case {
    const char* what;
    std::vector<kxInt32> keys;
    kxInt32 removed;
    kxInt32 root;
    // rootBalance is the right height minus the left: removing 1 from 2, 1, 3 leaves 2 with only 3
    // to its right, balance 1.
    kxInt32 rootBalance;
  };
  const Case cases[] = {
      {"leaf", {2, 1, 3}, 1, 2, 1},
      {"one child", {2, 1, 3, 4}, 3, 2, 0},
      {"two children", {2, 1, 3}, 2, 3, -1},
      {"single rotation", {2, 1, 3, 4}, 1, 3, 0},
      {"rotation over a level child", {2, 1, 4, 3, 5}, 1, 4, -1},
      {"double rotation", {3, 1, 5, 4}, 1, 4, 0},
      {"two children, deep successor", {4, 2, 6, 1, 3, 5, 7, 8}, 4, 5, 0},
      {"rebalancing climbs", {5, 3, 8, 2, 4, 7, 10, 1, 6, 9, 11, 12}, 1, 8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kxAvlTree* tree = intTree();
    pushAll(tree, c.keys);
    EXPECT_EQ(kxAvlTree_pop(tree, &c.removed), 1);
    EXPECT_EQ(kxAvlTree_find(tree, &c.removed), nullptr);
    EXPECT_EQ(keyOf(tree->root), c.root);
    EXPECT_EQ(tree->root->balance, c.rootBalance);
    EXPECT_EQ(kxContainer_getSize(tree), static_cast<kxInt32>(c.keys.size()) - 1);
    EXPECT_TRUE(kxAvlCheck::sound(tree));
    kxInt32 absent = 100;
    // Popping an absent key reports 0 and must leave the tree as it was.
    EXPECT_EQ(kxAvlTree_pop(tree, &absent), 0);
    kxOOP_release(tree);
  }
}

TEST(AvlTree, WalksBothWaysAndStopsAtTheEnds) {
  kxAvlTree* tree = intTree();
  pushAll(tree, {40, 10, 30, 20, 50});
  EXPECT_EQ(keys(tree), (std::vector<kxInt32>{10, 20, 30, 40, 50}));
  EXPECT_EQ(keys(tree, false), (std::vector<kxInt32>{50, 40, 30, 20, 10}));

  kxAvlIterator* iterator = kxAvlIterator_ctor(nullptr, true);
  // A third argument of 1 starts at the last key, 50.
  EXPECT_EQ(keyOf(kxIterator_start(iterator, tree, 1)), 50);
  EXPECT_EQ(keyOf(kxIterator_prev(iterator)), 40);
  EXPECT_EQ(keyOf(kxIterator_next(iterator)), 50);
  // Stepping past the end returns null and clears current, so the next prev has nothing to step
  // from.
  EXPECT_EQ(kxIterator_next(iterator), nullptr);
  EXPECT_EQ(iterator->current, nullptr);
  EXPECT_EQ(kxIterator_prev(iterator), nullptr);  // no current item: nothing to step from
  kxOOP_release(iterator);
  kxOOP_release(tree);
}

TEST(AvlTree, IteratorRefusesContainersThatAreNotTrees) {
  kxAvlIterator* iterator = kxAvlIterator_ctor(nullptr, true);
  kxIntSet* set = kxIntSet_ctor(nullptr, true);
  kxInt32 key = 1;
  kxSet_push(set, &key);
  // The iterator accepts only AVL trees: a set, or null, yields nothing.
  EXPECT_EQ(kxIterator_first(iterator, set), nullptr);
  EXPECT_EQ(kxIterator_first(iterator, nullptr), nullptr);
  EXPECT_EQ(kxIterator_next(iterator), nullptr);
  kxOOP_release(set);
  kxOOP_release(iterator);
}

TEST(AvlTree, EmptyDeletesInAscendingOrder) {
  kxCountingManager* manager;
  kxAvlTree* tree = managedTree(manager);
  pushAll(tree, {8, 3, 12, 1, 5, 10, 14, 4});
  kxInt32 before = manager->deleted;
  // Emptying deletes items in ascending key order, as the recorded keys show.
  kxAvlTree_empty(tree);
  EXPECT_EQ(tree->root, nullptr);
  EXPECT_EQ(kxContainer_getSize(tree), 0);
  std::vector<kxInt32> order(manager->deletedKeys + before, manager->deletedKeys + manager->deleted);
  EXPECT_EQ(order, (std::vector<kxInt32>{1, 3, 4, 5, 8, 10, 12, 14}));
  kxOOP_release(tree);
  kxOOP_release(manager);
}

TEST(AvlTree, RandomOperationsMatchStdSet) {
  kxAvlTree* tree = intTree();
  std::set<kxInt32> oracle;
  // The fixed seed makes the run repeatable. Each step pops, finds or pushes a random key, and
  // must agree with std::set.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<kxInt32> keyOfRange(-2000, 2000);
  for (int i = 0; i < 40000; ++i) {
    kxInt32 key = keyOfRange(random);
    switch (random() % 3) {
      case 0:
        ASSERT_EQ(kxAvlTree_pop(tree, &key), static_cast<kxInt32>(oracle.erase(key)));
        break;
      case 1:
        ASSERT_EQ(kxAvlTree_find(tree, &key) != nullptr, oracle.count(key) == 1);
        break;
      default:
        ASSERT_EQ(kxAvlTree_push(tree, &key) != nullptr, oracle.insert(key).second);
    }
    if (i % 1000 == 0) {
      ASSERT_TRUE(kxAvlCheck::sound(tree)) << "after " << i;
    }
  }
  ASSERT_TRUE(kxAvlCheck::sound(tree));
  EXPECT_EQ(keys(tree), std::vector<kxInt32>(oracle.begin(), oracle.end()));
  // Drains the tree in random order until the root is null.
  while (!oracle.empty()) {
    kxInt32 key = *std::next(oracle.begin(), static_cast<long>(random() % oracle.size()));
    ASSERT_EQ(kxAvlTree_pop(tree, &key), 1);
    oracle.erase(key);
  }
  EXPECT_EQ(tree->root, nullptr);
  kxOOP_release(tree);
}

TEST(AvlTree, LongAscendingRunStaysShallow) {
  kxAvlTree* tree = intTree();
  for (kxInt32 key = 0; key < 100000; ++key) kxAvlTree_push(tree, &key);
  bool ok = true;
  int count = 0;
  EXPECT_LE(kxAvlCheck::height(tree->root, ok, count), 23);  // 1.44 log2 of the count
  EXPECT_TRUE(ok);
  kxOOP_release(tree);
}

TEST(AvlTree, CloneCopiesIntoItsOwnItems) {
  kxCountingManager* manager;
  kxAvlTree* source = managedTree(manager);
  pushAll(source, {3, 1, 2});
  kxAvlTree* copy = kxAvlTree_newop();
  ASSERT_EQ(kxBaseClass_clone(source, copy), copy);
  // The copy's items are managed by the copy itself, not by the source's counting manager.
  EXPECT_EQ(copy->itemManager, copy);
  EXPECT_EQ(keys(copy), (std::vector<kxInt32>{1, 2, 3}));
  kxInt32 key = 2;
  // Each item in the copy holds its own data, so popping from the copy leaves the source whole.
  EXPECT_NE(kxAvlTree_find(copy, &key)->data, kxAvlTree_find(source, &key)->data);
  EXPECT_EQ(kxAvlTree_pop(copy, &key), 1);
  EXPECT_EQ(keys(source), (std::vector<kxInt32>{1, 2, 3}));
  EXPECT_TRUE(kxAvlCheck::sound(copy));
  // Cloning a tree onto itself is refused.
  EXPECT_EQ(kxBaseClass_clone(source, source), nullptr);
  kxOOP_release(copy);
  kxOOP_release(source);
  kxOOP_release(manager);
}

TEST(AvlTree, BadInputIsRefused) {
  kxAvlTree* tree = intTree();
  EXPECT_EQ(kxAvlTree_push(tree, nullptr), nullptr);
  EXPECT_EQ(kxAvlTree_find(tree, nullptr), nullptr);
  EXPECT_EQ(kxAvlTree_pop(tree, nullptr), 0);
  EXPECT_EQ(kxContainer_getSize(tree), 0);

  // Without a compare function, only an empty tree accepts a push; find and pop then fail.
  kxContainer_setCompareFunction(tree, nullptr);
  kxInt32 one = 1, two = 2;
  EXPECT_NE(kxAvlTree_push(tree, &one), nullptr);  // a single key needs no order
  EXPECT_EQ(kxAvlTree_push(tree, &two), nullptr);
  EXPECT_EQ(kxAvlTree_find(tree, &one), nullptr);
  EXPECT_EQ(kxAvlTree_pop(tree, &one), 0);
  kxAvlTree_empty(tree);

  // An item constructor that does not make tree items, or none at all, makes push refuse.
  kxContainer_setItemConstructor(tree, &kxCtorOf<kxContainerItem>);  // not a tree item
  EXPECT_EQ(kxAvlTree_push(tree, &one), nullptr);
  kxContainer_setItemConstructor(tree, nullptr);
  EXPECT_EQ(kxAvlTree_push(tree, &one), nullptr);
  EXPECT_EQ(kxContainer_getSize(tree), 0);
  kxOOP_release(tree);
}

TEST(AvlTree, StoredPointerTreeTakesNullAsAKey) {
  kxAvlTree* tree = kxAvlTree_ctor(nullptr, true);
  kxSequenceContainer_setElementSize(tree, 8, true);
  kxContainer_setCompareFunction(tree, &kxPtrSet_key_compare_func_ptr);
  int target = 0;
  kxAvlTreeItem* null = kxAvlTree_push(tree, nullptr);
  ASSERT_NE(null, nullptr);
  EXPECT_NE(kxAvlTree_push(tree, &target), nullptr);
  EXPECT_EQ(kxAvlTree_find(tree, nullptr), null);
  EXPECT_EQ(kxAvlTree_pop(tree, nullptr), 1);
  // The item's data is the pushed pointer itself, &target.
  EXPECT_EQ(kxAvlTree_find(tree, &target)->data, &target);
  kxOOP_release(tree);
}
