#include "kxTextDocument.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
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

// One run over a line: its wrap width, whether the elements' positions (and, for words, their
// widths) are written or only the line's geometry worked out, and what the run finds besides:
// the line's characters, whether it holds element objects and how far down their stored
// rectangles reach.
struct kxLinePass {
  kxInt32 wrapWidth;
  bool place;
  kxInt32 characters = 0;
  bool elements = false;
  kxInt64 bottom = INT64_MIN;
  // Takes an element of the line, placed at top y, into account; counted unless it is a line
  // break or the end element.
  void see(const kxTextItem& e, kxInt32 y, bool counted) {
    characters += counted;
    elements = elements || e.element() != nullptr;
    bottom = std::max(bottom, static_cast<kxInt64>(y) + e.storedHeight());
  }
  // Ends the line at `end` (its bottom) in g.
  void finish(kxTextLineGeometry& g, kxInt32 end, kxInt32 width) const {
    g.height = end - g.top;
    g.width = width;
    g.overhang = static_cast<kxInt32>(std::clamp<kxInt64>(bottom - end, 0, INT32_MAX));
  }
};

// Line layout: no wrapping, or wrapping before any element that reaches the wrap width.
// Elements sit on the bottom edge of their row.
// A wrapped row is as high as the rest of its line from the wrap on: while the line's tallest
// element is still ahead, that is the height already known.
// Lays out the line from start with its top at g.top and fills in the rest of g; answers the
// index after it.
kxInt32 layoutLineRows(kxTextDocument* doc, bool wrap, kxInt32 start, kxTextLineGeometry& g, kxLinePass& pass) {
  kxInt32 n = kxTextDocument_count(doc), x = 0, rowTop = g.top;
  kxLineHeight row = lineHeightFrom(doc, start);
  for (kxInt32 i = start;; ++i) {
    kxTextItem e = kxTextDocument_item(doc, i);
    kxInt32 w = e.width(), h = e.height();
    if (wrap && x + w >= pass.wrapWidth) {
      rowTop += row.height;
      if (i > row.tallest) row = lineHeightFrom(doc, i);
      x = 0;
    }
    kxInt32 y = rowTop + row.height - h;
    if (pass.place) e.place(x, y);
    bool carriage = e.isCarriage();
    pass.see(e, y, !carriage && !e.isEof());
    x += w;
    if (carriage || i == n - 1) {
      pass.finish(g, rowTop + row.height, x);
      return i + 1;
    }
  }
}

// Word layout: words end after a space, a line break or the last element and move whole to a
// new row when they reach the wrap width. Elements sit on the top edge of their row, and a row
// is as high as its tallest word, so tall rows are never overlapped.
// Lays out the line from start with its top at g.top and fills in the rest of g; answers the
// index after it.
kxInt32 layoutLineWords(kxTextDocument* doc, kxInt32 start, kxTextLineGeometry& g, kxLinePass& pass) {
  kxInt32 n = kxTextDocument_count(doc), lineX = 0, rowHeight = 0, rowTop = g.top;
  for (;;) {
    kxInt32 end = start, wordWidth = 0, wordHeight = 0;
    bool carriage = false;
    for (;; ++end) {
      kxTextItem e = kxTextDocument_item(doc, end);
      carriage = e.isCarriage();
      bool last = carriage || e.isSpace() || end == n - 1;
      // Every element but a word's last takes its measured width.
      kxInt32 w = last ? e.storedWidth() : e.width();
      if (!last && pass.place) e.setWidth(w);
      wordWidth += w;
      wordHeight = std::max(wordHeight, e.storedHeight());
      if (last) break;
    }
    if (lineX + wordWidth >= pass.wrapWidth) {
      rowTop += std::max(rowHeight, wordHeight);
      lineX = rowHeight = 0;
    }
    rowHeight = std::max(rowHeight, wordHeight);
    for (kxInt32 i = start, x = lineX; i <= end; ++i) {
      kxTextItem e = kxTextDocument_item(doc, i);
      if (pass.place) {
        e.place(x, rowTop);
        x += e.storedWidth();
      }
      // Only a word's last element can be a line break.
      pass.see(e, rowTop, !(i == end && carriage) && !e.isEof());
    }
    lineX += wordWidth;
    if (carriage || end == n - 1) {
      pass.finish(g, rowTop + rowHeight, lineX);
      return end + 1;
    }
    start = end + 1;
  }
}

