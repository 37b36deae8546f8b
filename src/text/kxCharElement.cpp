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

// A block of elements made together: its count of live elements, how many it has room for and
// how many it has made, then the elements. One allocation serves a whole block, and one
// construction each run in it: the run's other elements are copies of its first.
struct kxCharBlock {
  kxInt32 live, capacity, used;
};
constexpr size_t kxCharBlockHeader = (sizeof(kxCharBlock) + alignof(kxCharElement) - 1) / alignof(kxCharElement) *
                                     alignof(kxCharElement);
// The most elements of a block; a run outside a memo gets blocks of at most kxCharRunBlockMax.
constexpr kxInt32 kxCharBlockMax = 1024;
constexpr kxInt32 kxCharRunBlockMax = 64;

// While a memo is open, the runs made on this thread fill one block after another: a parse makes
// many short runs. The open block holds one count of live for itself, so that it stays while
// elements made in it end. Blocks grow with what the memo has made, so that a short text
// leaves little room unused when the memo closes.
thread_local constinit kxCharBlock* openBlock = nullptr;
thread_local constinit kxInt32 madeInMemo = 0;

kxCharElement* blockElements(kxCharBlock* block) {
  return reinterpret_cast<kxCharElement*>(reinterpret_cast<char*>(block) + kxCharBlockHeader);
}

kxCharBlock* blockOf(kxCharElement* e) {
  char* first = reinterpret_cast<char*>(e - (e->blockSlot - 1));
  return reinterpret_cast<kxCharBlock*>(first - kxCharBlockHeader);
}

void unholdBlock(kxCharBlock* block) {
  if (--block->live == 0) kxm_free(block);
}

kxCharBlock* newBlock(kxInt32 capacity) {
  auto* block = static_cast<kxCharBlock*>(
      kxm_alloc(static_cast<kxInt32>(kxCharBlockHeader + static_cast<size_t>(capacity) * sizeof(kxCharElement))));
  if (block) *block = {0, capacity, 0};
  return block;
}

void closeOpenBlock() {
  if (openBlock) unholdBlock(openBlock);
  openBlock = nullptr;
}

// A block with room for some of wanted more elements; null when memory runs out.
kxCharBlock* blockFor(kxInt32 wanted) {
  if (!MetricsMemo::isOpen()) return newBlock(std::min(wanted, kxCharRunBlockMax));
  if (openBlock && openBlock->used < openBlock->capacity) return openBlock;
  closeOpenBlock();
  openBlock = newBlock(std::clamp(std::max(wanted, madeInMemo), 1, kxCharBlockMax));
  if (openBlock) openBlock->live = 1;
  return openBlock;
}

// Makes up to wanted elements of the run in the next room of a block; returns how many (0 when
// memory runs out).
kxInt32 makeInBlock(const GlyphMeasure& measure, kxFont* font, const kxByteColor* bg, const kxByteColor* fg,
                    const char* bytes, kxInt32 wanted, kxBaseTextElement** out) {
  kxCharBlock* block = blockFor(wanted);
  if (!block) return 0;
  kxInt32 at = block->used, count = std::min(wanted, block->capacity - at);
  kxCharElement* elements = blockElements(block) + at;
  kxCharElement* first = makeWith(measure, font, bg, fg, static_cast<signed char>(bytes[0]), elements);
  first->blockSlot = at + 1;
  out[0] = first;
  for (kxInt32 i = 1; i < count; ++i) {
    kxCharElement* e = &elements[i];
    std::memcpy(static_cast<void*>(e), first, sizeof *e);
    e->code = static_cast<signed char>(bytes[i]);
    e->rect.w = measure.width(e->code);
    e->blockSlot = at + i + 1;
    if (first->bgColor) e->bgColor = &e->bgStore;
    if (first->fgColor) e->fgColor = &e->fgStore;
    out[i] = e;
  }
  block->used += count;
  block->live += count;
  return count;
}

// Ends an element of a block, and the block with its last element.
void endInBlock(kxCharElement* e) {
  kxCharBlock* block = blockOf(e);
  kxBaseClass_destroy(e);
  unholdBlock(block);
}

}  // namespace

kxInt32 kxCharElement_measure(kxFont* font, kxInt32 code) { return GlyphMeasure(font).width(code); }

void kxCharElement_beginMetricsMemo() { MetricsMemo::begin(); }
void kxCharElement_endMetricsMemo() {
  MetricsMemo::end();
  if (MetricsMemo::isOpen()) return;
  lastMetrics = nullptr;
  closeOpenBlock();
  madeInMemo = 0;
}

kxCharElement* kxCharElement_make(kxFont* font, const kxByteColor* bg, const kxByteColor* fg, kxInt32 code) {
  return makeWith(GlyphMeasure(font), font, bg, fg, code);
}

kxInt32 kxCharElement_makeRun(kxFont* font, const kxByteColor* bg, const kxByteColor* fg, const char* bytes,
                              kxInt32 length, kxBaseTextElement** out) {
  GlyphMeasure measure(font);
  kxInt32 made = 0;
  while (made < length) {
    kxInt32 count = makeInBlock(measure, font, bg, fg, bytes + made, length - made, out + made);
    if (count == 0) break;
    made += count;
  }
  if (MetricsMemo::isOpen()) madeInMemo = std::min(madeInMemo + made, kxCharBlockMax);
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
