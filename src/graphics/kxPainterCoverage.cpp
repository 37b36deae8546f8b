#include "kxPainterCoverage.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "kxm.h"

namespace {

// The part of r on the target; false when none.
bool onTarget(const kxPainterCoverage* coverage, const kxRect& r, kxRect* cut) {
  *cut = r;
  const kxRect target{0, 0, coverage->width, coverage->height};
  return coverage->words && kxRect_intersect(cut, &target);
}

// The bits of word i (of a row) that fall in columns [x0, x1).
std::uint64_t bitsOf(kxInt32 i, kxInt32 x0, kxInt32 x1) {
  const kxInt32 first = std::max(x0 - i * 64, 0), last = std::min(x1 - i * 64, 64);
  const std::uint64_t upTo = last == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << last) - 1;
  return upTo & ~((std::uint64_t{1} << first) - 1);
}

// Calls visit(word, bits) for the words of each row of the cut; stops when it answers true. The
// masks of a row's words are the same on every row: the first and the last are made once, the
// ones between are whole.
template <class F>
bool forWords(const kxPainterCoverage* coverage, const kxRect& cut, F&& visit) {
  const kxInt32 x1 = cut.x + cut.w, first = cut.x / 64, last = (x1 - 1) / 64;
  const std::uint64_t firstBits = bitsOf(first, cut.x, x1), lastBits = bitsOf(last, cut.x, x1);
  const std::size_t stride = static_cast<std::size_t>(coverage->stride);
  std::uint64_t* row = coverage->words + static_cast<std::size_t>(cut.y) * stride;
  for (kxInt32 y = 0; y < cut.h; ++y, row += stride) {
    if (visit(row + first, firstBits)) return true;
    for (kxInt32 i = first + 1; i < last; ++i) {
      if (visit(row + i, ~std::uint64_t{0})) return true;
    }
    if (last != first && visit(row + last, lastBits)) return true;
  }
  return false;
}

}  // namespace

bool kxPainterCoverage_resize(kxPainterCoverage* coverage, kxInt32 w, kxInt32 h) {
  kxPainterCoverage_release(coverage);
  if (w <= 0 || h <= 0) return false;
  const kxInt64 stride = (kxInt64{w} + 63) / 64, bytes = stride * h * static_cast<kxInt64>(sizeof(std::uint64_t));
  if (bytes > std::numeric_limits<kxInt32>::max()) return false;
  coverage->words = static_cast<std::uint64_t*>(kxm_calloc(static_cast<kxInt32>(bytes), 1));
  if (!coverage->words) return false;
  coverage->width = w;
  coverage->height = h;
  coverage->stride = static_cast<kxInt32>(stride);
  coverage->top = h;
  coverage->bottom = 0;
  return true;
}

void kxPainterCoverage_mark(kxPainterCoverage* coverage, const kxRect& r) {
  kxRect cut;
  if (!onTarget(coverage, r, &cut)) return;
  coverage->top = std::min(coverage->top, cut.y);
  coverage->bottom = std::max(coverage->bottom, cut.y + cut.h);
  forWords(coverage, cut, [](std::uint64_t* word, std::uint64_t bits) {
    *word |= bits;
    return false;
  });
}

bool kxPainterCoverage_meets(const kxPainterCoverage* coverage, const kxRect& r) {
  kxRect cut;
  if (!onTarget(coverage, r, &cut) || cut.y >= coverage->bottom || cut.y + cut.h <= coverage->top) return false;
  return forWords(coverage, cut, [](std::uint64_t* word, std::uint64_t bits) { return (*word & bits) != 0; });
}

void kxPainterCoverage_clear(kxPainterCoverage* coverage) {
  if (!coverage->words || coverage->top >= coverage->bottom) return;
  const std::size_t stride = static_cast<std::size_t>(coverage->stride);
  std::memset(coverage->words + static_cast<std::size_t>(coverage->top) * stride, 0,
              static_cast<std::size_t>(coverage->bottom - coverage->top) * stride * sizeof(std::uint64_t));
  coverage->top = coverage->height;
  coverage->bottom = 0;
}

void kxPainterCoverage_release(kxPainterCoverage* coverage) {
  kxm_free(coverage->words);
  *coverage = kxPainterCoverage{};
}
