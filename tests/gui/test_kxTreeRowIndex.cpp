// The tree view's node -> row index: its answers against a plain map through growth, removals that
// close holes inside runs of neighbouring entries (also across the block's end) and shrinking. The
// index never looks at what its pointers point to, so the tests use made-up aligned addresses.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

#include "kxTreeRowIndex.h"

namespace {

kxModelNode* nodeAt(std::uintptr_t i) { return reinterpret_cast<kxModelNode*>(0x100000 + i * 16); }
kxTreeWidgetElement* rowAt(std::uintptr_t i) { return reinterpret_cast<kxTreeWidgetElement*>(0x9000000 + i * 16); }

// Every key of the universe answers as the reference says, and the counts agree.
void expectSame(const kxTreeRowIndex& index, const std::map<std::uintptr_t, std::uintptr_t>& reference,
                std::uintptr_t universe) {
  ASSERT_EQ(index.count, static_cast<kxInt32>(reference.size()));
  for (std::uintptr_t k = 0; k < universe; ++k) {
    auto it = reference.find(k);
    ASSERT_EQ(kxTreeRowIndex_find(&index, nodeAt(k)), it == reference.end() ? nullptr : rowAt(it->second)) << k;
  }
}

}  // namespace

TEST(TreeRowIndex, RefusesNullsAndDuplicatesAndForgetsWhatItNeverHad) {
  kxTreeRowIndex index{};
  EXPECT_EQ(kxTreeRowIndex_find(&index, nodeAt(1)), nullptr);
  EXPECT_FALSE(kxTreeRowIndex_remove(&index, nodeAt(1)));
  EXPECT_FALSE(kxTreeRowIndex_add(&index, nullptr, rowAt(1)));
  EXPECT_FALSE(kxTreeRowIndex_add(&index, nodeAt(1), nullptr));
  EXPECT_TRUE(kxTreeRowIndex_add(&index, nodeAt(1), rowAt(1)));
  EXPECT_FALSE(kxTreeRowIndex_add(&index, nodeAt(1), rowAt(2)));
  EXPECT_EQ(kxTreeRowIndex_find(&index, nodeAt(1)), rowAt(1));
  EXPECT_EQ(kxTreeRowIndex_find(&index, nullptr), nullptr);
  EXPECT_FALSE(kxTreeRowIndex_remove(&index, nullptr));
  EXPECT_FALSE(kxTreeRowIndex_remove(&index, nodeAt(2)));
  EXPECT_EQ(index.count, 1);
  EXPECT_TRUE(kxTreeRowIndex_remove(&index, nodeAt(1)));
  EXPECT_EQ(index.count, 0);
  EXPECT_EQ(index.slots, nullptr);
  EXPECT_TRUE(kxTreeRowIndex_add(&index, nodeAt(1), rowAt(3)));
  kxTreeRowIndex_clear(&index);
  EXPECT_EQ(kxTreeRowIndex_find(&index, nodeAt(1)), nullptr);
  EXPECT_EQ(index.capacity, 0);
}

// Few keys in small blocks: runs of neighbours and wrap-arounds are frequent, and the block grows
// and shrinks again and again; many keys: the block doubles up to a size past 100,000 entries.
TEST(TreeRowIndex, AgreesWithAMapThroughRandomAddsAndRemovals) {
  struct Case {
    std::uintptr_t universe;
    int steps;
    int addPercent;
  };
  for (const Case& c : {Case{24, 20000, 50}, Case{200, 40000, 55}, Case{150000, 300000, 70}}) {
    SCOPED_TRACE(c.universe);
    std::mt19937 random(static_cast<unsigned>(c.universe));
    std::map<std::uintptr_t, std::uintptr_t> reference;
    kxTreeRowIndex index{};
    for (int step = 0; step < c.steps; ++step) {
      std::uintptr_t k = random() % c.universe;
      if (static_cast<int>(random() % 100) < c.addPercent) {
        std::uintptr_t row = static_cast<std::uintptr_t>(step) + 1;
        EXPECT_EQ(kxTreeRowIndex_add(&index, nodeAt(k), rowAt(row)), reference.emplace(k, row).second);
      } else {
        EXPECT_EQ(kxTreeRowIndex_remove(&index, nodeAt(k)), reference.erase(k) == 1);
      }
      if (c.universe < 1000 && step % 7 == 0) expectSame(index, reference, c.universe);
      EXPECT_LE(index.count * 5, index.capacity * 4);
    }
    expectSame(index, reference, c.universe);
    EXPECT_GT(index.count, 0);
    kxTreeRowIndex_clear(&index);
  }
}

// Emptying a large index one key at a time shrinks its block on the way, never losing an entry.
TEST(TreeRowIndex, ShrinksAsItEmpties) {
  constexpr std::uintptr_t kCount = 5000;
  kxTreeRowIndex index{};
  for (std::uintptr_t k = 0; k < kCount; ++k) ASSERT_TRUE(kxTreeRowIndex_add(&index, nodeAt(k), rowAt(k)));
  kxInt32 full = index.capacity;
  EXPECT_GE(full, 8192);
  for (std::uintptr_t k = 0; k < kCount; k += 2) ASSERT_TRUE(kxTreeRowIndex_remove(&index, nodeAt(k)));
  for (std::uintptr_t k = 1; k + 2 < kCount; k += 2) {
    ASSERT_TRUE(kxTreeRowIndex_remove(&index, nodeAt(k)));
    ASSERT_EQ(kxTreeRowIndex_find(&index, nodeAt(k + 2)), rowAt(k + 2));
  }
  EXPECT_EQ(index.count, 1);
  EXPECT_LE(index.capacity, 16);
  EXPECT_EQ(kxTreeRowIndex_find(&index, nodeAt(kCount - 1)), rowAt(kCount - 1));
  kxTreeRowIndex_clear(&index);
}
