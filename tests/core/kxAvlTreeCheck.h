// Structural checks of AVL trees shared by the tree and set tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "kxAvlIterator.h"

namespace kxAvlCheck {

// Height of the subtree; clears ok when an item's balance is not the difference of its subtrees'
// heights or leaves -1..1.
inline int height(kxAvlTreeItem* item, bool& ok, int& count) {
  if (!item) return 0;
  ++count;
  int left = height(item->left, ok, count);
  int right = height(item->right, ok, count);
  if (item->balance != right - left || item->balance < -1 || item->balance > 1) ok = false;
  return 1 + std::max(left, right);
}

// The items' data in the order a walk in the given direction yields them.
inline std::vector<void*> walk(kxContainer* container, kxIterator* iterator, bool ascending) {
  std::vector<void*> data;
  kxContainerItem* item = ascending ? kxIterator_first(iterator, container) : kxIterator_last(iterator, container);
  for (; item; item = ascending ? kxIterator_next(iterator) : kxIterator_prev(iterator)) data.push_back(item->data);
  return data;
}

// The keys of type T that a fresh iterator of class Walker yields, in the given direction.
template <class T, class Walker = kxAvlIterator>
std::vector<T> keys(kxContainer* container, bool ascending = true) {
  auto* iterator = static_cast<kxIterator*>(kxCtorOf<Walker>(nullptr, true));
  std::vector<T> result;
  for (void* data : walk(container, iterator, ascending)) result.push_back(*static_cast<T*>(data));
  kxOOP_release(iterator);
  return result;
}

// Balanced, counted right, and walked in strictly ascending order both ways.
inline ::testing::AssertionResult sound(kxAvlTree* tree) {
  bool ok = true;
  int count = 0;
  height(tree->root, ok, count);
  if (!ok) return ::testing::AssertionFailure() << "a balance is wrong";
  if (count != kxContainer_getSize(tree)) return ::testing::AssertionFailure() << "count " << count;
  kxAvlIterator* iterator = kxAvlIterator_ctor(nullptr, true);
  std::vector<void*> up = walk(tree, iterator, true);
  std::vector<void*> down = walk(tree, iterator, false);
  kxOOP_release(iterator);
  std::reverse(down.begin(), down.end());
  if (up != down || static_cast<int>(up.size()) != count) return ::testing::AssertionFailure() << "walks differ";
  for (size_t i = 1; i < up.size(); ++i) {
    if (tree->compareFunction(up[i - 1], up[i]) >= 0) return ::testing::AssertionFailure() << "order at " << i;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace kxAvlCheck
