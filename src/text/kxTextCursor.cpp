/*
 * Implements the cursor's moving, selecting and editing over a document's element list. Positions
 * run from 0 to N-1, where each position sits before the element at that index and the last
 * element is the end element. The helpers find row boundaries by scanning the document for
 * line-break elements, so each row query walks part of the list. Moves are clamped into 0..N-1 and
 * make the document emit "sigCursorMoved". Edits call the document's insert and remove functions
 * and then kxTextDocument_layoutChanges.
 */
#include "kxTextCursor.h"

#include <algorithm>
#include <cstdlib>

#include "kxBaseTextElement.h"
#include "kxSigSlot.h"
#include "kxString.h"
#include "kxTextDocument.h"
#include "kxTextImageElement.h"
#include "kxTextParagraph.h"
#include "kxTextSnippet.h"

KX_DEFINE_CLASS(kxTextCursor)

namespace {

// Answers 0 when there is no document, so every guard below that compares against the count also
// covers a missing document.
kxInt32 count(kxTextCursor* c) { return c->document ? kxTextDocument_count(c->document) : 0; }

bool isBreak(kxTextCursor* c, kxInt32 i) { return kxTextDocument_item(c->document, i).isCarriage(); }

// One past the last line break before q; 0 when none.
kxInt32 rowStart(kxTextCursor* c, kxInt32 q) {
  for (kxInt32 i = std::min(q, count(c)) - 1; i >= 0; --i) {
    if (isBreak(c, i)) return i + 1;
  }
  return 0;
}

// One past the first line break at or after q; N when none.
kxInt32 rowNext(kxTextCursor* c, kxInt32 q) {
  kxInt32 n = count(c);
  for (kxInt32 i = std::max(q, 0); i < n; ++i) {
    if (isBreak(c, i)) return i + 1;
  }
  return n;
}

// Example: the document "ab\ncd" plus the end element has n=6. Up from p=4 finds column 1 and the
// previous row starting at 0, so it lands on 1. Down from p=1 finds the next row starting at 3,
// whose length without its break is 2, so it lands on 4.
kxInt32 target(kxTextCursor* c, kxInt32 code, kxInt32 p, kxInt32 n) {
  kxInt32 column = p - rowStart(c, p);
  switch (code) {
    case kxTextCursorMove_Left:
      return p - 1;
    case kxTextCursorMove_Right:
      return p + 1;
    case kxTextCursorMove_Up: {
      // rowStart(p)-1 is the line break that ends the previous row. On the first row, the max
      // keeps r at 0, so Up stays on row 0.
      kxInt32 r = rowStart(c, std::max(rowStart(c, p) - 1, 0));
      return r + std::min(column, rowNext(c, r) - r - 1);
    }
    case kxTextCursorMove_Down: {
      // The cap at n-1 sends Down from the last row to the end element rather than past it.
      kxInt32 r = std::min(rowNext(c, p), n - 1);
      return std::min(r + std::min(column, rowNext(c, r) - rowStart(c, r) - 1), n - 1);
    }
    case kxTextCursorMove_DocStart:
      return 0;
    case kxTextCursorMove_DocEnd:
      return n - 1;
    case kxTextCursorMove_RowStart:
      return rowStart(c, p);
    default:
      // Only RowEnd reaches here, because move rejects other codes. The result is the row's line
      // break itself, or n-1 on the last row.
      return rowNext(c, p) - 1;
  }
}

// The selection's bounds within 0..N-1, so that counting and deleting agree and the end
// element is never selected.
void bounds(kxTextCursor* c, kxInt32& lo, kxInt32& hi) {
  // selectionEnd may be stored negative, so its magnitude is used. Example: start=2, end=-5 gives
  // lo=2 and hi=5, each clamped to last.
  kxInt32 last = std::max(count(c) - 1, 0), end = std::abs(c->selectionEnd);
  lo = std::clamp(std::min(c->selectionStart, end), 0, last);
  hi = std::clamp(std::max(c->selectionStart, end), 0, last);
}

// The bytes of one run at the position, the cursor moving past them; the font and colours the run
// lacks come from the element at the position (when there is one that is no line break), else
// from the document. No layout.
void insertRun(kxTextCursor* self, kxString* text, kxFont* font, const kxByteColor* bg, const kxByteColor* fg) {
  kxTextDocument* doc = self->document;
  if (!text || kxString_isEmpty(text)) return;
  // Only a position inside the list has a source element. Without a usable one, the document's
  // font and colours fill in below.
  if (self->position >= 0 && self->position < count(self)) {
    kxTextItem source = kxTextDocument_item(doc, self->position);
    if (!source.isCarriage()) {
      if (!font) font = source.font();
      if (!bg) bg = source.bgColor();
      if (!fg) fg = source.fgColor();
    }
  }
  if (!font) font = doc->font;
  if (!bg) bg = doc->bgColor;
  if (!fg) fg = doc->fgColor;
  // Position N-1 inserts before the end element. On an empty document, 0 is used, and insertChars
  // adds the end element first.
  self->position = std::clamp(self->position, 0, std::max(count(self) - 1, 0));
  // insertChars answers the number of elements inserted, so on failure it answers 0 and the cursor
  // stays put.
  self->position +=
      kxTextDocument_insertChars(doc, self->position, kxString_get(text), kxString_length(text), font, bg, fg);
}

}  // namespace

