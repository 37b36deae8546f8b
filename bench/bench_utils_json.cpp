// kxJSON against nlohmann::json on the same generated 20 MB document: parsing, compact and
// indented printing (best of several rounds), the ratios of our times to theirs, and the memory a
// parsed tree holds per input byte.
//
// Memory: kxJSON nodes come from mimalloc (through kxm), so their size is the growth of
// mimalloc's committed memory across the parse (the parser allocates nothing temporary, so this
// is also its peak). nlohmann allocates through operator new, which this program counts
// (usable size of each block), giving both the held and the peak bytes of its parse.
#include <malloc.h>
#include <mimalloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <nlohmann/json.hpp>
#include <string>

#include "kxJSON.h"

namespace {

std::atomic<long long> liveBytes{0};
std::atomic<long long> peakBytes{0};

constexpr int kRounds = 5;
constexpr size_t kTargetSize = 20u << 20;

using Clock = std::chrono::steady_clock;

double best(const std::function<bool()>& run) {
  double t = 1e9;
  for (int round = 0; round < kRounds; ++round) {
    auto start = Clock::now();
    if (!run()) return -1;
    t = std::min(t, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return t;
}

// Records of mixed values: integers, fractions, strings with escapes, literals, nested arrays.
std::string generate() {
  std::string s = "{\"records\":[";
  char buffer[512];
  for (int i = 0; s.size() < kTargetSize; ++i) {
    if (i) s += ',';
    snprintf(buffer, sizeof buffer,
             "{\"id\":%d,\"name\":\"item %d \\\"quoted\\\" \\u00e9\",\"price\":%d.%02d,\"ratio\":%.6f,"
             "\"active\":%s,\"tags\":[\"a%d\",\"b\",\"c\"],\"pos\":{\"x\":%d,\"y\":-%d,\"z\":null},"
             "\"values\":[%d,%d,%d,%d.5]}",
             i, i, i % 1000, i % 100, (i % 997) / 997.0, i % 2 ? "true" : "false", i % 50, i * 7, i * 3, i, i + 1,
             i + 2, i % 10);
    s += buffer;
  }
  s += "]}";
  return s;
}

size_t committed() {
  size_t elapsed, user, sys, rss, peakRss, commit, peakCommit, faults;
  mi_process_info(&elapsed, &user, &sys, &rss, &peakRss, &commit, &peakCommit, &faults);
  return commit;
}

}  // namespace

void* operator new(size_t size) {
  void* p = malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  long long now = liveBytes += static_cast<long long>(malloc_usable_size(p));
  long long peak = peakBytes.load();
  while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
  }
  return p;
}

// The replaced operator new takes its blocks from malloc, so free is the matching release; GCC
// cannot see that through the replacement.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  if (p) liveBytes -= static_cast<long long>(malloc_usable_size(p));
  free(p);
}
#pragma GCC diagnostic pop

void operator delete(void* p, size_t) noexcept { operator delete(p); }

int main() {
  const std::string text = generate();
  const double mb = static_cast<double>(text.size()) / (1 << 20);
  printf("document: %.1f MB\n", mb);

  size_t before = committed();
  kxJSON* tree = kxJSON_parse(text.c_str());
  double kxHeld = static_cast<double>(committed() - before);
  long long liveBefore = liveBytes;
  peakBytes = liveBefore;
  nlohmann::json document = nlohmann::json::parse(text);
  double nlHeld = static_cast<double>(liveBytes - liveBefore);
  double nlPeak = static_cast<double>(peakBytes - liveBefore);
  if (!tree) return 1;

  double kxParse = best([&] {
    kxJSON* t = kxJSON_parse(text.c_str());
    kxOOP_release(t);
    return t != nullptr;
  });
  double nlParse = best([&] { return !nlohmann::json::parse(text).is_null(); });
  size_t kxSize = 0;
  size_t nlSize = 0;
  auto kxPrint = [&](char* (*print)(kxJSON*)) {
    return best([&] {
      char* out = print(tree);
      kxSize = out ? strlen(out) : 0;
      kxm_free(out);
      return out != nullptr;
    });
  };
  double kxCompact = kxPrint([](kxJSON* t) { return kxJSON_printUnformatted(t); });
  double kxIndented = kxPrint([](kxJSON* t) { return kxJSON_print(t); });
  double kxBuffered = kxPrint([](kxJSON* t) { return kxJSON_printBuffered(t, 1 << 20, false); });
  double nlCompact = best([&] { return (nlSize = document.dump().size()) > 0; });
  double nlIndented = best([&] { return !document.dump(1, '\t').empty(); });

  printf("%-28s %10s %10s %8s\n", "", "kxJSON", "nlohmann", "ratio");
  auto row = [&](const char* name, double ours, double theirs) {
    printf("%-28s %8.1f ms %8.1f ms %8.2f   (%.0f MB/s vs %.0f MB/s)\n", name, ours * 1e3, theirs * 1e3, ours / theirs,
           mb / ours, mb / theirs);
  };
  row("parse", kxParse, nlParse);
  row("print compact", kxCompact, nlCompact);
  row("print indented", kxIndented, nlIndented);
  row("printBuffered compact", kxBuffered, nlCompact);
  printf("compact output: %zu bytes (kxJSON), %zu bytes (nlohmann)\n", kxSize, nlSize);
  printf("tree memory per input byte: kxJSON %.2f (held = peak), nlohmann %.2f held, %.2f peak\n",
         kxHeld / static_cast<double>(text.size()), nlHeld / static_cast<double>(text.size()),
         nlPeak / static_cast<double>(text.size()));
  kxOOP_release(tree);
  return 0;
}
