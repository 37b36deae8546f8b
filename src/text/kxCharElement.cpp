#include "kxCharElement.h"

#include <algorithm>
#include <climits>

#include "kxByteColor.h"
#include "kxFont.h"
#include "kxPainter.h"
#include "kxTextMemo.h"

KX_DEFINE_CLASS(kxCharElement)

namespace {

void keepColor(kxByteColor** slot, kxByteColor* store, const kxByteColor* color) {
  if (color) *store = *color;
  *slot = color ? store : nullptr;
}

// The height and the byte codes' advances of one font, each measured when first asked for.
struct GlyphMetrics {
  static constexpr kxInt32 unknown = INT_MIN;
  kxFont* font;
  kxInt32 height;
  kxInt32 width[256];  // by the code's low byte, for codes -128 to 127
};
using MetricsMemo = kxTextMemo<GlyphMetrics>;
// The entry last asked for, while the memo is open: runs of one font find it without a search.
thread_local constinit GlyphMetrics* lastMetrics = nullptr;

// The open memo's entry for font, made on first use; null when no memo is open.
[[gnu::noinline]] GlyphMetrics* findMetrics(kxFont* font) {
  if (!MetricsMemo::isOpen()) return nullptr;
  auto& memo = MetricsMemo::entries;
  auto known = std::find_if(memo.begin(), memo.end(), [font](const GlyphMetrics& m) { return m.font == font; });
  if (known == memo.end()) {
    known = memo.emplace(memo.end());
    known->font = font;
    known->height = kxFont_getHeight(font);
    std::fill(std::begin(known->width), std::end(known->width), GlyphMetrics::unknown);
  }
  return lastMetrics = &*known;
}

inline GlyphMetrics* metricsOf(kxFont* font) {
  return lastMetrics && lastMetrics->font == font ? lastMetrics : findMetrics(font);
}

// Measures with one font, through the open memo when there is one.
class GlyphMeasure {
 public:
  explicit GlyphMeasure(kxFont* font) : font_(font), memo_(font ? metricsOf(font) : nullptr) {}

  kxInt32 width(kxInt32 code) const {
    if (!font_) return 0;
    return code == 9 ? 4 * advance(32) : advance(code);
  }
  kxInt32 height() const {
    if (!font_) return 0;
    return memo_ ? memo_->height : kxFont_getHeight(font_);
  }

 private:
  kxInt32 advance(kxInt32 code) const {
    if (!memo_ || code < -128 || code > 127) return kxFont_getGlyphWidth(font_, code);
    kxInt32& width = memo_->width[static_cast<kxUInt8>(code)];
    if (width == GlyphMetrics::unknown) width = kxFont_getGlyphWidth(font_, code);
    return width;
  }

  kxFont* font_;
  GlyphMetrics* memo_;
};

kxCharElement* makeWith(const GlyphMeasure& measure, kxFont* font, const kxByteColor* bg, const kxByteColor* fg,
                        kxInt32 code) {
  kxCharElement* e = kxCharElement_ctor(nullptr, true);
  e->font = font;
  e->code = code;
  keepColor(&e->bgColor, &e->bgStore, bg);
  keepColor(&e->fgColor, &e->fgStore, fg);
  e->rect.w = measure.width(code);
  e->rect.h = measure.height();
  return e;
}

}  // namespace

kxInt32 kxCharElement_measure(kxFont* font, kxInt32 code) { return GlyphMeasure(font).width(code); }

void kxCharElement_beginMetricsMemo() { MetricsMemo::begin(); }
void kxCharElement_endMetricsMemo() {
  MetricsMemo::end();
  if (!MetricsMemo::isOpen()) lastMetrics = nullptr;
}

kxCharElement* kxCharElement_make(kxFont* font, const kxByteColor* bg, const kxByteColor* fg, kxInt32 code) {
  return makeWith(GlyphMeasure(font), font, bg, fg, code);
}

void kxCharElement_makeRun(kxFont* font, const kxByteColor* bg, const kxByteColor* fg, const char* bytes,
                           kxInt32 length, kxBaseTextElement** out) {
  GlyphMeasure measure(font);
  for (kxInt32 i = 0; i < length; ++i) out[i] = makeWith(measure, font, bg, fg, static_cast<signed char>(bytes[i]));
}

bool kxCharElement::create(kxCharElement* self) {
  if (!kxSuper<kxCharElement>()->create(self)) return false;
  self->code = 0;
  self->bgColor = self->fgColor = nullptr;
  self->font = nullptr;
  return true;
}

kxBaseClass* kxCharElement::clone(kxCharElement* self, kxBaseClass* destination) {
  kxBaseClass* result = kxSuper<kxCharElement>()->clone(self, destination);
  if (!result) return nullptr;
  auto* copy = static_cast<kxCharElement*>(result);
  keepColor(&copy->bgColor, &copy->bgStore, self->bgColor);
  keepColor(&copy->fgColor, &copy->fgStore, self->fgColor);
  return result;
}

void kxCharElement::destroy(kxCharElement* self) {
  self->bgColor = self->fgColor = nullptr;
  kxSuper<kxCharElement>()->destroy(self);
}

void kxCharElement::paint(kxCharElement* self, kxPainter* painter, const kxByteColor* fg, const kxByteColor* bg,
                          kxInt32 x, kxInt32 y) {
  if (!self->font) return;
  kxInt32 savedOp = kxPainter_getImageOp(painter);
  const kxByteColor* background = self->bgColor ? self->bgColor : bg;
  if (background) {
    kxPainter_setColor(painter, background);
    kxRect box{x, y, self->rect.w, self->rect.h};
    kxPainter_fillRect(painter, &box);
  }
  kxPainter_setImageOp(painter, kxImageOp_Tint);
  const kxByteColor* foreground = self->fgColor ? self->fgColor : fg;
  if (foreground) kxPainter_setColor(painter, foreground);
  kxFont_drawGlyph(self->font, painter, self->code, x, y);
  kxPainter_setImageOp(painter, savedOp);
}

kxInt32 kxCharElement::getWidth(kxCharElement* self) { return kxCharElement_measure(self->font, self->code); }
kxInt32 kxCharElement::getHeight(kxCharElement* self) { return GlyphMeasure(self->font).height(); }
bool kxCharElement::isEof(kxCharElement* self) { return self->code == 0; }
bool kxCharElement::isCarriage(kxCharElement* self) { return self->code == 10; }
bool kxCharElement::isSpace(kxCharElement* self) { return self->code == 32; }
void kxCharElement::setBgColor(kxCharElement* self, const kxByteColor* c) {
  keepColor(&self->bgColor, &self->bgStore, c);
}
kxByteColor* kxCharElement::getBgColor(kxCharElement* self) { return self->bgColor; }
void kxCharElement::setFgColor(kxCharElement* self, const kxByteColor* c) {
  keepColor(&self->fgColor, &self->fgStore, c);
}
kxByteColor* kxCharElement::getFgColor(kxCharElement* self) { return self->fgColor; }
void kxCharElement::setFont(kxCharElement* self, kxFont* font) { self->font = font; }
kxFont* kxCharElement::getFont(kxCharElement* self) { return self->font; }
void kxCharElement::setChar(kxCharElement* self, kxInt32 code) { self->code = code; }
kxInt32 kxCharElement::getChar(kxCharElement* self) { return self->code; }
