// kxIntSet against std::set<int>: inserting and then finding the same million distinct keys, both
// in random order. Prints each time (best of several rounds) and the ratio to std::set.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <random>
#include <set>
#include <vector>

#include "kxIntSet.h"

namespace {

constexpr int kKeys = 1000000;
constexpr int kRounds = 5;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

struct Times {
  double insert = 1e9;
  double find = 1e9;

  void keepBest(double insertSeconds, double findSeconds) {
    insert = std::min(insert, insertSeconds);
    find = std::min(find, findSeconds);
  }
};

// One round on a set type: insert every key, then find every key in another order. Returns false
// when the set does not hold what it should.
template <class Insert, class Find>
bool round(Times& times, const std::vector<kxInt32>& inserts, const std::vector<kxInt32>& finds, Insert insert,
           Find find) {
  auto start = Clock::now();
  for (kxInt32 key : inserts) insert(key);
  double inserted = secondsSince(start);
  start = Clock::now();
  long found = 0;
  for (kxInt32 key : finds) found += find(key);
  times.keepBest(inserted, secondsSince(start));
  return found == kKeys;
}

bool roundKx(Times& times, const std::vector<kxInt32>& inserts, const std::vector<kxInt32>& finds) {
  kxIntSet* set = kxIntSet_ctor(nullptr, true);
  bool ok = round(
      times, inserts, finds, [&](kxInt32 key) { kxSet_push(set, &key); },
      [&](kxInt32 key) { return kxSet_find(set, &key) != nullptr; });
  kxOOP_release(set);
  return ok;
}

bool roundStd(Times& times, const std::vector<kxInt32>& inserts, const std::vector<kxInt32>& finds) {
  std::set<kxInt32> set;
  return round(
      times, inserts, finds, [&](kxInt32 key) { set.insert(key); }, [&](kxInt32 key) { return set.count(key); });
}

}  // namespace

int main() {
  std::vector<kxInt32> inserts(kKeys);
  std::iota(inserts.begin(), inserts.end(), -kKeys / 2);
  std::mt19937 random(12345);
  std::shuffle(inserts.begin(), inserts.end(), random);
  std::vector<kxInt32> finds = inserts;
  std::shuffle(finds.begin(), finds.end(), random);

  Times kx;
  Times stl;
  for (int i = 0; i < kRounds; ++i) {
    if (!roundKx(kx, inserts, finds) || !roundStd(stl, inserts, finds)) {
      std::printf("a set lost keys\n");
      return 1;
    }
  }
  std::printf("%d keys, best of %d rounds\n", kKeys, kRounds);
  std::printf("insert: kxIntSet %.3f s, std::set %.3f s, ratio %.2f\n", kx.insert, stl.insert, kx.insert / stl.insert);
  std::printf("find:   kxIntSet %.3f s, std::set %.3f s, ratio %.2f\n", kx.find, stl.find, kx.find / stl.find);
  return 0;
}
