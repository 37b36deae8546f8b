#include "kxTextDocument.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "kxByteColor.h"
#include "kxCharElement.h"
#include "kxDocumentColorTable.h"
#include "kxDocumentFontTable.h"
#include "kxFont.h"
#include "kxFontManager.h"
#include "kxString.h"
#include "kxTextCursor.h"
#include "kxTextDocumentParser.h"

KX_DEFINE_CLASS(kxTextDocument)

// One line's layout: its first element, its top and height, how far it reaches to the right and
// how many characters it holds; how far down its elements' stored rectangles reach (never less
// than the line's own bottom), and the furthest of that over this line and all before it.
struct kxTextLineLayout {
  kxInt32 start, top, height, width, characters, bottom, reach;
};

namespace {

void addNamedColor(kxTextDocument* doc, const char* name, kxByteColor color) {
  kxString* key = kxString_newString(name);
  kxTextDocument_addTableColor(doc, key, &color);
}

void emitLayout(kxTextDocument* doc) {
  kxSigSlot_emit<"sigTexLayoutChanged">(doc);
  kxSigSlot_emit<"sigNeedRepaint">(doc);
}

// The greatest height from an element up to and including the next line break (0 past the end),
// and the last element of that height.
struct kxLineHeight {
  kxInt32 height = 0, tallest = -1;
};

kxLineHeight lineHeightFrom(kxTextDocument* doc, kxInt32 j) {
  kxLineHeight line;
  for (kxInt32 n = kxTextDocument_count(doc); j < n; ++j) {
    kxTextItem e = kxTextDocument_item(doc, j);
    kxInt32 h = e.height();
    if (h >= line.height) line = {h, j};
    if (e.isCarriage()) break;
  }
  return line;
}

// Takes an element's stored rectangle, placed at top y, into a line's bottom.
void reachDown(kxInt32& bottom, kxInt32 y, kxInt32 storedHeight) {
  bottom = static_cast<kxInt32>(std::clamp<kxInt64>(static_cast<kxInt64>(y) + storedHeight, bottom, INT32_MAX));
}

// Line layout: no wrapping, or wrapping before any element that reaches the wrap width.
// Elements sit on the bottom edge of their row.
// A wrapped row is as high as the rest of its line from the wrap on: while the line's tallest
// element is still ahead, that is the height already known.
// Lays out the line from line.start with its top at line.top and fills in the rest of line;
// answers the index after it.
kxInt32 layoutLineRows(kxTextDocument* doc, bool wrap, kxTextLineLayout& line) {
  kxInt32 n = kxTextDocument_count(doc), x = 0, characters = 0, rowTop = line.top, bottom = line.top;
  kxLineHeight row = lineHeightFrom(doc, line.start);
  for (kxInt32 i = line.start;; ++i) {
    kxTextItem e = kxTextDocument_item(doc, i);
    kxInt32 w = e.width(), h = e.height();
    if (wrap && x + w >= doc->viewportSize.w) {
      rowTop += row.height;
      if (i > row.tallest) row = lineHeightFrom(doc, i);
      x = 0;
    }
    kxInt32 y = rowTop + row.height - h;
    e.place(x, y);
    reachDown(bottom, y, e.storedHeight());
    bool carriage = e.isCarriage();
    if (!carriage && !e.isEof()) ++characters;
    x += w;
    if (carriage || i == n - 1) {
      line.height = rowTop + row.height - line.top;
      line.width = x;
      line.characters = characters;
      line.bottom = std::max(bottom, rowTop + row.height);
      return i + 1;
    }
  }
}

// Word layout: words end after a space, a line break or the last element and move whole to a
// new row when they reach the wrap width. Elements sit on the top edge of their row, and a row
// is as high as its tallest word, so tall rows are never overlapped.
// Lays out the line from line.start with its top at line.top and fills in the rest of line;
// answers the index after it.
kxInt32 layoutLineWords(kxTextDocument* doc, kxTextLineLayout& line) {
  kxInt32 n = kxTextDocument_count(doc), lineX = 0, rowHeight = 0, characters = 0, rowTop = line.top, bottom = line.top;
  for (kxInt32 start = line.start;;) {
    kxInt32 end = start, wordWidth = 0, wordHeight = 0;
    bool carriage = false;
    for (;; ++end) {
      kxTextItem e = kxTextDocument_item(doc, end);
      carriage = e.isCarriage();
      bool last = carriage || e.isSpace() || end == n - 1;
      if (!last) e.setWidth(e.width());
      wordWidth += e.storedWidth();
      wordHeight = std::max(wordHeight, e.storedHeight());
      if (last) break;
    }
    if (lineX + wordWidth >= doc->viewportSize.w) {
      rowTop += std::max(rowHeight, wordHeight);
      lineX = rowHeight = 0;
    }
    rowHeight = std::max(rowHeight, wordHeight);
    for (kxInt32 i = start, x = lineX; i <= end; ++i) {
      kxTextItem e = kxTextDocument_item(doc, i);
      e.place(x, rowTop);
      reachDown(bottom, rowTop, e.storedHeight());
      x += e.storedWidth();
      // Only a word's last element can be a line break.
      if (!(i == end && carriage) && !e.isEof()) ++characters;
    }
    lineX += wordWidth;
    if (carriage || end == n - 1) {
      line.height = rowTop + rowHeight - line.top;
      line.width = lineX;
      line.characters = characters;
      line.bottom = std::max(bottom, rowTop + rowHeight);
      return end + 1;
    }
    start = end + 1;
  }
}

kxInt32 layoutLine(kxTextDocument* doc, kxTextLineLayout& line) {
  if (doc->wrapMode == kxTextWrap_Word) return layoutLineWords(doc, line);
  return layoutLineRows(doc, doc->wrapMode == kxTextWrap_Any, line);
}

// Room for count line entries, the first ones kept; false when memory runs out.
bool reserveLines(kxTextDocument* doc, kxInt32 count) {
  kxInt64 bytes = static_cast<kxInt64>(count) * static_cast<kxInt64>(sizeof(kxTextLineLayout));
  if (bytes > INT32_MAX) return false;
  void* block = kxm_grow(doc->lines, static_cast<kxInt32>(std::max<kxInt64>(bytes, 1)));
  if (!block) return false;
  doc->lines = static_cast<kxTextLineLayout*>(block);
  return true;
}

// The document's totals over its lines; each line added gets its reach.
struct kxTextLayoutTotals {
  kxInt32 height = 0, width = 0, rows = 0, cols = 0, reach = INT32_MIN;
  void add(kxTextLineLayout& line) {
    height = line.top + line.height;
    width = std::max(width, line.width);
    rows += 1;
    cols = std::max(cols, line.characters);
    line.reach = reach = std::max(reach, line.bottom);
  }
  void store(kxTextDocument* doc) const {
    doc->contentSize = {width, height};
    doc->numRows = rows;
    doc->numCols = cols;
  }
};

void forgetEdits(kxTextDocument* doc) {
  doc->laidOutCount = doc->editTail = kxTextDocument_count(doc);
  doc->editFrom = INT32_MAX;
}

// Lays every line out, keeping each one's layout when there is room for it.
void layoutAll(kxTextDocument* doc) {
  kxTextLayoutTotals t;
  kxTextLineLayout line{};
  doc->linesValid = 1;
  for (kxInt32 n = kxTextDocument_count(doc); line.start < n;) {
    kxInt32 next = layoutLine(doc, line);
    doc->linesValid = doc->linesValid && reserveLines(doc, t.rows + 1);
    if (doc->linesValid) doc->lines[t.rows] = line;
    t.add(doc->linesValid ? doc->lines[t.rows] : line);
    line = {next, line.top + line.height, 0, 0, 0, 0, 0};
  }
  t.store(doc);
}

// The index of the last line starting at or before element index.
kxInt32 lineOf(kxTextDocument* doc, kxInt32 index) {
  const kxTextLineLayout* begin = doc->lines;
  const kxTextLineLayout* found = std::upper_bound(begin, begin + doc->numRows, index,
                                                   [](kxInt32 i, const kxTextLineLayout& l) { return i < l.start; });
  return static_cast<kxInt32>(found - begin) - 1;
}

// Lays out again the lines from the one holding the first changed element up to the first line
// break past the changes, then moves the later lines by the change of index and height. False
// when the kept lines cannot take the change: the caller then lays out everything.
bool layoutEdited(kxTextDocument* doc) {
  kxInt32 n = kxTextDocument_count(doc), oldCount = doc->numRows;
  if (!doc->linesValid || oldCount == 0 || n == 0) return false;
  if (doc->editFrom == INT32_MAX) return doc->laidOutCount == n;
  kxInt32 delta = n - doc->laidOutCount, changedEnd = n - doc->editTail;
  kxInt32 first = lineOf(doc, doc->editFrom);
  std::vector<kxTextLineLayout> redone;
  kxTextLineLayout line{doc->lines[first].start, doc->lines[first].top, 0, 0, 0, 0, 0};
  // A line ending on an unchanged line break ends where an old line did.
  for (bool more = true; more;) {
    kxInt32 next = layoutLine(doc, line);
    redone.push_back(line);
    line = {next, line.top + line.height, 0, 0, 0, 0, 0};
    more = next < n && next - 1 < changedEnd;
  }
  kxInt32 kept = line.start < n ? lineOf(doc, line.start - delta) : oldCount;
  if (kept < oldCount && doc->lines[kept].start != line.start - delta) return false;
  kxInt32 added = static_cast<kxInt32>(redone.size()), count = oldCount - (kept - first) + added;
  if (!reserveLines(doc, std::max(count, oldCount))) return false;
  kxInt32 dy = kept < oldCount ? line.top - doc->lines[kept].top : 0;
  std::memmove(doc->lines + first + added, doc->lines + kept,
               static_cast<size_t>(oldCount - kept) * sizeof *doc->lines);
  std::copy(redone.begin(), redone.end(), doc->lines + first);
  for (kxInt32 i = first + added; i < count; ++i) {
    doc->lines[i].start += delta;
    doc->lines[i].top += dy;
    doc->lines[i].bottom += dy;
  }
  for (kxInt32 i = line.start; dy != 0 && i < n; ++i) kxTextDocument_item(doc, i).moveDown(dy);
  kxTextLayoutTotals t;
  for (kxInt32 i = 0; i < count; ++i) t.add(doc->lines[i]);
  t.store(doc);
  return true;
}

// Lays out the document, only what the edits changed when that is known, and tells.
void runLayout(kxTextDocument* doc) {
  doc->layoutPending = doc->layoutHolds > 0;
  if (doc->layoutPending) return;
  kxCharElement_beginMetricsMemo();
  if (!layoutEdited(doc)) layoutAll(doc);
  kxCharElement_endMetricsMemo();
  forgetEdits(doc);
  emitLayout(doc);
}

// Notes, before it is made, an edit at index that removes `removed` elements and inserts others.
void noteEdit(kxTextDocument* doc, kxInt32 index, kxInt32 removed) {
  doc->editFrom = std::min(doc->editFrom, index);
  doc->editTail = std::min(doc->editTail, kxTextDocument_count(doc) - index - removed);
}

// Builds one element per byte of text in the document's font, then the end element.
void rebuildElements(kxTextDocument* doc, kxString* text) {
  kxTextDocument_clearElements(doc);
  if (!text || kxString_isEmpty(text) || !doc->font) return;
  kxCharElement_beginMetricsMemo();
  kxTextDocument_insertChars(doc, 0, kxString_get(text), kxString_length(text), doc->font, nullptr, nullptr);
  kxCharElement_endMetricsMemo();
}

void updateText(kxTextDocument* doc) {
  kxTextDocument_holdLayout(doc);
  kxTextDocument_clearElements(doc);
  if (doc->textType != 1 || !kxTextDocumentParser_parse(doc->text, doc)) rebuildElements(doc, doc->text);
  kxTextDocument_layoutText(doc);
  kxTextDocument_releaseLayout(doc);
}

// The end element that closes every non-empty list; false when the list stays empty (memory ran
// out).
bool addEndElement(kxTextDocument* doc, kxFont* font, const kxByteColor* bg, const kxByteColor* fg) {
  if (kxTextDocument_count(doc) > 0) return true;
  doc->linesValid = 0;
  return kxTextCells_insertRun(&doc->elements, 0, "", 1, font, bg, fg) == 1;
}

}  // namespace

