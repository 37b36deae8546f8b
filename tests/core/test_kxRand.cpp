/*
 * Draws from each kxRand helper many times and checks that every value stays in its range,
 * including bounds given high first, equal bounds and the full int range.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "kxRand.h"

TEST(KxRand, IntMinMaxIncludesBothBoundsInEitherOrder) {
  kxRand_init();
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    // The bounds are given high first. With 2000 draws over three values, the set check expects
    // every one of 3, 4 and 5 to appear.
    const int value = kxRand_randIntMinMax(5, 3);
    ASSERT_GE(value, 3);
    ASSERT_LE(value, 5);
    seen.insert(value);
  }
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
  EXPECT_EQ(kxRand_randIntMinMax(7, 7), 7);
}

TEST(KxRand, IntMinMaxSurvivesFullIntRange) {
  int negatives = 0;
  // INT_MAX minus INT_MIN does not fit in an int, so this checks that draws over the full range
  // still produce both signs.
  for (int i = 0; i < 1000; ++i) negatives += kxRand_randIntMinMax(INT_MAX, INT_MIN) < 0;
  EXPECT_GT(negatives, 0);
  EXPECT_LT(negatives, 1000);
  EXPECT_EQ(kxRand_randIntMinMax(INT_MIN, INT_MIN), INT_MIN);
}

TEST(KxRand, IntMaxStaysBelowMax) {
  for (int i = 0; i < 2000; ++i) {
    const int value = kxRand_randIntMax(10);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 10);
  }
  // A max of 0 or of 1 leaves a single possible result, and both calls are expected to return 0.
  EXPECT_EQ(kxRand_randIntMax(0), 0);
  EXPECT_EQ(kxRand_randIntMax(1), 0);
}

TEST(KxRand, FloatsStayInTheirRanges) {
  for (int i = 0; i < 2000; ++i) {
    const double unit = kxRand_randFloat();
    ASSERT_GE(unit, 0.0);
    ASSERT_LT(unit, 1.0);
    const double scaled = kxRand_randFloatMax(4.0);
    ASSERT_GE(scaled, 0.0);
    ASSERT_LT(scaled, 4.0);
    const double ranged = kxRand_randFloatMinMax(3.0, -1.0);
    ASSERT_GE(ranged, -1.0);
    ASSERT_LT(ranged, 3.0);
    ASSERT_GE(kxRand_randInt(), 0);
  }
}
