// The distribution every layout shares: free room is handed out in one of three regimes, chosen
// from the totals of the minimum, preferred and maximum lengths. Below the minimum total every
// part gets its minimum; up to the preferred total each grows from its minimum towards its
// preferred length in proportion; beyond it each grows from its preferred length towards its
// maximum. Totals run in 64 bits (many stretches of 65535 exceed 32) and saturate into 32.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "kxLayoutElement.h"
#include "kxTypes.h"

inline kxInt32 kxLayoutShare_saturate(kxInt64 value) {
  return kxInt32(std::clamp<kxInt64>(value, std::numeric_limits<kxInt32>::min(), std::numeric_limits<kxInt32>::max()));
}

struct kxLayoutShare {
  enum Rule { Minimum, TowardsPreferred, TowardsMaximum } rule;
  double ratio;
};

// The regime for avail pixels; an empty range divides by 1.
inline kxLayoutShare kxLayoutShare_choose(kxInt64 avail, kxInt64 minT, kxInt64 prefT, kxInt64 maxT) {
  if (avail - minT <= 0) return {kxLayoutShare::Minimum, 0.0};
  if (avail - prefT <= 0) {
    double range = prefT == minT ? 1.0 : double(prefT - minT);
    return {kxLayoutShare::TowardsPreferred, double(avail - minT) / range};
  }
  double range = maxT == prefT ? 1.0 : double(maxT - prefT);
  return {kxLayoutShare::TowardsMaximum, double(avail - prefT) / range};
}

// One part's length under the regime, truncated toward zero.
inline kxInt64 kxLayoutShare_length(const kxLayoutShare& share, kxInt64 min, kxInt64 pref, kxInt64 max) {
  switch (share.rule) {
    case kxLayoutShare::Minimum:
      return min;
    case kxLayoutShare::TowardsPreferred:
      return kxInt64(std::trunc(double(pref - min) * share.ratio + double(min)));
    case kxLayoutShare::TowardsMaximum:
      break;
  }
  return kxInt64(std::trunc(double(max - pref) * share.ratio + double(pref)));
}

// The three kinds of size as plain functions, for code that runs once per kind.
using kxLayoutShare_SizeOf = kxSize (*)(kxLayoutElement* element);
inline kxSize kxLayoutShare_minimumOf(kxLayoutElement* e) { return kxLayoutElement_getMinimumSize(e); }
inline kxSize kxLayoutShare_preferredOf(kxLayoutElement* e) { return kxLayoutElement_getPreferredSize(e); }
inline kxSize kxLayoutShare_maximumOf(kxLayoutElement* e) { return kxLayoutElement_getMaximumSize(e); }