kxBaseTextElement* kxTextDocument_elementAt(kxTextDocument* doc, kxInt32 index) {
  return kxTextCells_elementAt(&doc->elements, index);
}

void kxTextDocument_insertElement(kxTextDocument* doc, kxInt32 index, kxBaseTextElement* element, kxFont* font) {
  if (addEndElement(doc, font, doc->bgColor, doc->fgColor)) {
    index = std::clamp(index, 0, kxTextDocument_count(doc) - 1);
    noteEdit(doc, index, 0);
    if (kxTextCells_insertElement(&doc->elements, index, element)) return;
  }
  kxOOP_release(element);
}

kxInt32 kxTextDocument_insertChars(kxTextDocument* doc, kxInt32 index, const char* text, kxInt32 length, kxFont* font,
                                   const kxByteColor* bg, const kxByteColor* fg) {
  if (length <= 0 || !addEndElement(doc, font, bg, fg)) return 0;
  index = std::clamp(index, 0, kxTextDocument_count(doc) - 1);
  noteEdit(doc, index, 0);
  return kxTextCells_insertRun(&doc->elements, index, text, length, font, bg, fg);
}

kxInt32 kxTextDocument_removeElements(kxTextDocument* doc, kxInt32 index, kxInt32 count) {
  kxInt32 n = kxTextDocument_count(doc);
  if (index < 0 || index >= n - 1 || count <= 0) return 0;
  count = std::min(count, n - 1 - index);
  noteEdit(doc, index, count);
  kxTextCells_remove(&doc->elements, index, count);
  return count;
}