bool kxTextCursor::create(kxTextCursor* self) {
  if (!kxSuper<kxTextCursor>()->create(self)) return false;
  self->document = nullptr;
  self->position = self->column = 0;
  // A selectionStart of -1 means no selection; getSelectionCount tests for it.
  self->selectionStart = -1;
  self->selectionEnd = 0;
  return true;
}

kxTextDocument* kxTextCursor::getDocument(kxTextCursor* self) { return self->document; }

void kxTextCursor::setDocument(kxTextCursor* self, kxTextDocument* document) {
  self->document = document;
  self->position = self->column = 0;
}

void kxTextCursor::move(kxTextCursor* self, kxInt32 code) {
  kxInt32 n = count(self), p = self->position;
  if (n == 0 || code < kxTextCursorMove_Left || code > kxTextCursorMove_RowEnd) return;
  // Left at 0 and Right on the end element return before the signal is emitted, so a move that
  // would not change the position stays silent.
  if ((code == kxTextCursorMove_Left && p == 0) || (code == kxTextCursorMove_Right && p >= n - 1)) return;
  // The clamp bounds every target, for example Up results or Left from a position past the list.
  self->position = std::clamp(target(self, code, p, n), 0, n - 1);
  kxSigSlot_emit<"sigCursorMoved">(self->document, self);
}

kxInt32 kxTextCursor::getPosition(kxTextCursor* self) { return self->position; }
kxInt32 kxTextCursor::getColumn(kxTextCursor* self) { return self->column; }
bool kxTextCursor::isAtEnd(kxTextCursor* self) { return count(self) > 0 && self->position == count(self) - 1; }
// A position is at a row's end when it sits on a line break or on the end element.
bool kxTextCursor::isAtRowEnd(kxTextCursor* self) {
  return kxTextCursor_isAtEnd(self) ||
         (self->position >= 0 && self->position < count(self) && isBreak(self, self->position));
}
bool kxTextCursor::isAtStart(kxTextCursor* self) { return self->position == 0; }

void kxTextCursor::deletePreviousChar(kxTextCursor* self) {
  if (count(self) == 0) return;
  if (kxTextCursor_hasSelection(self)) return kxTextCursor_deleteSelectedText(self);
  if (self->position <= 0 || self->position >= count(self)) return;
  // The pre-decrement removes the element before the cursor, and the cursor takes that element's
  // index.
  kxTextDocument_removeElements(self->document, --self->position, 1);
  kxTextDocument_layoutChanges(self->document);
}

void kxTextCursor::deleteNextChar(kxTextCursor* self) {
  if (count(self) == 0) return;
  if (kxTextCursor_hasSelection(self)) return kxTextCursor_deleteSelectedText(self);
  // Position N-1 is the end element, which is never deleted.
  if (self->position < 0 || self->position >= count(self) - 1) return;
  kxTextDocument_removeElements(self->document, self->position, 1);
  kxTextDocument_layoutChanges(self->document);
}

void kxTextCursor::moveTo(kxTextCursor* self, kxInt32 position) {
  if (position < 0 || position >= count(self) || position == self->position) return;
  self->position = position;
  kxSigSlot_emit<"sigCursorMoved">(self->document, self);
}

