// The painter's clip entries, kept by value in one growing block.
#include <gtest/gtest.h>

#include "kxPainterClipStack.h"

namespace {

kxClipRect entryNumbered(kxInt32 i) { return kxClipRect{{i, i + 1, i + 2, i + 3}, i * 2, i * 3, -i, i % 7}; }

bool sameEntry(const kxClipRect& a, const kxClipRect& b) {
  return a.rect.x == b.rect.x && a.rect.y == b.rect.y && a.rect.w == b.rect.w && a.rect.h == b.rect.h &&
         a.originX == b.originX && a.originY == b.originY && a.translateX == b.translateX &&
         a.translateY == b.translateY;
}

}  // namespace

TEST(PainterClipStack, EmptyHasNoTopAndPopChangesNothing) {
  kxPainterClipStack stack{};
  EXPECT_EQ(kxPainterClipStack_top(&stack), nullptr);
  kxPainterClipStack_pop(&stack);
  EXPECT_EQ(stack.count, 0);
  kxPainterClipStack_release(&stack);
}

// Entries come back last in, first out, unchanged across the block's growth at 16, 32 and 64
// entries; after popping to the bottom the kept block takes new entries without growing.
TEST(PainterClipStack, EntriesSurviveGrowthAndTheBlockIsKept) {
  kxPainterClipStack stack{};
  for (kxInt32 depth : {1, 16, 17, 33, 64, 65}) {
    SCOPED_TRACE(depth);
    for (kxInt32 i = 0; i < depth; ++i) {
      ASSERT_TRUE(kxPainterClipStack_push(&stack, entryNumbered(i)));
      ASSERT_TRUE(sameEntry(*kxPainterClipStack_top(&stack), entryNumbered(i)));
    }
    EXPECT_GE(stack.capacity, depth);
    for (kxInt32 i = depth - 1; i >= 0; --i) {
      ASSERT_NE(kxPainterClipStack_top(&stack), nullptr);
      EXPECT_TRUE(sameEntry(*kxPainterClipStack_top(&stack), entryNumbered(i)));
      kxPainterClipStack_pop(&stack);
    }
    EXPECT_EQ(kxPainterClipStack_top(&stack), nullptr);
  }
  const kxInt32 capacity = stack.capacity;
  const kxClipRect* block = stack.entries;
  for (kxInt32 i = 0; i < capacity; ++i) ASSERT_TRUE(kxPainterClipStack_push(&stack, entryNumbered(i)));
  EXPECT_EQ(stack.entries, block);
  kxPainterClipStack_release(&stack);
  EXPECT_EQ(stack.entries, nullptr);
  EXPECT_EQ(stack.count, 0);
  EXPECT_EQ(stack.capacity, 0);
}