kxTextSpan kxTextDocument_spanOf(kxTextDocument* doc, kxInt32 top, kxInt32 height) {
  kxInt32 n = kxTextDocument_count(doc);
  bool known = doc->linesValid && doc->numRows > 0 && doc->editFrom == INT32_MAX && doc->laidOutCount == n;
  if (!known) return {0, n};
  if (height <= 0) return {0, 0};
  const kxTextLineLayout *lines = doc->lines, *end = lines + doc->numRows;
  kxInt64 bottom = static_cast<kxInt64>(top) + height;
  auto from = std::partition_point(lines, end, [top](const kxTextLineLayout& l) { return l.reach <= top; });
  auto to = std::partition_point(from, end, [bottom](const kxTextLineLayout& l) { return l.top < bottom; });
  return {from < end ? from->start : n, to < end ? to->start : n};
}

void kxTextDocument_layoutChanges(kxTextDocument* doc) { runLayout(doc); }

void kxTextDocument_holdLayout(kxTextDocument* doc) { ++doc->layoutHolds; }

void kxTextDocument_releaseLayout(kxTextDocument* doc) {
  if (doc->layoutHolds > 0 && --doc->layoutHolds == 0 && doc->layoutPending) runLayout(doc);
}

void kxTextDocument_clearElements(kxTextDocument* doc) {
  kxTextCells_clear(&doc->elements);
  doc->linesValid = 0;
}