// Lays out line (its start and its top in layout s given) in layout s, writing the positions
// when place; answers the index after it.
kxInt32 layoutLine(kxTextDocument* doc, kxTextLine& line, kxInt32 s, bool place) {
  kxLinePass pass{doc->layouts[s].wrapWidth, place};
  kxInt32 next = doc->wrapMode == kxTextWrap_Word
                     ? layoutLineWords(doc, line.start, line.at[s], pass)
                     : layoutLineRows(doc, doc->wrapMode == kxTextWrap_Any, line.start, line.at[s], pass);
  line.characters = pass.characters;
  line.holdsElements = pass.elements;
  if (place) {
    line.placedBy = doc->layouts[s].id;
    line.placedTop = line.at[s].top;
  }
  return next;
}

kxUInt32 newLayoutId(kxTextDocument* doc) {
  if (++doc->lastLayoutId == 0) ++doc->lastLayoutId;
  return doc->lastLayoutId;
}

bool wraps(kxTextDocument* doc) { return doc->wrapMode == kxTextWrap_Word || doc->wrapMode == kxTextWrap_Any; }

// Whether layout s is one for the viewport's width (for any width when nothing wraps).
bool fits(kxTextDocument* doc, kxInt32 s) {
  const kxTextLayoutSlot& slot = doc->layouts[s];
  return slot.id != 0 && (!wraps(doc) || slot.wrapWidth == doc->viewportSize.w);
}

void forgetEdits(kxTextDocument* doc) {
  doc->laidOutCount = doc->editTail = kxTextDocument_count(doc);
  doc->editFrom = INT32_MAX;
}

bool linesKnown(kxTextDocument* doc) {
  return doc->linesValid && doc->lines.count > 0 && doc->editFrom == INT32_MAX &&
         doc->laidOutCount == kxTextDocument_count(doc);
}

// The index after line i's last element.
kxInt32 lineEnd(kxTextDocument* doc, kxInt32 i) {
  return i + 1 < doc->lines.count ? kxTextLines_start(&doc->lines, i + 1) : kxTextDocument_count(doc);
}

// Writes line i's positions where the shown layout puts them: moved by how far the line moved
// since they were written in this layout, or laid out again in it.
void placeLine(kxTextDocument* doc, kxInt32 i) {
  kxTextLine line = kxTextLines_at(&doc->lines, i);
  kxInt32 s = doc->shown, top = line.at[s].top;
  if (line.placedBy == doc->layouts[s].id && line.placedTop == top) return;
  if (line.placedBy != doc->layouts[s].id) {
    layoutLine(doc, line, s, true);
  } else {
    for (kxInt32 k = line.start, end = lineEnd(doc, i); k < end; ++k)
      kxTextDocument_item(doc, k).moveDown(top - line.placedTop);
    line.placedTop = top;
  }
  kxTextLines_put(&doc->lines, i, line);
}

// Writes the positions of the lines from first up to end (exclusive).
void placeLines(kxTextDocument* doc, kxInt32 first, kxInt32 end) {
  kxCharElement_beginMetricsMemo();
  for (kxInt32 i = first; i < end; ++i) placeLine(doc, i);
  kxCharElement_endMetricsMemo();
}

// Lines that hold element objects keep their positions written: those may be read from the
// objects directly. Asks every line when elements were made unseen.
void placeHeldElements(kxTextDocument* doc) {
  if (!doc->linesValid || doc->elements.elements.count == 0) return;
  for (kxInt32 i = 0; i < doc->lines.count; ++i) {
    kxTextLine line = kxTextLines_at(&doc->lines, i);
    if (doc->elementsUnseen && !line.holdsElements) {
      for (kxInt32 k = line.start, end = lineEnd(doc, i); k < end && !line.holdsElements; ++k)
        line.holdsElements = kxTextDocument_item(doc, k).element() != nullptr;
      kxTextLines_put(&doc->lines, i, line);
    }
    if (line.holdsElements) placeLine(doc, i);
  }
}

// The document's totals from layout s: the content size, rows and columns.
void storeTotals(kxTextDocument* doc) {
  kxInt32 s = doc->shown;
  doc->contentSize = {doc->lines.totals[s].width, kxTextLines_height(&doc->lines, s)};
  doc->numRows = doc->lines.count;
  doc->numCols = doc->lines.characters;
}

