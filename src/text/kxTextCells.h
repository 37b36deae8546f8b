// kxTextCells: a document's elements, kept small. A character that nobody has asked for as an
// element is a cell of one byte, its code; its style (font, colours and stored height) is kept in
// spans, one for each stretch of characters made with the same ones, and its stored width is its
// measured width, the only one it can have.
// Where the characters lie is kept in runs rather than per character: a run places its first
// character, and each later character up to the next run sits right of the one before it (or, in
// a run of characters not laid out since they were made, at the same place), so a row of text
// costs one run or two. The layout places characters one after the other and moves whole
// stretches down; the cells gather such a stream and write its runs once, when anything reads a
// place or changes the cells.
// The element is made from its cell when it is first asked for and then kept, by the index of its
// cell: from then on the element is what the document reads and writes, exactly as it would have
// been had it been made with the text. Image elements are kept as elements from the start. The
// cells keep a gap of free ones where the last edit was, so that typing moves no cells.
#pragma once

#include "kxBaseTextElement.h"
#include "kxByteColor.h"
#include "kxGlyphMeasure.h"

struct kxPainter;

// The advances of the byte codes in one font, each measured when the first character of that
// code in the font was made: a character's stored width, which it keeps, as the fonts do theirs.
struct kxTextCellFont {
  kxFont* font;
  kxInt32 widths[256];
};

struct kxTextCellStyle {
  kxFont* font;
  kxByteColor bg, fg;
  kxInt32 height;
  kxUInt8 hasBg, hasFg;
  // The font's entry among the cells' fonts.
  kxInt32 fontEntry;
};

// The characters from the cell at first up to the next span's first cell are in style.
struct kxTextCellSpan {
  kxInt32 first, style;
};

// The element kept for the cell at index.
struct kxTextCellElement {
  kxInt32 index;
  kxBaseTextElement* element;
};

// The characters from the cell at first up to the next run's first cell: the first at (x, y),
// each next one right of the one before by that one's width, or all at (x, y) when stacked.
// Every character lies in a run that no element interrupts.
struct kxTextCellRun {
  kxInt32 first, x, y, stacked;
};

// The characters from first up to end (none while end is 0) lie in one span with no element
// among them: their style is style, and widths gives their widths by code.
struct kxTextCellStretch {
  kxInt32 first, end, style;
  const kxInt32* widths;
};

// What the cells gather: nothing, places, or moves down.
enum kxTextCellsStream : kxInt32 { kxTextCellsStream_None = 0, kxTextCellsStream_Place, kxTextCellsStream_Move };
// A run of places holds at most this many characters, so that reading a place measures few.
inline constexpr kxInt32 kxTextCells_longestRun = 128;

// Entries in the order of the cells they name, count of them in a block with a gap of gapSize
// free entries before the entry at gap. The entries beyond the gap are stored keyShift cells and
// (for runs) yShift pixels short of where they are, so that an edit, or a move of everything
// after some place, changes the shifts instead of every entry after it.
template <class T>
struct kxTextCellList {
  T* entries;
  kxInt32 count;
  kxInt32 gap;
  kxInt32 gapSize;
  kxInt32 keyShift;
  kxInt32 yShift;
};

