/*
 * Keeps the per-thread list of font metrics behind kxGlyphMeasure, and clears its one-entry cache
 * when the outermost memo closes.
 */
#include "kxGlyphMeasure.h"

#include <algorithm>
#include <iterator>

using kxGlyphMetricsMemo = kxTextMemo<kxGlyphMetrics>;

kxGlyphMetrics* kxGlyphMeasure_find(kxFont* font) {
  if (!kxGlyphMetricsMemo::isOpen()) return nullptr;
  auto& memo = kxGlyphMetricsMemo::entries;
  auto known = std::find_if(memo.begin(), memo.end(), [font](const kxGlyphMetrics& m) { return m.font == font; });
  if (known == memo.end()) {
    known = memo.emplace(memo.end());
    known->font = font;
    known->height = kxFont_getHeight(font);
    // Widths start unknown and are filled in one code at a time by kxGlyphMeasure::advance; the
    // height is read at once.
    std::fill(std::begin(known->width), std::end(known->width), kxGlyphMetrics::unknown);
  }
  return kxGlyphMeasure::last = &*known;
}

void kxGlyphMeasure_beginMemo() { kxGlyphMetricsMemo::begin(); }

void kxGlyphMeasure_endMemo() {
  kxGlyphMetricsMemo::end();
  // last is dropped only once the outermost end closes the memo, so it never points into a closed
  // memo.
  if (!kxGlyphMetricsMemo::isOpen()) kxGlyphMeasure::last = nullptr;
}
