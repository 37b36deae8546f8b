// kxGlyphMeasure: what the rich text measures with one font: the advance of a character code (a
// tab is four spaces) and the font's height. Between kxGlyphMeasure_beginMemo and
// kxGlyphMeasure_endMemo (nested pairs count as one) each font's height and byte advances are
// remembered on this thread, so that a parse or a layout asks the font once per glyph. The fonts
// must stay loaded and unchanged meanwhile, as they do for the length of a parse or layout.
#pragma once

#include <climits>

#include "kxFont.h"
#include "kxTextMemo.h"

// The height and the byte codes' advances of one font, each measured when first asked for.
struct kxGlyphMetrics {
  static constexpr kxInt32 unknown = INT_MIN;
  kxFont* font;
  kxInt32 height;
  kxInt32 width[256];  // by the code's low byte, for codes -128 to 127
};

// The open memo's entry for font, made on first use; null when no memo is open.
kxGlyphMetrics* kxGlyphMeasure_find(kxFont* font);

class kxGlyphMeasure {
 public:
  // The entry last asked for, while the memo is open: runs of one font find it without a search.
  static inline thread_local constinit kxGlyphMetrics* last = nullptr;

  explicit kxGlyphMeasure(kxFont* font) : font_(font), memo_(font ? metricsOf(font) : nullptr) {}

  // 0 without a font; four spaces for a tab.
  kxInt32 width(kxInt32 code) const {
    if (!font_) return 0;
    return code == 9 ? 4 * advance(32) : advance(code);
  }
  // 0 without a font.
  kxInt32 height() const {
    if (!font_) return 0;
    return memo_ ? memo_->height : kxFont_getHeight(font_);
  }

 private:
  static kxGlyphMetrics* metricsOf(kxFont* font) {
    return last && last->font == font ? last : kxGlyphMeasure_find(font);
  }
  kxInt32 advance(kxInt32 code) const {
    if (!memo_ || code < -128 || code > 127) return kxFont_getGlyphWidth(font_, code);
    kxInt32& width = memo_->width[static_cast<kxUInt8>(code)];
    if (width == kxGlyphMetrics::unknown) width = kxFont_getGlyphWidth(font_, code);
    return width;
  }

  kxFont* font_;
  kxGlyphMetrics* memo_;
};

void kxGlyphMeasure_beginMemo();
void kxGlyphMeasure_endMemo();
