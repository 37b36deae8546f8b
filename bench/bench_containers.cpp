// kxArray and kxString against the standard library doing the same work. Each pair is named
// "<work>/kx" and "<work>/std"; after the run the ratio kx/std of every pair is printed.
//
// The array keeps no spare capacity (every push reallocates to the exact size) and a string's
// length is the position of its first zero byte, so appends cost a scan of the text: the pairs
// measure what those rules cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "kxString.h"
#include "kxTypedArrays.h"

namespace {

constexpr kxInt32 kPushCount = 1'000'000;
// The front-insert count is fifty times smaller than the push count because each insert at index 0
// moves every element already stored: 20,000 inserts move about 200 million elements in all
// (20,000 × 19,999 / 2).
constexpr kxInt32 kInsertCount = 20'000;
constexpr kxInt32 kSortCount = 1'000'000;
// Sixteen characters before the terminating zero, so each append adds 16 bytes, matching the
// "cat_16_byte_pieces" names.
constexpr const char kPiece[] = "0123456789abcdef";
constexpr size_t kHaystackBytes = 64 * 1024;

// The fixed seed gives both sort sides, and every run, the same sequence; the 32-bit generator
// output cast to kxInt32 makes about half the values negative.
std::vector<kxInt32> randomInts(kxInt32 n) {
  std::mt19937 generator(42);
  std::vector<kxInt32> values(static_cast<size_t>(n));
  for (kxInt32& v : values) v = static_cast<kxInt32>(generator());
  return values;
}

// A fresh array each iteration, so every iteration grows from empty; the release sits inside the
// loop and is timed too.
void pushKx(benchmark::State& state) {
  for (auto _ : state) {
    kxIntArray* a = kxIntArray_ctor(nullptr, true);
    for (kxInt32 i = 0; i < kPushCount; ++i) kxArray_pushBack(a, &i);
    benchmark::DoNotOptimize(kxArray_getData(a));
    kxOOP_release(a);
  }
}

// Keeps the growth policy of std::vector, so the pair compares it against the array's exact-size
// growth.
void pushStd(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<kxInt32> v;
    for (kxInt32 i = 0; i < kPushCount; ++i) v.push_back(i);
    benchmark::DoNotOptimize(v.data());
  }
}

void insertFrontKx(benchmark::State& state) {
  for (auto _ : state) {
    kxIntArray* a = kxIntArray_ctor(nullptr, true);
    for (kxInt32 i = 0; i < kInsertCount; ++i) kxArray_insertAt(a, 0, &i);
    benchmark::DoNotOptimize(kxArray_getData(a));
    kxOOP_release(a);
  }
}

void insertFrontStd(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<kxInt32> v;
    for (kxInt32 i = 0; i < kInsertCount; ++i) v.insert(v.begin(), i);
    benchmark::DoNotOptimize(v.data());
  }
}

// The array is sized once outside the loop; the refill from source is paused so only the sort is
// timed, and every iteration sorts the same unsorted input rather than the already sorted result
// of the previous one.
void sortKx(benchmark::State& state) {
  const std::vector<kxInt32> source = randomInts(kSortCount);
  kxIntArray* a = kxIntArray_ctor(nullptr, true);
  kxArray_setSize(a, kSortCount);
  for (auto _ : state) {
    state.PauseTiming();
    std::copy(source.begin(), source.end(), static_cast<kxInt32*>(kxArray_getData(a)));
    state.ResumeTiming();
    kxSequenceContainer_sort(a, kxIntArray_compare_func);
    benchmark::DoNotOptimize(kxArray_getData(a));
  }
  kxOOP_release(a);
}

// Same scheme as sortKx: one buffer, refilled untimed from the same source before each sort.
void sortStd(benchmark::State& state) {
  const std::vector<kxInt32> source = randomInts(kSortCount);
  std::vector<kxInt32> v(source.size());
  for (auto _ : state) {
    state.PauseTiming();
    std::copy(source.begin(), source.end(), v.begin());
    state.ResumeTiming();
    std::sort(v.begin(), v.end());
    benchmark::DoNotOptimize(v.data());
  }
}

