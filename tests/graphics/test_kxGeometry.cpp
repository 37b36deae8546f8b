/*
 * Tests the geometry value types: the point-in-rect and intersection rules of kxRect, including
 * rects whose far edge x + w lies past INT_MAX or just below zero from INT_MIN, kxSize validity
 * and clamping, the kxClipRect setters, the four-byte big-endian stream form of rects and points,
 * and the sort and search of the point and rect arrays. Most tests run a table of cases and check
 * each case against its expected result, and rects are compared field by field.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "kxTestMemoryStream.h"
#include "kxGeometry.h"
#include "kxPointArray.h"
#include "kxRectArray.h"

namespace {

// Checks each field separately so that a failure names the field that differs.
void expectRect(const kxRect& r, kxRect want) {
  EXPECT_EQ(r.x, want.x);
  EXPECT_EQ(r.y, want.y);
  EXPECT_EQ(r.w, want.w);
  EXPECT_EQ(r.h, want.h);
}

}  // namespace

// A rect holds x <= px < x + w and y <= py < y + h; {10, 10, 5, 5} holds 10 to 14, and a zero or
// negative width holds nothing. In the INT_MAX row the far edge passes the int range and must not
// wrap around. INT_MIN + INT_MAX = -1, so the last rect ends before -1: -2 lies inside and -1 does
// not.
TEST(kxRect, PointInRectIsHalfOpen) {
  struct Case {
    kxRect r;
    int px, py;
    bool in;
  } cases[] = {
      {{10, 10, 5, 5}, 10, 10, true},
      {{10, 10, 5, 5}, 14, 14, true},
      {{10, 10, 5, 5}, 15, 12, false},
      {{10, 10, 5, 5}, 12, 15, false},
      {{10, 10, 5, 5}, 9, 12, false},
      {{10, 10, 0, 5}, 10, 10, false},
      {{10, 10, -5, 5}, 8, 12, false},
      {{INT_MAX - 1, 0, INT_MAX, 1}, INT_MAX, 0, true},
      {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, -2, -2, true},
      {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, -1, -1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kxRect_pointInRect(&c.r, c.px, c.py), c.in) << c.px << "," << c.py;
  }
}

// A rect needs a positive width (0 fails), while a size of 0 x 0 passes and a negative width
// fails.
TEST(kxRect, ValidityOfRectsAndSizes) {
  kxRect r;
  kxRect_set(&r, 0, 0, 0, 5);
  EXPECT_FALSE(kxRect_isValid(&r));
  kxRect_set(&r, 0, 0, 1, 1);
  EXPECT_TRUE(kxRect_isValid(&r));
  kxSize zero{0, 0}, negative{-1, 3};
  EXPECT_TRUE(kxSize_isValid(&zero));
  EXPECT_FALSE(kxSize_isValid(&negative));
}

// Unlike pointInRect, touching counts: {0, 0, 10, 10} meets {10, 10, 5, 5} at the corner, while
// {11, 0, ...} leaves a gap at column 10.
TEST(kxRect, CheckIntersectionCountsTouchingEdges) {
  struct Case {
    kxRect a, b;
    bool meet;
  } cases[] = {
      {{0, 0, 10, 10}, {10, 10, 5, 5}, true},
      {{0, 0, 10, 10}, {11, 0, 5, 5}, false},
      {{0, 0, 10, 10}, {2, 2, 1, 1}, true},
      {{0, 0, 10, 10}, {-5, -5, 4, 4}, false},
      {{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {0, 0, 1, 1}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kxRect_checkIntersection(&c.a, &c.b), c.meet);
    // Each pair is also checked in swapped order, so the answer must not depend on argument order.
    EXPECT_EQ(kxRect_checkIntersection(&c.b, &c.a), c.meet);
  }
}

// intersect shrinks r to its overlap with clip and answers whether anything is left. With no
// overlap r keeps the larger x and y and gets w = h = 0: {20, 0, 5, 5} becomes {20, 0, 0, 0}.
// Touching edges count as no overlap here. In the INT_MIN row r ends before -1 and clip starts at
// -10, giving w = 9; in the last row clip starts at INT_MAX - 3 and r ends at INT_MAX, giving w =
// 3.
TEST(kxRect, IntersectClipsInPlace) {
  struct Case {
    kxRect r, clip;
    bool left;
    kxRect want;
  } cases[] = {
      {{-5, 2, 30, 4}, {0, 0, 10, 10}, true, {0, 2, 10, 4}},
      {{20, 0, 5, 5}, {0, 0, 10, 10}, false, {20, 0, 0, 0}},
      {{2, 2, 3, 3}, {0, 0, 10, 10}, true, {2, 2, 3, 3}},
      {{0, 0, 10, 10}, {10, 0, 5, 5}, false, {10, 0, 0, 0}},
      {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {-10, -10, INT_MAX, INT_MAX}, true, {-10, -10, 9, 9}},
      {{INT_MIN, 0, 1, 1}, {INT_MAX, 0, INT_MAX, 1}, false, {INT_MAX, 0, 0, 0}},
      {{0, 0, INT_MAX, INT_MAX}, {INT_MAX - 3, 5, INT_MAX, 2}, true, {INT_MAX - 3, 5, 3, 2}},
  };
  for (const Case& c : cases) {
    // A copy is needed because intersect writes into r and the case is const.
    kxRect r = c.r;
    EXPECT_EQ(kxRect_intersect(&r, &c.clip), c.left);
    expectRect(r, c.want);
  }
}

// A value below min becomes min and one above max becomes max. When min exceeds max, the result
// depends on the side the value started from: in the third row w goes from 300 down to 50 and h
// from 1 up to 100.
TEST(kxSize, ClampTable) {
  struct Case {
    kxSize in, min, max, want;
  } cases[] = {
      {{300, 5}, {10, 10}, {200, 200}, {200, 10}},
      {{50, 50}, {10, 10}, {200, 200}, {50, 50}},
      {{300, 1}, {100, 100}, {50, 50}, {50, 100}},
  };
  for (const Case& c : cases) {
    kxSize s = c.in;
    kxSize_clamp(&s, &c.min, &c.max);
    EXPECT_EQ(s.w, c.want.w);
    EXPECT_EQ(s.h, c.want.h);
  }
}

TEST(kxClipRect, SetKeepsTheTranslation) {
  kxClipRect e{{0, 0, 0, 0}, 0, 0, 7, 8};
  // set writes the rect and the origin but leaves translateX and translateY at 7 and 8 from the
  // initializer.
  kxClipRect_set(&e, 1, 2, 3, 4, 5, 6);
  expectRect(e.rect, {1, 2, 3, 4});
  EXPECT_EQ(e.originX, 5);
  EXPECT_EQ(e.originY, 6);
  EXPECT_EQ(e.translateX, 7);
  kxRect r{9, 9, 9, 9};
  // copyRect replaces only the rect and returns the entry it was given.
  EXPECT_EQ(kxClipRect_copyRect(&e, &r), &e);
  expectRect(e.rect, r);
  EXPECT_EQ(e.translateY, 8);
}

TEST(kxRect, StreamFormIsFourBigEndianIntegers) {
  kxTestMemoryStream out;
  // Each field is written as four bytes, most significant first, and -2 appears as FF FF FF FE.
  kxRect r{1, -2, 0x01020304, 4};
  ASSERT_TRUE(kxRect_write(out.stream, &r));
  std::vector<kxUInt8> bytes = out.data();
  EXPECT_EQ(bytes, (std::vector<kxUInt8>{0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFE, 1, 2, 3, 4, 0, 0, 0, 4}));
  kxTestMemoryStream in(bytes);
  kxRect back{};
  ASSERT_TRUE(kxRect_read(in.stream, &back));
  expectRect(back, r);

  // Ten bytes hold x, y and half of w, so the read fails. x and y have already been stored by
  // then, while w and h keep their 7s.
  bytes.resize(10);
  kxTestMemoryStream shortIn(bytes);
  kxRect partial{7, 7, 7, 7};
  EXPECT_FALSE(kxRect_read(shortIn.stream, &partial));
  expectRect(partial, {1, -2, 7, 7});

  kxTestMemoryStream points;
  kxPoint p;
  kxPoint_set(&p, 3, -1);
  ASSERT_TRUE(kxPoint_write(points.stream, &p));
  kxTestMemoryStream pointsIn(points.data());
  kxPoint q{};
  ASSERT_TRUE(kxPoint_read(pointsIn.stream, &q));
  EXPECT_EQ(q.x, 3);
  EXPECT_EQ(q.y, -1);
  // A second read past the single written point fails.
  EXPECT_FALSE(kxPoint_read(pointsIn.stream, &q));
}

// After sorting with the array's own compare function, equal points must sit next to each other:
// whenever an element two or more places on equals element i, element i + 1 must equal it too.
// This check does not depend on which order the comparator chooses.
TEST(kxPointArray, SortGroupsEqualPointsAndSearchMatchesAllBytes) {
  kxPointArray* a = kxPointArray_ctor(nullptr, true);
  std::vector<kxPoint> pts = {{1, 2}, {3, 4}, {1, 2}, {0, 9}, {3, 4}, {1, 3}};
  for (const kxPoint& p : pts) kxArray_pushBack(a, &p);
  kxSequenceContainer_sort(a, a->compareFunction);
  auto same = [&](kxInt32 i, kxInt32 j) {
    auto* p = static_cast<kxPoint*>(kxArray_getAt(a, i));
    auto* q = static_cast<kxPoint*>(kxArray_getAt(a, j));
    return p->x == q->x && p->y == q->y;
  };
  kxInt32 n = kxContainer_getSize(a);
  ASSERT_EQ(n, 6);
  for (kxInt32 i = 0; i < n; i++) {
    for (kxInt32 k = i + 2; k < n; k++) {
      if (same(i, k)) {
        EXPECT_TRUE(same(i, i + 1)) << i << " " << k;
      }
    }
  }
  kxPoint key{1, 3}, missing{3, 1};
  // {1, 3} is found but {3, 1} is not, so x and y are matched in their places and not as an
  // unordered pair.
  EXPECT_NE(kxArray_find(a, &key), nullptr);
  EXPECT_EQ(kxArray_find(a, &missing), nullptr);
  kxOOP_release(a);

  kxRectArray* rects = kxRectArray_ctor(nullptr, true);
  kxRect r{1, 2, 3, 4}, other{1, 2, 3, 5};
  kxArray_pushBack(rects, &r);
  EXPECT_EQ(kxArray_findIndex(rects, &r), 0);
  // other differs only in h, and the miss gives -1, so every field takes part in the match.
  EXPECT_EQ(kxArray_findIndex(rects, &other), -1);
  // Sixteen bytes: four four-byte fields.
  EXPECT_EQ(rects->elementSize, 16);
  kxOOP_release(rects);
}
