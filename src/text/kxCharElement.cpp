#include "kxCharElement.h"

#include <algorithm>
#include <climits>
#include <cstring>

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

// Builds an element in memory (null: a new allocation); null when memory runs out.
kxCharElement* makeWith(const GlyphMeasure& measure, kxFont* font, const kxByteColor* bg, const kxByteColor* fg,
                        kxInt32 code, void* memory = nullptr) {
  kxCharElement* e = kxCharElement_ctor(memory, true);
  if (!e) return nullptr;
  e->font = font;
  e->code = code;
  keepColor(&e->bgColor, &e->bgStore, bg);
  keepColor(&e->fgColor, &e->fgStore, fg);
  e->rect.w = measure.width(code);
  e->rect.h = measure.height();
  return e;
}

// A block of elements made together: its count of live elements, then the elements. One
// allocation and one construction serve a whole block; the others are copies of its first.
struct kxCharBlock {
  kxInt32 live;
};
constexpr kxInt32 kxCharBlockMax = 64;
constexpr size_t kxCharBlockHeader = (sizeof(kxCharBlock) + alignof(kxCharElement) - 1) / alignof(kxCharElement) *
                                     alignof(kxCharElement);

kxCharElement* blockElements(kxCharBlock* block) {
  return reinterpret_cast<kxCharElement*>(reinterpret_cast<char*>(block) + kxCharBlockHeader);
}

kxCharBlock* blockOf(kxCharElement* e) {
  char* first = reinterpret_cast<char*>(e - (e->blockSlot - 1));
  return reinterpret_cast<kxCharBlock*>(first - kxCharBlockHeader);
}

// Makes count elements of the run in one block; false when memory runs out.
bool makeBlock(const GlyphMeasure& measure, kxFont* font, const kxByteColor* bg, const kxByteColor* fg,
               const char* bytes, kxInt32 count, kxBaseTextElement** out) {
  auto* block = static_cast<kxCharBlock*>(
      kxm_alloc(static_cast<kxInt32>(kxCharBlockHeader + static_cast<size_t>(count) * sizeof(kxCharElement))));
  if (!block) return false;
  block->live = count;
  kxCharElement* elements = blockElements(block);
  kxCharElement* first = makeWith(measure, font, bg, fg, static_cast<signed char>(bytes[0]), elements);
  for (kxInt32 i = 1; i < count; ++i) {
    kxCharElement* e = &elements[i];
    std::memcpy(static_cast<void*>(e), first, sizeof *e);
    e->code = static_cast<signed char>(bytes[i]);
    e->rect.w = measure.width(e->code);
    if (first->bgColor) e->bgColor = &e->bgStore;
    if (first->fgColor) e->fgColor = &e->fgStore;
  }
  for (kxInt32 i = 0; i < count; ++i) {
    elements[i].blockSlot = i + 1;
    out[i] = &elements[i];
  }
  return true;
}

// Ends an element of a block, and the block with its last element.
void endInBlock(kxCharElement* e) {
  kxCharBlock* block = blockOf(e);
  kxBaseClass_destroy(e);
  if (--block->live == 0) kxm_free(block);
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

kxInt32 kxCharElement_makeRun(kxFont* font, const kxByteColor* bg, const kxByteColor* fg, const char* bytes,
                              kxInt32 length, kxBaseTextElement** out) {
  GlyphMeasure measure(font);
  kxInt32 made = 0;
  while (made < length) {
    kxInt32 count = std::min(length - made, kxCharBlockMax);
    if (!makeBlock(measure, font, bg, fg, bytes + made, count, out + made)) break;
    made += count;
  }
  return made;
}

bool kxCharElement::create(kxCharElement* self) {
  if (!kxSuper<kxCharElement>()->create(self)) return false;
  self->code = self->blockSlot = 0;
  self->bgColor = self->fgColor = nullptr;
  self->font = nullptr;
  return true;
}

kxBaseClass* kxCharElement::clone(kxCharElement* self, kxBaseClass* destination) {
  kxBaseClass* result = kxSuper<kxCharElement>()->clone(self, destination);
  if (!result) return nullptr;
  auto* copy = static_cast<kxCharElement*>(result);
  copy->blockSlot = 0;
  keepColor(&copy->bgColor, &copy->bgStore, self->bgColor);
  keepColor(&copy->fgColor, &copy->fgStore, self->fgColor);
  return result;
}

void kxCharElement::destroy(kxCharElement* self) {
  self->bgColor = self->fgColor = nullptr;
  kxSuper<kxCharElement>()->destroy(self);
}

kxUInt32 kxCharElement::unRef(kxCharElement* self) {
  if (self->blockSlot == 0 || self->refCount != 1) return kxSuper<kxCharElement>()->unRef(self);
  self->refCount = 0;
  endInBlock(self);
  return 1;
}

void kxCharElement::dealloc(kxCharElement* self) {
  if (self->blockSlot == 0 || self->refCount != 0) return kxSuper<kxCharElement>()->dealloc(self);
  endInBlock(self);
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