// The piece is built once outside the loop; each iteration starts from an empty string and appends
// range(0) pieces, 64 or 4,096, giving 1 KiB or 64 KiB of text.
void catKx(benchmark::State& state) {
  kxString* piece = kxString_ctor(nullptr, true);
  kxString_set(piece, kPiece);
  for (auto _ : state) {
    kxString* s = kxString_ctor(nullptr, true);
    // If each append scans the current text for its end, 4,096 pieces scan about 16 × 4,096 ×
    // 4,095 / 2, some 134 million bytes.
    for (int64_t i = 0; i < state.range(0); ++i) kxString_cat(s, piece);
    benchmark::DoNotOptimize(kxString_get(s));
    kxOOP_release(s);
  }
  kxOOP_release(piece);
}

void catStd(benchmark::State& state) {
  const std::string piece = kPiece;
  for (auto _ : state) {
    std::string s;
    for (int64_t i = 0; i < state.range(0); ++i) s += piece;
    benchmark::DoNotOptimize(s.data());
  }
}

// 64 KiB of 'a' with the needle only at the end.
std::string haystack() { return std::string(kHaystackBytes, 'a').append("needle"); }

// Both strings are set once outside the loop, so only the search from position 0 is timed.
void findKx(benchmark::State& state) {
  kxString* text = kxString_ctor(nullptr, true);
  kxString* needle = kxString_ctor(nullptr, true);
  kxString_set(text, haystack().c_str());
  kxString_set(needle, "needle");
  for (auto _ : state) benchmark::DoNotOptimize(kxString_find(text, needle, 0));
  kxOOP_release(text);
  kxOOP_release(needle);
}

void findStd(benchmark::State& state) {
  const std::string text = haystack();
  const std::string needle = "needle";
  for (auto _ : state) benchmark::DoNotOptimize(text.find(needle));
}

// Keeps the mean real time of every run by name, then prints each kx/std pair's ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Only per-iteration runs are kept; aggregate rows from repetitions are skipped. Within a pair
  // both names share one time unit, so the ratio is unit-free even though units differ between
  // pairs.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    // Forwarding keeps the usual console table in the output.
    ConsoleReporter::ReportRuns(runs);
  }

  // For "cat_16_byte_pieces/kx/64", the cut gives work "cat_16_byte_pieces" and suffix "/64",
  // looks up "cat_16_byte_pieces/std/64" and prints the row "cat_16_byte_pieces/64"; a kx name
  // whose std partner did not run, for example under a filter, prints nothing.
  void printRatios() const {
    std::printf("\n%-28s %14s %14s %10s\n", "work", "kx", "std", "kx/std");
    for (const auto& [name, kxTime] : times_) {
      std::string::size_type cut = name.find("/kx");
      if (cut == std::string::npos) continue;
      std::string work = name.substr(0, cut);
      auto other = times_.find(work + "/std" + name.substr(cut + 3));
      if (other == times_.end()) continue;
      std::printf("%-28s %14.0f %14.0f %10.2f\n", (work + name.substr(cut + 3)).c_str(), kxTime, other->second,
                  kxTime / other->second);
    }
  }

 private:
  // Ordered by name, so the ratio rows come out sorted.
  std::map<std::string, double> times_;
};

}  // namespace

// printRatios depends on every name ending in "/kx" or "/std" with the same work part in front.
BENCHMARK(pushKx)->Name("push_1M_ints/kx")->Unit(benchmark::kMicrosecond);
BENCHMARK(pushStd)->Name("push_1M_ints/std")->Unit(benchmark::kMicrosecond);
BENCHMARK(insertFrontKx)->Name("insert_front_20k_ints/kx")->Unit(benchmark::kMicrosecond);
BENCHMARK(insertFrontStd)->Name("insert_front_20k_ints/std")->Unit(benchmark::kMicrosecond);
BENCHMARK(sortKx)->Name("sort_1M_ints/kx")->Unit(benchmark::kMicrosecond);
BENCHMARK(sortStd)->Name("sort_1M_ints/std")->Unit(benchmark::kMicrosecond);
// Each Arg adds "/64" or "/4096" after the name, which printRatios carries over as the suffix.
BENCHMARK(catKx)->Name("cat_16_byte_pieces/kx")->Arg(64)->Arg(4096);
BENCHMARK(catStd)->Name("cat_16_byte_pieces/std")->Arg(64)->Arg(4096);
BENCHMARK(findKx)->Name("find_in_64k/kx");
BENCHMARK(findStd)->Name("find_in_64k/std");

// The reporter is passed in so it sees every run; the ratios can only be printed after all
// benchmarks have finished.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