bool kxTextDocument::create(kxTextDocument* self) {
  bool made = kxFields_create(self);
  self->textType = 1;
  self->numRows = self->numCols = 0;
  self->wrapMode = kxTextWrap_None;
  self->elements = {};
  self->fgColor = nullptr;
  self->bgColor = nullptr;
  kxByteColor black{0, 0, 0, 255};
  kxBaseTextElement_copyColor(&self->fgColor, &black);
  self->contentSize = self->viewportSize = {0, 0};
  self->layoutHolds = 0;
  self->layoutPending = 0;
  self->lines = nullptr;
  self->linesValid = 0;
  self->laidOutCount = self->editTail = 0;
  self->editFrom = INT32_MAX;
  if (!made) return false;
  addNamedColor(self, "black", black);
  addNamedColor(self, "white", {255, 255, 255, 255});
  addNamedColor(self, "red", {255, 0, 0, 255});
  kxString* kestrix = kxString_newString("kestrix");
  kxTextDocument_addTableFont(self, kestrix, kxFontManager_getFont("kestrix", "14", "n"));
  return true;
}

void kxTextDocument::destroy(kxTextDocument* self) {
  kxTextDocument_clearElements(self);
  kxm_free(self->lines);
  kxBaseTextElement_copyColor(&self->bgColor, nullptr);
  kxBaseTextElement_copyColor(&self->fgColor, nullptr);
  kxFields_destroy(self);
}

void kxTextDocument::setBgColor(kxTextDocument* self, const kxByteColor* color) {
  kxBaseTextElement_copyColor(&self->bgColor, color);
  if (color) kxSigSlot_emit<"sigNeedRepaint">(self);
}
kxByteColor* kxTextDocument::getBgColor(kxTextDocument* self) { return self->bgColor; }
void kxTextDocument::setFgColor(kxTextDocument* self, const kxByteColor* color) {
  if (color) *self->fgColor = *color;
}
kxByteColor* kxTextDocument::getFgColor(kxTextDocument* self) { return self->fgColor; }
void kxTextDocument::setFont(kxTextDocument* self, kxFont* font) { self->font = font; }
kxFont* kxTextDocument::getFont(kxTextDocument* self) { return self->font; }
kxSize kxTextDocument::getContentSize(kxTextDocument* self) { return self->contentSize; }

