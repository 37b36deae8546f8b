// The painter's marks of the pixels its open batch may light.
#include <gtest/gtest.h>

#include "kxPainterCoverage.h"

namespace {

class Coverage : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(kxPainterCoverage_resize(&coverage, 200, 50)); }
  void TearDown() override { kxPainterCoverage_release(&coverage); }
  kxPainterCoverage coverage{};
};

}  // namespace

// A rectangle meets a marked one exactly when they share a pixel on the target, across word
// boundaries and target edges.
TEST_F(Coverage, MeetsExactlyTheMarkedPixels) {
  kxPainterCoverage_mark(&coverage, {60, 10, 10, 5});
  kxPainterCoverage_mark(&coverage, {-20, 40, 30, 30});
  struct Case {
    kxRect r;
    bool meets;
  } cases[] = {
      {{69, 14, 1, 1}, true},   {{70, 10, 50, 5}, false}, {{0, 0, 60, 50}, true},  {{0, 0, 60, 40}, false},
      {{60, 15, 10, 5}, false}, {{64, 9, 1, 2}, true},    {{0, 0, 200, 10}, false}, {{9, 49, 1, 1}, true},
      {{10, 40, 190, 10}, false}, {{0, 60, 10, 10}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.r.x << "," << c.r.y << " " << c.r.w << "x" << c.r.h);
    EXPECT_EQ(kxPainterCoverage_meets(&coverage, c.r), c.meets);
  }
}

// A mark over several words lights the whole words between its first and last on every row it
// covers, and nothing either side.
TEST_F(Coverage, MarkAcrossWholeWords) {
  kxPainterCoverage_mark(&coverage, {30, 20, 150, 3});
  struct Case {
    kxRect r;
    bool meets;
  } cases[] = {
      {{30, 20, 1, 1}, true},  {{29, 20, 1, 3}, false}, {{64, 21, 1, 1}, true},  {{127, 22, 1, 1}, true},
      {{128, 22, 1, 1}, true}, {{179, 22, 1, 1}, true}, {{180, 20, 20, 3}, false}, {{0, 19, 200, 1}, false},
      {{0, 23, 200, 27}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.r.x << "," << c.r.y << " " << c.r.w << "x" << c.r.h);
    EXPECT_EQ(kxPainterCoverage_meets(&coverage, c.r), c.meets);
  }
}

TEST_F(Coverage, ClearForgetsEveryMark) {
  kxPainterCoverage_mark(&coverage, {0, 0, 200, 50});
  kxPainterCoverage_clear(&coverage);
  EXPECT_FALSE(kxPainterCoverage_meets(&coverage, {0, 0, 200, 50}));
  kxPainterCoverage_mark(&coverage, {199, 49, 5, 5});
  EXPECT_TRUE(kxPainterCoverage_meets(&coverage, {199, 49, 1, 1}));
}

// Sizes without pixels, or too many to count, leave no store: nothing is marked or met.
TEST_F(Coverage, UnusableSizesLeaveNoStore) {
  for (auto [w, h] : {std::pair{0, 10}, std::pair{10, -1}, std::pair{1 << 30, 1 << 20}}) {
    EXPECT_FALSE(kxPainterCoverage_resize(&coverage, w, h));
    kxPainterCoverage_mark(&coverage, {0, 0, 5, 5});
    EXPECT_FALSE(kxPainterCoverage_meets(&coverage, {0, 0, 5, 5}));
  }
}