// Lays every line out in the shown layout for the viewport's width, writing every position; the
// other layout is dropped. Keeps the lines while there is room for them, else only the totals.
void layoutAll(kxTextDocument* doc) {
  kxInt32 s = doc->shown;
  doc->layouts[1 - s].id = 0;
  doc->layouts[s] = {newLayoutId(doc), doc->viewportSize.w};
  kxTextLines_clear(&doc->lines);
  doc->linesValid = 1;
  kxInt32 width = 0, rows = 0, cols = 0, top = 0;
  for (kxInt32 n = kxTextDocument_count(doc), start = 0; start < n; ++rows) {
    kxTextLine line{};
    line.start = start;
    line.at[s].top = top;
    start = layoutLine(doc, line, s, true);
    top += line.at[s].height;
    width = std::max(width, line.at[s].width);
    cols = std::max(cols, line.characters);
    doc->linesValid = doc->linesValid && kxTextLines_append(&doc->lines, line);
  }
  if (doc->linesValid) return storeTotals(doc);
  kxTextLines_clear(&doc->lines);
  doc->contentSize = {width, top};
  doc->numRows = rows;
  doc->numCols = cols;
}

// Makes the other layout the one for the viewport's width, from the kept lines and without
// writing any position.
void measureAll(kxTextDocument* doc) {
  kxInt32 s = 1 - doc->shown;
  doc->layouts[s] = {newLayoutId(doc), doc->viewportSize.w};
  for (kxInt32 i = 0, top = 0; i < doc->lines.count; ++i) {
    kxTextLine line = kxTextLines_at(&doc->lines, i);
    line.at[s].top = top;
    layoutLine(doc, line, s, false);
    kxTextLines_putGeometry(&doc->lines, i, s, line.at[s]);
    top += line.at[s].height;
  }
  kxTextLines_recount(&doc->lines);
}

// Shows the layout for the viewport's width: the one shown, the other one kept, or the other
// one made anew.
void showFittingLayout(kxTextDocument* doc) {
  if (fits(doc, doc->shown)) return;
  if (!fits(doc, 1 - doc->shown)) measureAll(doc);
  doc->shown = 1 - doc->shown;
}

// Writes the positions of the line holding element index when the lines are known; answers that
// line, else -1.
kxInt32 placeLineOf(kxTextDocument* doc, kxInt32 index) {
  if (!linesKnown(doc)) return -1;
  kxInt32 line = kxTextLines_lineOf(&doc->lines, index);
  placeLines(doc, line, line + 1);
  return line;
}

// Lays out again, in both layouts kept, the lines from the one holding the first changed element
// up to the first line break past the changes (writing their positions in the shown layout),
// then moves the later lines by the change of index and of height in each layout; their
// elements are moved when they are next read. False when the kept lines cannot take the change:
// the caller then lays out everything.
bool layoutEdited(kxTextDocument* doc) {
  kxTextLines* lines = &doc->lines;
  kxInt32 n = kxTextDocument_count(doc), oldCount = lines->count;
  if (!doc->linesValid || oldCount == 0 || n == 0) return false;
  if (doc->editFrom == INT32_MAX) return doc->laidOutCount == n;
  kxInt32 delta = n - doc->laidOutCount, changedEnd = n - doc->editTail;
  kxInt32 first = kxTextLines_lineOf(lines, doc->editFrom);
  // The layouts kept: the shown one first, the only one whose positions are written.
  kxInt32 slots[2] = {doc->shown, 1 - doc->shown}, kinds = doc->layouts[slots[1]].id != 0 ? 2 : 1;
  std::vector<kxTextLine> redone;
  kxTextLine line = kxTextLines_at(lines, first);
  // A line ending on an unchanged line break ends where an old line did.
  for (bool more = true; more;) {
    kxInt32 next = 0;
    for (kxInt32 k = 0; k < kinds; ++k) next = layoutLine(doc, line, slots[k], k == 0);
    redone.push_back(line);
    for (kxInt32 k = 0; k < kinds; ++k) line.at[slots[k]].top += line.at[slots[k]].height;
    line.start = next;
    more = next < n && next - 1 < changedEnd;
  }
  kxInt32 kept = line.start < n ? kxTextLines_lineOf(lines, line.start - delta) : oldCount;
  if (kept < oldCount && kxTextLines_start(lines, kept) != line.start - delta) return false;
  kxInt32 dy[2] = {0, 0};
  if (kept < oldCount) {
    kxTextLine next = kxTextLines_at(lines, kept);
    for (kxInt32 k = 0; k < kinds; ++k) dy[slots[k]] = line.at[slots[k]].top - next.at[slots[k]].top;
  }
  return kxTextLines_replace(lines, first, kept, redone.data(), static_cast<kxInt32>(redone.size()), delta, dy);
}

