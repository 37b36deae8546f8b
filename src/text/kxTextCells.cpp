#include "kxTextCells.h"

#include <algorithm>
#include <climits>

#include "kxCharElement.h"
#include "kxm.h"

namespace {

kxUInt32 tagOf(kxInt32 style, char byte) { return static_cast<kxUInt32>(style) << 8 | static_cast<kxUInt8>(byte); }

void holdElement(kxTextCells* c, kxTextCell& cell, kxBaseTextElement* element) {
  cell = {0, 0, 0, kxTextCell_element << 8};
  std::memcpy(&cell, &element, sizeof element);
  ++c->elementCount;
}

bool sameStyle(const kxTextCellStyle& s, const kxTextCellStyle& t) {
  return s.font == t.font && s.height == t.height && s.hasBg == t.hasBg && s.hasFg == t.hasFg &&
         (!s.hasBg || std::memcmp(&s.bg, &t.bg, sizeof s.bg) == 0) &&
         (!s.hasFg || std::memcmp(&s.fg, &t.fg, sizeof s.fg) == 0);
}

kxUInt64 hashStyle(const kxTextCellStyle& s) {
  kxUInt32 bg = 0, fg = 0;
  if (s.hasBg) std::memcpy(&bg, &s.bg, sizeof bg);
  if (s.hasFg) std::memcpy(&fg, &s.fg, sizeof fg);
  kxUInt64 h = reinterpret_cast<uintptr_t>(s.font) ^ static_cast<kxUInt64>(s.height) << 40;
  h ^= (static_cast<kxUInt64>(bg) << 32 | fg) * 0x9E3779B97F4A7C15ull + (s.hasBg << 1 | s.hasFg);
  return (h ^ h >> 29) * 0xBF58476D1CE4E5B9ull;
}

// Grows block to hold count entries of T (with room for more); false when memory runs out or
// the block would pass what one block may hold.
template <class T>
bool growTo(T*& block, kxInt64 count) {
  kxInt64 bytes = count * static_cast<kxInt64>(sizeof(T));
  void* grown = bytes > INT32_MAX ? nullptr : kxm_grow(block, static_cast<kxInt32>(bytes));
  if (!grown) return false;
  block = static_cast<T*>(grown);
  return true;
}

// The slot of style s in the index: its own, or the free one where it would go.
kxInt32* slotOf(kxTextCells* c, const kxTextCellStyle& s) {
  kxUInt32 mask = static_cast<kxUInt32>(c->slotCount) - 1;
  for (kxUInt32 at = static_cast<kxUInt32>(hashStyle(s) >> 32) & mask;; at = (at + 1) & mask) {
    kxInt32* slot = &c->slots[at];
    if (*slot == 0 || sameStyle(c->styles[*slot - 1], s)) return slot;
  }
}

// Rebuilds the index with twice the room of the styles; false when memory runs out.
bool reindex(kxTextCells* c) {
  kxInt32 size = 16;
  while (size < 2 * (c->styleCount + 1)) size *= 2;
  auto* slots = static_cast<kxInt32*>(kxm_calloc(sizeof(kxInt32), size));
  if (!slots) return false;
  kxm_free(c->slots);
  c->slots = slots;
  c->slotCount = size;
  for (kxInt32 i = 0; i < c->styleCount; ++i) *slotOf(c, c->styles[i]) = i + 1;
  return true;
}

// The index of the style, added when new; -1 when memory runs out or the styles are full.
kxInt32 styleFor(kxTextCells* c, const kxTextCellStyle& s) {
  if (c->slotCount > 0) {
    if (kxInt32 known = *slotOf(c, s)) return known - 1;
  }
  if (c->styleCount >= static_cast<kxInt32>(kxTextCell_element)) return -1;
  if (2 * (c->styleCount + 1) > c->slotCount && !reindex(c)) return -1;
  if (!growTo(c->styles, c->styleCount + 1)) return -1;
  c->styles[c->styleCount] = s;
  *slotOf(c, s) = ++c->styleCount;
  return c->styleCount - 1;
}

// Moves the gap to index, the cells keeping their order.
void moveGap(kxTextCells* c, kxInt32 index) {
  kxTextCell* cells = c->cells;
  if (index < c->gap) {
    std::memmove(cells + index + c->gapSize, cells + index, static_cast<size_t>(c->gap - index) * sizeof *cells);
  } else if (index > c->gap) {
    std::memmove(cells + c->gap, cells + c->gap + c->gapSize, static_cast<size_t>(index - c->gap) * sizeof *cells);
  }
  c->gap = index;
}

// A gap of more free cells than this, and than there are cells, goes back to the heap.
constexpr kxInt32 kxTextCellsKeptGap = 4096;

void shrink(kxTextCells* c) {
  if (c->gapSize <= std::max(c->count, kxTextCellsKeptGap)) return;
  moveGap(c, c->count);
  void* smaller = kxm_realloc(c->cells, std::max(c->count, 1) * static_cast<kxInt32>(sizeof *c->cells));
  if (!smaller) return;
  c->cells = static_cast<kxTextCell*>(smaller);
  c->gapSize = 0;
}

// Opens length cells before index, their contents left to the caller; false when memory runs out.
bool openCells(kxTextCells* c, kxInt32 index, kxInt32 length) {
  if (c->gapSize < length) {
    moveGap(c, c->count);
    // Room for half as many again, asked for outright: the cells are copied only now and then
    // as they grow, whatever the heap does with a growing block.
    kxInt64 needed = static_cast<kxInt64>(c->count) + length, held = needed + needed / 2;
    if (!growTo(c->cells, held) && !growTo(c->cells, held = needed)) return false;
    c->gapSize = static_cast<kxInt32>(held - c->count);
  }
  moveGap(c, index);
  c->gap += length;
  c->gapSize -= length;
  c->count += length;
  return true;
}

// Releases the elements of the cells from index on, in order.
void releaseElements(kxTextCells* c, kxInt32 index, kxInt32 count) {
  for (kxInt32 i = index; i < index + count && c->elementCount > 0; ++i) {
    if (kxBaseTextElement* e = kxTextCell_elementOf(kxTextCells_cell(c, i))) {
      --c->elementCount;
      kxOOP_release(e);
    }
  }
}

// Characters in styles beyond the last one a cell can name become elements at once.
kxInt32 insertAsElements(kxTextCells* c, kxInt32 index, const char* bytes, kxInt32 length, kxFont* font,
                         const kxByteColor* bg, const kxByteColor* fg) {
  for (kxInt32 i = 0; i < length; ++i) {
    kxCharElement* e = kxCharElement_make(font, bg, fg, static_cast<signed char>(bytes[i]));
    if (!e || !kxTextCells_insertElement(c, index + i, e)) {
      kxOOP_release(e);
      return i;
    }
  }
  return length;
}

}  // namespace