// The cells in text order, the styles, spans, elements and runs, and the places and moves gathered
// but not yet written. Zeroed, it is empty; the cells, styles and elements are owned.
struct kxTextCells {
  // count cells in a block of count + gapSize: those from index gap on lie gapSize further.
  kxUInt8* cells;
  kxInt32 count;
  kxInt32 gap;
  kxInt32 gapSize;
  kxTextCellList<kxTextCellSpan> spans;
  kxTextCellList<kxTextCellElement> elements;
  kxTextCellList<kxTextCellRun> runs;
  kxTextCellStyle* styles;
  kxInt32 styleCount;
  kxTextCellFont* fonts;
  kxInt32 fontCount;
  // The styles by their contents, open-addressed: slotCount (a power of two) entries of a style
  // index + 1, or 0 where free.
  kxInt32* slots;
  kxInt32 slotCount;
  // A stream of places or of moves by streamDy (a kxTextCellsStream) over the cells from streamStart
  // up to streamEnd. Places write their runs into the runs' gap, taking out the old runs they pass;
  // the last of those (or the one before the stream, while passedRun is set) held the characters
  // after the stream, which keep their places. The next character continues the last run when it
  // lies at (nextX, nextY) and before followEnd (0 when the next place starts a run).
  kxInt32 streamKind;
  kxInt32 streamStart;
  kxInt32 streamEnd;
  kxInt32 streamDy;
  kxInt32 followEnd;
  kxInt32 passedRun;
  kxTextCellRun lastPassed;
  kxInt64 nextX;
  kxInt32 nextY;
  // The last place read: the character at readIndex - 1 (none at 0) lies at readX in run
  // readRun, so that reading one further on measures only the characters between.
  kxInt32 readIndex;
  kxInt32 readRun;
  kxInt32 readX;
  // The stretches of characters read last and the one before, so that reading the cells in order,
  // or a word again from its start, finds each one's style and width at once; and the span last
  // read.
  kxTextCellStretch stretch;
  kxTextCellStretch previousStretch;
  kxInt32 readSpan;
};

// What the cell at index holds: its element when one is kept, else its code, style and width.
struct kxTextCellView {
  kxBaseTextElement* element;
  kxInt32 code;
  kxInt32 style;
  kxInt32 width;
};
kxTextCellView kxTextCells_lookUp(kxTextCells* cells, kxInt32 index);
// The same, at once for a character of the stretch last read, as when the layout or a paint reads
// the cells in order.
inline kxTextCellView kxTextCells_view(kxTextCells* cells, kxInt32 index) {
  const kxTextCellStretch& s = cells->stretch;
  if (index >= s.end || index < s.first) return kxTextCells_lookUp(cells, index);
  kxUInt8 code = cells->cells[index < cells->gap ? index : index + cells->gapSize];
  return {nullptr, static_cast<signed char>(code), s.style, s.widths[code]};
}

// Inserts one cell per byte of bytes before index, each with the font, colours (copied) and its
// byte as a signed code, placed at (0, 0) as a new character element is. Returns how many were
// inserted (0 when memory runs out).
kxInt32 kxTextCells_insertRun(kxTextCells* cells, kxInt32 index, const char* bytes, kxInt32 length, kxFont* font,
                              const kxByteColor* bg, const kxByteColor* fg);
// Inserts element before index, the cells then owning it; false (the caller keeps it) when memory
// runs out.
bool kxTextCells_insertElement(kxTextCells* cells, kxInt32 index, kxBaseTextElement* element);
// Releases the elements of count cells from index on, in order, and removes the cells.
void kxTextCells_remove(kxTextCells* cells, kxInt32 index, kxInt32 count);
// Releases every element in order and frees the cells and styles: the cells are empty again.
void kxTextCells_clear(kxTextCells* cells);
// The element at index (no check), made from its cell when first asked for; owned by the cells.
// Null when memory runs out.
kxBaseTextElement* kxTextCells_elementAt(kxTextCells* cells, kxInt32 index);
// Where the character kept in the cell at index (no check) lies.
kxPoint kxTextCells_placeOf(kxTextCells* cells, kxInt32 index);
// Puts the element at index (no check) at (x, y), or moves it down by dy; the others stay where
// they are. width is the measured width of a character kept as a cell.
void kxTextCells_placeAny(kxTextCells* cells, kxInt32 index, kxInt32 x, kxInt32 y, kxInt32 width);
// Whether a character placed at (x, y) continues the run that places are gathered in.
inline bool kxTextCells_follows(const kxTextCells* cells, kxInt32 index, kxInt32 x, kxInt32 y) {
  return index < cells->followEnd && index == cells->streamEnd && x == cells->nextX && y == cells->nextY;
}
// The same as kxTextCells_placeAny, at once for a character that continues the run gathered.
inline void kxTextCells_place(kxTextCells* cells, kxInt32 index, kxInt32 x, kxInt32 y, kxInt32 width) {
  if (cells->elements.count > 0 || !kxTextCells_follows(cells, index, x, y))
    return kxTextCells_placeAny(cells, index, x, y, width);
  cells->nextX += width;
  cells->streamEnd = index + 1;
}
void kxTextCells_moveDown(kxTextCells* cells, kxInt32 index, kxInt32 dy);

