// kxTextCells: a document's elements, kept small. A character that nobody has asked for as an
// element is a cell of 16 bytes: where the layout put it, its stored width, its code, and its
// style (font, colours and stored height), which every character made with the same ones shares.
// The element is made from its cell when it is first asked for and then kept in the cell: from
// then on the element is what the document reads and writes, exactly as it would have been had
// it been made with the text. Image elements are kept as elements from the start. The cells keep
// a gap of free ones where the last edit was, so that typing moves no cells.
#pragma once

#include <cstring>

#include "kxBaseTextElement.h"
#include "kxByteColor.h"
#include "kxGlyphMeasure.h"

struct kxPainter;

struct kxTextCell {
  kxInt32 x, y, w;
  // The code's byte, and above it the style's index, or kxTextCell_element when x and y hold the
  // element's address.
  kxUInt32 tag;
};

inline constexpr kxUInt32 kxTextCell_element = 0xFFFFFF;

// The element a cell holds; null for a character kept as a cell.
inline kxBaseTextElement* kxTextCell_elementOf(const kxTextCell& cell) {
  if (cell.tag >> 8 != kxTextCell_element) return nullptr;
  kxBaseTextElement* element;
  std::memcpy(&element, &cell, sizeof element);
  return element;
}

struct kxTextCellStyle {
  kxFont* font;
  kxByteColor bg, fg;
  kxInt32 height;
  kxUInt8 hasBg, hasFg;
};

// The cells in text order and the styles they use. Zeroed, it is empty; the cells, styles and
// elements are owned.
struct kxTextCells {
  // count cells in a block of count + gapSize: those from index gap on lie gapSize further.
  kxTextCell* cells;
  kxInt32 count;
  kxInt32 gap;
  kxInt32 gapSize;
  // How many cells hold elements: without any, the cells end without being read.
  kxInt32 elementCount;
  kxTextCellStyle* styles;
  kxInt32 styleCount;
  // The styles by their contents, open-addressed: slotCount (a power of two) entries of a style
  // index + 1, or 0 where free.
  kxInt32* slots;
  kxInt32 slotCount;
};

// The cell at index (no check).
inline kxTextCell& kxTextCells_cell(const kxTextCells* cells, kxInt32 index) {
  return cells->cells[index < cells->gap ? index : index + cells->gapSize];
}
// Inserts one cell per byte of bytes before index, each with the font, colours (copied) and its
// byte as a signed code, sized as a new character element is. Returns how many were inserted (0
// when memory runs out).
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

// One element as the document sees it, without making it from its cell: its kind, its measured
// and stored sizes and its position. Valid until the cells change.
class kxTextItem {
 public:
  kxTextItem(const kxTextCells* cells, kxInt32 index)
      : cell_(&kxTextCells_cell(cells, index)), element_(kxTextCell_elementOf(*cell_)) {
    if (element_) return;
    style_ = &cells->styles[cell_->tag >> 8];
    code_ = static_cast<signed char>(cell_->tag & 0xFF);
  }

  kxBaseTextElement* element() const { return element_; }
  // The code of a character kept as a cell; 0 for an element.
  kxInt32 cellCode() const { return code_; }
  kxInt32 width() const { return element_ ? kxBaseTextElement_getWidth(element_) : measure().width(code_); }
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
  kxRect rect() const { return element_ ? element_->rect : kxRect{cell_->x, cell_->y, cell_->w, style_->height}; }
  kxInt32 storedWidth() const { return element_ ? element_->rect.w : cell_->w; }
  kxInt32 storedHeight() const { return element_ ? element_->rect.h : style_->height; }
  void setWidth(kxInt32 w) const { (element_ ? element_->rect.w : cell_->w) = w; }
  void place(kxInt32 x, kxInt32 y) const {
    if (element_) {
      element_->rect.x = x;
      element_->rect.y = y;
    } else {
      cell_->x = x;
      cell_->y = y;
    }
  }
  void moveDown(kxInt32 dy) const { (element_ ? element_->rect.y : cell_->y) += dy; }
  // Paints at (x, y) what the element's paint would, with the defaults where it has no colour.
  void paint(kxPainter* painter, const kxByteColor* fg, const kxByteColor* bg, kxInt32 x, kxInt32 y) const;

 private:
  kxGlyphMeasure measure() const { return kxGlyphMeasure(style_->font); }

  kxTextCell* cell_;
  kxBaseTextElement* element_;
  const kxTextCellStyle* style_ = nullptr;
  kxInt32 code_ = 0;
};