// Lays out the document, only what the edits changed when that is known, for the viewport's
// width, and tells.
void runLayout(kxTextDocument* doc) {
  doc->layoutPending = doc->layoutHolds > 0;
  if (doc->layoutPending) return;
  kxCharElement_beginMetricsMemo();
  if (layoutEdited(doc)) {
    showFittingLayout(doc);
    placeHeldElements(doc);
    storeTotals(doc);
  } else {
    layoutAll(doc);
  }
  kxCharElement_endMetricsMemo();
  doc->elementsUnseen = 0;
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

// The byte an element shows, 0 for one that shows no character (an image, the end).
kxInt32 characterOf(kxTextCellView view) {
  if (!view.element) return view.code;
  auto* character = kxOOP_cast<kxCharElement>(view.element);
  return character ? kxCharElement_getChar(character) : 0;
}

// The text of a plain document, read from its cells: what it shows, the edits made since its text
// was given included.
void readCells(kxTextDocument* doc) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(kxTextDocument_count(doc)));
  for (kxInt32 i = 0; i < kxTextDocument_count(doc); ++i) {
    if (kxInt32 code = characterOf(kxTextCells_view(&doc->elements, i))) bytes.push_back(static_cast<char>(code));
  }
  kxString_set(doc->text, bytes.c_str());
}

// A plain document whose characters hold its text keeps no copy of it: getText reads them. A
// markup text, or one that made no characters (no font yet, or memory ran out), is kept as given.
void updateText(kxTextDocument* doc) {
  kxTextDocument_holdLayout(doc);
  kxTextDocument_clearElements(doc);
  if (doc->textType != 1 || !kxTextDocumentParser_parse(doc->text, doc)) rebuildElements(doc, doc->text);
  doc->textInCells = doc->textType != 1 && doc->font && (kxTextDocument_count(doc) > 0 || kxString_isEmpty(doc->text));
  if (doc->textInCells) kxString_set(doc->text, "");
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
  if (kxInt32 i = placeLineOf(doc, index); i >= 0) {
    kxTextLine line = kxTextLines_at(&doc->lines, i);
    line.holdsElements = 1;
    kxTextLines_put(&doc->lines, i, line);
  } else if (doc->linesValid) {
    doc->elementsUnseen = 1;
  }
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
  kxInt32 n = kxTextDocument_count(doc), s = doc->shown;
  if (!linesKnown(doc)) return {0, n};
  if (height <= 0) return {0, 0};
  // A line may meet the band from above by its overhang at most.
  const kxTextLines* lines = &doc->lines;
  kxInt32 from = kxTextLines_firstFrom(lines, s, static_cast<kxInt64>(top) - lines->totals[s].overhang, true);
  kxInt32 to = kxTextLines_firstFrom(lines, s, static_cast<kxInt64>(top) + height, false);
  to = std::max(from, to);
  placeLines(doc, from, to);
  auto startOf = [&](kxInt32 i) { return i < lines->count ? kxTextLines_start(lines, i) : n; };
  return {startOf(from), startOf(to)};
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
  self->textInCells = 0;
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
  self->lines = {};
  self->linesValid = 0;
  self->layouts[0] = self->layouts[1] = {};
  self->shown = 0;
  self->lastLayoutId = 0;
  self->elementsUnseen = 0;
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
  kxTextLines_free(&self->lines);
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
kxString* kxTextDocument::getText(kxTextDocument* self) {
  if (self->textInCells) readCells(self);
  return self->text;
}

void kxTextDocument::setViewportSize(kxTextDocument* self, kxSize size) {
  self->viewportSize = size;
  runLayout(self);
}
kxSize kxTextDocument::getViewportSize(kxTextDocument* self) { return self->viewportSize; }

bool kxTextDocument::getCharacterRect(kxTextDocument* self, kxInt32 index, kxRect* out) {
  if (!out || index < 0 || index >= kxTextDocument_count(self)) return false;
  placeLineOf(self, index);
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
  if (self->textInCells) readCells(self);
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