kxInt32 kxTextCells_insertRun(kxTextCells* c, kxInt32 index, const char* bytes, kxInt32 length, kxFont* font,
                              const kxByteColor* bg, const kxByteColor* fg) {
  if (length <= 0) return 0;
  kxGlyphMeasure measure(font);
  kxTextCellStyle style{
      font, bg ? *bg : kxByteColor{}, fg ? *fg : kxByteColor{}, measure.height(), bg != nullptr, fg != nullptr};
  kxInt32 s = styleFor(c, style);
  if (s < 0) return insertAsElements(c, index, bytes, length, font, bg, fg);
  if (!openCells(c, index, length)) return 0;
  kxTextCell* out = &kxTextCells_cell(c, index);
  for (kxInt32 i = 0; i < length; ++i)
    out[i] = {0, 0, measure.width(static_cast<signed char>(bytes[i])), tagOf(s, bytes[i])};
  return length;
}

bool kxTextCells_insertElement(kxTextCells* c, kxInt32 index, kxBaseTextElement* element) {
  if (!openCells(c, index, 1)) return false;
  holdElement(c, kxTextCells_cell(c, index), element);
  return true;
}

void kxTextCells_remove(kxTextCells* c, kxInt32 index, kxInt32 count) {
  releaseElements(c, index, count);
  moveGap(c, index);
  c->gapSize += count;
  c->count -= count;
  shrink(c);
}

void kxTextCells_clear(kxTextCells* c) {
  releaseElements(c, 0, c->count);
  kxm_free(c->cells);
  kxm_free(c->styles);
  kxm_free(c->slots);
  *c = {};
}

kxBaseTextElement* kxTextCells_elementAt(kxTextCells* c, kxInt32 index) {
  kxTextCell& cell = kxTextCells_cell(c, index);
  if (kxBaseTextElement* e = kxTextCell_elementOf(cell)) return e;
  const kxTextCellStyle& s = c->styles[cell.tag >> 8];
  kxCharElement* e = kxCharElement_make(s.font, s.hasBg ? &s.bg : nullptr, s.hasFg ? &s.fg : nullptr,
                                        static_cast<signed char>(cell.tag & 0xFF));
  if (!e) return nullptr;
  e->rect = {cell.x, cell.y, cell.w, s.height};
  holdElement(c, cell, e);
  return e;
}

void kxTextItem::paint(kxPainter* painter, const kxByteColor* fg, const kxByteColor* bg, kxInt32 x, kxInt32 y) const {
  if (element_) return kxBaseTextElement_paint(element_, painter, fg, bg, x, y);
  kxCharElement_paintAs(painter, style_->font, code_, bgColor(), fgColor(), fg, bg,
                        kxRect{x, y, cell_->w, style_->height});
}