void kxTextDocument::paint(kxTextDocument* self, kxPainter* painter, const kxRect* area) {
  kxRect all{0, 0, self->contentSize.w, self->contentSize.h};
  const kxRect* clip = area ? area : &all;
  kxTextSpan span = kxTextDocument_spanOf(self, clip->y, clip->h);
  for (kxInt32 i = span.first; i < span.end; ++i) {
    kxTextItem e = kxTextDocument_item(self, i);
    kxRect r = e.rect(), meet = r;
    if (!kxRect_intersect(&meet, clip)) continue;
    e.paint(painter, self->fgColor, self->bgColor, r.x - clip->x, r.y - clip->y);
  }
}

kxInt32 kxTextDocument::getNumRows(kxTextDocument* self) { return self->numRows; }
kxInt32 kxTextDocument::getNumCols(kxTextDocument* self) { return self->numCols; }

void kxTextDocument::setWrapMode(kxTextDocument* self, kxInt32 mode) {
  if (mode == self->wrapMode) return;
  self->wrapMode = mode;
  kxTextDocument_layoutText(self);
}
kxInt32 kxTextDocument::getWrapMode(kxTextDocument* self) { return self->wrapMode; }

void kxTextDocument::setText(kxTextDocument* self, kxString* text) {
  kxString_set(self->text, text ? kxString_get(text) : "");
  updateText(self);
}
kxString* kxTextDocument::getText(kxTextDocument* self) { return self->text; }

void kxTextDocument::setViewportSize(kxTextDocument* self, kxSize size) {
  self->viewportSize = size;
  kxTextDocument_layoutText(self);
}
kxSize kxTextDocument::getViewportSize(kxTextDocument* self) { return self->viewportSize; }

bool kxTextDocument::getCharacterRect(kxTextDocument* self, kxInt32 index, kxRect* out) {
  if (!out || index < 0 || index >= kxTextDocument_count(self)) return false;
  *out = kxTextDocument_item(self, index).rect();
  return true;
}

void kxTextDocument::layoutText(kxTextDocument* self) {
  self->linesValid = 0;
  runLayout(self);
}

kxInt32 kxTextDocument::getGlyphWidth(kxTextDocument*, kxFont* font, kxInt32 code) {
  return kxCharElement_measure(font, code);
}

kxInt32 kxTextDocument::getCharacterPos(kxTextDocument* self, kxInt32 x, kxInt32 y) {
  kxInt32 result = -1;
  kxTextSpan span = kxTextDocument_spanOf(self, y, 1);
  for (kxInt32 i = span.first; i < span.end; ++i) {
    kxRect r = kxTextDocument_item(self, i).rect();
    if (kxRect_pointInRect(&r, x, y)) return i;
    if (y >= r.y && y < r.y + r.h) result = i;
  }
  return result;
}

kxUInt8 kxTextDocument::getTextType(kxTextDocument* self) { return self->textType; }

void kxTextDocument::setTextType(kxTextDocument* self, kxUInt8 type) {
  if (type == self->textType) return;
  self->textType = type;
  updateText(self);
}

kxByteColor* kxTextDocument::getTableColor(kxTextDocument* self, kxString* name) {
  return name ? static_cast<kxByteColor*>(kxMap_findValue(self->colorTable, name)) : nullptr;
}

kxFont* kxTextDocument::getTableFont(kxTextDocument* self, kxString* name) {
  return name ? static_cast<kxFont*>(kxMap_findValue(self->fontTable, name)) : nullptr;
}

// The font table stores the pointers themselves: an entry's value is replaced in place.
kxFont* kxTextDocument::addTableFont(kxTextDocument* self, kxString* name, kxFont* font) {
  if (!name) return font;
  if (kxMapItem* entry = kxMap_find(self->fontTable, name)) {
    entry->value = font;
  } else {
    kxMap_push(self->fontTable, name, font);
  }
  return font;
}

kxByteColor* kxTextDocument::addTableColor(kxTextDocument* self, kxString* name, const kxByteColor* color) {
  if (!name || !color) return nullptr;
  kxMapItem* entry = kxMap_find(self->colorTable, name);
  if (entry) {
    *static_cast<kxByteColor*>(entry->value) = *color;
  } else {
    entry = kxMap_push(self->colorTable, name, const_cast<kxByteColor*>(color));
  }
  return entry ? static_cast<kxByteColor*>(entry->value) : nullptr;
}