void kxTextCursor::setSelectionStart(kxTextCursor* self, kxInt32 value) {
  kxTextCursor_clearSelection(self);
  // The start keeps the magnitude, while the end keeps the value as given, sign included.
  self->selectionStart = std::abs(value);
  self->selectionEnd = value;
}
void kxTextCursor::setSelectionEnd(kxTextCursor* self, kxInt32 value) { self->selectionEnd = value; }
kxInt32 kxTextCursor::getSelectionStart(kxTextCursor* self) { return self->selectionStart; }
kxInt32 kxTextCursor::getSelectionEnd(kxTextCursor* self) { return self->selectionEnd; }
void kxTextCursor::clearSelection(kxTextCursor* self) {
  self->selectionStart = -1;
  self->selectionEnd = 0;
}

kxInt32 kxTextCursor::getSelectionCount(kxTextCursor* self) {
  if (self->selectionStart == -1 || !self->document) return 0;
  kxInt32 lo, hi;
  bounds(self, lo, hi);
  // When lo equals hi, the count is 0, so hasSelection is false even if a start was set.
  return hi - lo;
}

void kxTextCursor::deleteSelectedText(kxTextCursor* self) {
  if (kxTextCursor_getSelectionCount(self) == 0) return;
  kxInt32 lo, hi;
  bounds(self, lo, hi);
  // hi never exceeds N-1, so removeElements' own cap leaves this count unchanged and the end
  // element survives.
  kxTextDocument_removeElements(self->document, lo, hi - lo);
  self->position = lo;
  kxTextCursor_clearSelection(self);
  kxTextDocument_layoutChanges(self->document);
}

bool kxTextCursor::hasSelection(kxTextCursor* self) { return kxTextCursor_getSelectionCount(self) > 0; }

// The same as a paragraph of one snippet, without making them: runs of markup come one by one.
void kxTextCursor::insertText(kxTextCursor* self, kxString* text, kxFont* font, const kxByteColor* bg,
                              const kxByteColor* fg) {
  if (!self->document) return;
  // A null text still triggers the layout pass.
  if (text) insertRun(self, text, font, bg, fg);
  kxTextDocument_layoutChanges(self->document);
}

void kxTextCursor::insertParagraph(kxTextCursor* self, kxTextParagraph* paragraph) {
  if (!self->document) return;
  // A null paragraph gives n=0. The runs are inserted one after another, and the layout runs once
  // after the last.
  for (kxInt32 i = 0, n = paragraph ? kxTextParagraph_countSnippets(paragraph) : 0; i < n; ++i) {
    kxTextSnippet* snippet = kxTextParagraph_snippetAt(paragraph, i);
    insertRun(self, kxTextSnippet_getText(snippet), kxTextSnippet_getFont(snippet), kxTextSnippet_getBgColor(snippet),
              kxTextSnippet_getFgColor(snippet));
  }
  kxTextDocument_layoutChanges(self->document);
}

void kxTextCursor::insertImage(kxTextCursor* self, kxImage* image) {
  if (!self->document || !image) return;
  // The selection is removed first; that call runs its own layout pass when anything was deleted.
  kxTextCursor_deleteSelectedText(self);
  kxTextImageElement* element = kxTextImageElement_ctor(nullptr, true);
  if (!element) return;
  kxTextImageElement_setImage(element, image);
  // The element's size is measured from its image before it joins the document.
  element->rect.w = kxBaseTextElement_getWidth(element);
  element->rect.h = kxBaseTextElement_getHeight(element);
  self->position = std::clamp(self->position, 0, std::max(count(self) - 1, 0));
  // The post-increment inserts at the old position and leaves the cursor after the image.
  kxTextDocument_insertElement(self->document, self->position++, element, self->document->font);
  kxTextDocument_layoutChanges(self->document);
}

kxInt32 kxTextCursor::getRowPos(kxTextCursor* self) {
  kxInt32 rows = 0;
  // Counts the line breaks in 0..position-1 by walking from the document's start.
  for (kxInt32 i = 0, n = std::min(self->position, count(self)); i < n; ++i) rows += isBreak(self, i);
  return rows;
}

kxInt32 kxTextCursor::getColPos(kxTextCursor* self) {
  return self->document ? self->position - rowStart(self, self->position) : 0;
}