// One element as the document sees it, without making it from its cell: its kind, its measured
// and stored sizes and its position. Valid until the cells change.
class kxTextItem {
 public:
  kxTextItem(kxTextCells* cells, kxInt32 index) : cells_(cells), index_(index) {
    kxTextCellView view = kxTextCells_view(cells, index);
    element_ = view.element;
    if (element_) return;
    style_ = &cells->styles[view.style];
    code_ = view.code;
    width_ = view.width;
  }

  kxBaseTextElement* element() const { return element_; }
  // The code of a character kept as a cell; 0 for an element.
  kxInt32 cellCode() const { return code_; }
  kxInt32 width() const { return element_ ? kxBaseTextElement_getWidth(element_) : cellWidth(); }
  kxInt32 height() const { return element_ ? kxBaseTextElement_getHeight(element_) : measure().height(); }
  bool isCarriage() const { return element_ ? kxBaseTextElement_isCarriage(element_) : code_ == 10; }
  bool isEof() const { return element_ ? kxBaseTextElement_isEof(element_) : code_ == 0; }
  bool isSpace() const { return element_ ? kxBaseTextElement_isSpace(element_) : code_ == 32; }
  kxFont* font() const { return element_ ? kxBaseTextElement_getFont(element_) : style_->font; }
  // The colours the element holds of its own (owned by it or by the cells); null when none.
  const kxByteColor* bgColor() const {
    if (element_) return kxBaseTextElement_getBgColor(element_);
    return style_->hasBg ? &style_->bg : nullptr;
  }
  const kxByteColor* fgColor() const {
    if (element_) return kxBaseTextElement_getFgColor(element_);
    return style_->hasFg ? &style_->fg : nullptr;
  }
  kxRect rect() const {
    if (element_) return element_->rect;
    kxPoint at = kxTextCells_placeOf(cells_, index_);
    return {at.x, at.y, cellWidth(), style_->height};
  }
  kxInt32 storedWidth() const { return element_ ? element_->rect.w : cellWidth(); }
  kxInt32 storedHeight() const { return element_ ? element_->rect.h : style_->height; }
  // A character given a width other than its measured one becomes an element.
  void setWidth(kxInt32 w) {
    if (element_ || w != cellWidth()) storeWidth(w);
  }
  void place(kxInt32 x, kxInt32 y) const { kxTextCells_place(cells_, index_, x, y, element_ ? 0 : cellWidth()); }
  void moveDown(kxInt32 dy) const { kxTextCells_moveDown(cells_, index_, dy); }
  // Paints at (x, y) what the element's paint would, with the defaults where it has no colour.
  void paint(kxPainter* painter, const kxByteColor* fg, const kxByteColor* bg, kxInt32 x, kxInt32 y) const;

 private:
  void storeWidth(kxInt32 w);
  kxGlyphMeasure measure() const { return kxGlyphMeasure(style_->font); }
  kxInt32 cellWidth() const { return width_; }

  kxTextCells* cells_;
  kxInt32 index_;
  kxBaseTextElement* element_ = nullptr;
  const kxTextCellStyle* style_ = nullptr;
  kxInt32 code_ = 0;
  kxInt32 width_ = 0;
};
