/*
 * Joins a rich-text document and its cursor to a scrolling view. Key and mouse events become
 * cursor moves, selections and edits. The viewport's "painted" signal draws the field background,
 * the document, the selection band and the caret. The document's cursor and layout signals place
 * the caret and scroll it into view. Typed characters go through one class-wide paragraph holding
 * one snippet, which classInit creates and each keystroke refills. The scrollView slot is the only
 * setter of scrollX and scrollY, which turn viewport points into document coordinates for hit
 * tests, painting and caret scrolling.
 */
#include "kxTextWidget.h"

#include <algorithm>
#include <cstdlib>

#include "kxCaret.h"
#include "kxControls.h"
#include "kxEvent.h"
#include "kxGuiApplication.h"
#include "kxKeyEvent.h"
#include "kxKeys.h"
#include "kxMouseEvent.h"
#include "kxPainter.h"
#include "kxPalette.h"
#include "kxScrollBar.h"
#include "kxString.h"
#include "kxTextCursor.h"
#include "kxTextDocument.h"
#include "kxTextParagraph.h"
#include "kxTextSnippet.h"

KX_DEFINE_CLASS(kxTextWidget)

namespace {

// The line step handed to the vertical bar in updateViewPort.
constexpr kxInt32 kWheelStep = 20;

// Every typed character is inserted as the text of this paragraph's one snippet.
kxTextParagraph* __textparhelper__ = nullptr;
kxTextSnippet* _helpersnippet_ = nullptr;

// Slot for the document's repaint request; it only schedules a repaint of the widget.
void onNeedRepaint(kxTextWidget* self) { kxWidget_invalidate(self); }

void insertCharacter(kxTextWidget* self, kxInt32 character) {
  // Before classInit has built the paragraph, the character is dropped.
  if (!__textparhelper__) return;
  // %c keeps only the low byte of the code; for example '\n' becomes a one-character string.
  kxTextSnippet_setText(_helpersnippet_, kxString_newStringF("%c", character));
  // Puts the paragraph, with the snippet now holding that character, in at the cursor.
  kxTextCursor_insertParagraph(self->cursor, __textparhelper__);
}

// The movement keys: the cursor move for the key, or -1 for another key.
kxInt32 moveFor(kxKeyEvent* event) {
  // With Ctrl held, Home and End move to the ends of the document instead of the row.
  bool ctrl = event->modifiers & kxKeyModifier_Ctrl;
  switch (event->key) {
    case kxKey_Left:
      return kxTextCursorMove_Left;
    case kxKey_Right:
      return kxTextCursorMove_Right;
    case kxKey_Up:
      return kxTextCursorMove_Up;
    case kxKey_Down:
      return kxTextCursorMove_Down;
    case kxKey_Home:
      return ctrl ? kxTextCursorMove_DocStart : kxTextCursorMove_RowStart;
    case kxKey_End:
      return ctrl ? kxTextCursorMove_DocEnd : kxTextCursorMove_RowEnd;
    default:
      // -1 hands the key on to the Shift check and to editing in pressKey.
      return -1;
  }
}

void moveCursor(kxTextWidget* self, kxInt32 move) {
  kxTextCursor_move(self->cursor, move);
  // While left Shift is held, the anchor stays put and the selection end follows the cursor. Any
  // other move drops the selection.
  if (self->shiftSelecting) {
    kxTextCursor_setSelectionEnd(self->cursor, kxTextCursor_getPosition(self->cursor));
  } else {
    kxTextCursor_clearSelection(self->cursor);
  }
}

void edit(kxTextWidget* self, kxKeyEvent* event) {
  switch (event->key) {
    case kxKey_Backspace:
      kxTextCursor_deletePreviousChar(self->cursor);
      break;
    case kxKey_Delete:
      kxTextCursor_deleteNextChar(self->cursor);
      break;
    case kxKey_Return:
      insertCharacter(self, '\n');
      break;
    case kxKey_Tab:
      insertCharacter(self, '\t');
      break;
    case kxKey_Space:
    case kxKey_Unknow:
      // Only codes 1 to 255 are inserted, matching the single byte that insertCharacter writes.
      // Zero, negative and wider codes are ignored.
      if (event->character > 0 && event->character < 256) insertCharacter(self, event->character);
      break;
    default:
      break;
  }
}

void pressKey(kxTextWidget* self, kxKeyEvent* event) {
  // Movement and Shift work even in a read-only widget; only the editing keys are gated.
  if (kxInt32 move = moveFor(event); move >= 0) {
    moveCursor(self, move);
  } else if (event->key == kxKey_Left_Shift) {
    // A repeated Shift press keeps the anchor placed by the first one.
    if (!self->shiftSelecting) {
      kxTextCursor_setSelectionStart(self->cursor, kxTextCursor_getPosition(self->cursor));
      self->shiftSelecting = 1;
    }
  } else if (!self->readOnly) {
    edit(self, event);
  }
}

// The element under a viewport point, in document coordinates; -1 when none.
kxInt32 elementAt(kxTextWidget* self, kxMouseEvent* event) {
  // Adds the scroll offsets. For example, a click at viewport (5, 5) with scrollY 100 asks for
  // document point (5, 105).
  return kxTextDocument_getCharacterPos(self->document, event->x + self->scrollX, event->y + self->scrollY);
}

// Paints the selected elements in view over the selection band; those scrolled out of view are
// not visited, and none is made from its cell for it.
void paintSelectedText(kxTextWidget* self, kxPainter* painter) {
  kxInt32 start = kxTextCursor_getSelectionStart(self->cursor), end = kxTextCursor_getSelectionEnd(self->cursor);
  // With nothing selected, or no anchor, nothing is painted.
  if (kxTextCursor_getSelectionCount(self->cursor) <= 0 || start == -1) return;
  kxTextSpan shown = kxTextDocument_spanOf(self->document, self->scrollY, kxWidget_getSize(self->viewPort).h);
  // The range is put in order whichever way the selection runs, then clipped to the elements in
  // view and to the document. For example, start 40, end 10 and a view span of 0..25 give 10..25.
  kxInt32 lo = std::max({std::min(start, std::abs(end)), shown.first, 0});
  kxInt32 hi = std::min({std::max(start, std::abs(end)), shown.end, kxTextDocument_count(self->document)});
  const kxByteColor* band = kxControls_color(self, kxPaletteRole_Selection);
  for (kxInt32 i = lo; i < hi; ++i) {
    kxTextItem e = kxTextDocument_item(self->document, i);
    kxRect at = e.rect();
    // A zero-width element gets a 2-pixel box, so the band still shows over it.
    kxRect box{at.x - self->scrollX, at.y - self->scrollY, at.w > 0 ? at.w : 2, at.h};
    if (band) {
      kxPainter_setColor(painter, band);
      kxPainter_fillRect(painter, &box);
    }
    // Each element is painted again over the band, with the document's colours, at the box's
    // viewport position.
    e.paint(painter, self->document->fgColor, self->document->bgColor, box.x, box.y);
  }
}

// Brings the caret's row into view after a move: a caret left of or above the view scrolls to
// it, one right of the view brings its element to the left border, one below brings its row to
// the bottom border (at the document's end, one row higher).
void scrollToCaret(kxTextWidget* self, const kxRect& r, kxPoint caret) {
  kxSize view = kxWidget_getSize(self->viewPort);
  // vx and vy are the caret's position inside the viewport.
  kxInt32 vx = caret.x - self->scrollX, vy = caret.y - self->scrollY;
  if (vx < 0) kxBaseScrollable_scrollToX(self, caret.x);
  if (vy < 0) kxBaseScrollable_scrollToY(self, caret.y);
  if (vx > view.w) kxBaseScrollable_scrollToX(self, r.x);
  // A row also counts as below the view when only its top is inside, past view.h - r.h.
  if (vy > view.h - r.h) {
    bool atEnd = kxTextCursor_isAtEnd(self->cursor);
    // For example, with a view 200 high, rows 20 high and the caret at y 500 not at the end,
    // scrollY becomes 500 + 20 - 200 = 320, which puts the row's bottom on the view's bottom.
    kxBaseScrollable_scrollToY(self, atEnd ? caret.y - r.h : caret.y + r.h - view.h);
  }
}

}  // namespace

void kxTextWidget::classInit(kxClassRecord*) {
  // Runs once per class, so every text widget shares the one paragraph.
  if (__textparhelper__) return;
  __textparhelper__ = kxTextParagraph_ctor(nullptr, true);
  _helpersnippet_ = kxTextSnippet_ctor(nullptr, true);
  kxTextParagraph_addTextSnippet(__textparhelper__, _helpersnippet_);  // the paragraph owns it
}

void kxTextWidget::classDestroy(kxClassRecord*) {
  // The paragraph owns the snippet, so the snippet pointer is only cleared.
  kxOOP_releaseField(__textparhelper__);
  _helpersnippet_ = nullptr;
}

bool kxTextWidget::create(kxTextWidget* self) {
  if (!kxFields_create(self)) return false;
  // Offsets and flags start at zero before any slot or event reads them.
  self->scrollX = self->scrollY = 0;
  self->pressed = self->readOnly = self->shiftSelecting = 0;
  kxTextDocument* document = kxTextDocument_ctor(nullptr, true);
  kxTextDocument_setFont(document, kxWidget_getFont(self));
  KX_CONNECT(self, "viewPortSizeChanged", self, updateViewPort);
  KX_CONNECT(self, "scrollView", self, scrollView);
  KX_CONNECT(self->viewPort, "painted", self, paintViewPort);
  kxSigSlot_connect(document, "sigNeedRepaint", self, "invalidate", &onNeedRepaint);
  // setDocument connects the cursor and layout slots and points the cursor at the new document.
  kxTextWidget_setDocument(self, document);
  kxTextWidget_setWrapMode(self, 0);
  // A transparent document background lets the field colour painted in paintViewPort show through.
  kxByteColor clear{0, 0, 0, 0};
  kxTextDocument_setBgColor(document, &clear);
  if (const kxByteColor* text = kxControls_color(self, kxPaletteRole_FieldText))
    kxTextDocument_setFgColor(document, text);
  kxWidget_setFocusable(self, true);
  kxWidget_setFocusable(self->viewPort, true);
  kxWidget_setMouseCursor(self->viewPort, kxGuiApplication_getSystemMouseCursor("kxMouseCursor::kxCursorShape_Beam"));
  return true;
}

void kxTextWidget::processKeyEvent(kxTextWidget* self, kxKeyEvent* event) {
  kxInt32 type = kxEvent_getType(event);
  if (type == kxEventType_KeyRelease) {
    // Releases are consumed too. Letting go of left Shift ends shift selection, but the selection
    // stays until the next move.
    kxEvent_consume(event);
    if (event->key == kxKey_Left_Shift) self->shiftSelecting = 0;
  } else if (type == kxEventType_KeyPress) {
    kxEvent_consume(event);
    pressKey(self, event);
  }
  // The base class still sees every key event, consumed or not.
  kxSuper<kxTextWidget>()->processKeyEvent(self, event);
}

void kxTextWidget::processMouseEvent(kxTextWidget* self, kxMouseEvent* event) {
  switch (kxEvent_getType(event)) {
    case kxEventType_MousePress: {
      kxEvent_consume(event);
      // A press always drops the old selection. A hit sets both the anchor and the cursor at the
      // pressed element; a miss leaves the cursor where it was.
      kxTextCursor_clearSelection(self->cursor);
      kxInt32 at = elementAt(self, event);
      if (at >= 0) {
        kxTextCursor_moveTo(self->cursor, at);
        kxTextCursor_setSelectionStart(self->cursor, at);
        kxTextCursor_setSelectionEnd(self->cursor, at);
      }
      // pressed is set even when the press hit no element.
      self->pressed = 1;
      break;
    }
    case kxEventType_MouseMove:
    case kxEventType_MouseDrag:
      kxEvent_consume(event);
      // Moves with no press held do nothing. While dragging, the anchor stays and only the cursor
      // and the selection end follow.
      if (kxInt32 at = self->pressed ? elementAt(self, event) : -1; at >= 0) {
        kxTextCursor_moveTo(self->cursor, at);
        kxTextCursor_setSelectionEnd(self->cursor, at);
      }
      break;
    case kxEventType_MouseRelease:
      kxEvent_consume(event);
      self->pressed = 0;
      break;
    default:
      break;
  }
  kxSuper<kxTextWidget>()->processMouseEvent(self, event);
}

bool kxTextWidget::handleTextInput(kxTextWidget*) { return true; }

void kxTextWidget::setText(kxTextWidget* self, kxString* text) {
  kxTextCursor_clearSelection(self->cursor);
  kxTextCursor_move(self->cursor, kxTextCursorMove_DocStart);
  kxTextDocument_setText(self->document, text);
  // Recomputes the scroll content for the new text.
  kxBaseScrollable_updateContent(self);
}

kxString* kxTextWidget::getText(kxTextWidget* self) { return kxTextDocument_getText(self->document); }

void kxTextWidget::paintViewPort(kxTextWidget* self, kxWidget* viewPort, kxPainter* painter) {
  kxSize view = kxWidget_getSize(viewPort);
  if (const kxByteColor* field = kxControls_color(self, kxPaletteRole_FieldBackground)) {
    kxRect all{0, 0, view.w, view.h};
    kxPainter_setColor(painter, field);
    kxPainter_fillRect(painter, &all);
  }
  // The document moves each element by the area's corner itself: the painter stays at the viewport.
  kxRect visible{self->scrollX, self->scrollY, view.w, view.h};
  kxTextDocument_paint(self->document, painter, &visible);
  paintSelectedText(self, painter);
  // The caret is drawn only while the widget or its viewport has input focus, shifted by the
  // scroll like the text.
  if (kxWidget_haveInputFocus(viewPort) || kxWidget_haveInputFocus(self)) {
    kxPoint origin{self->scrollX, self->scrollY};
    kxCaret_paint(self->caret, painter, &origin);
  }
}

void kxTextWidget::updateViewPort(kxTextWidget* self) {
  kxSize view = kxWidget_getSize(self->viewPort);
  kxTextDocument_setViewportSize(self->document, view);
  kxSize content = kxTextDocument_getContentSize(self->document);
  kxBaseScrollable_describe(self->hBar, content.w, view.w);
  kxBaseScrollable_describe(self->vBar, content.h, view.h);
  kxBaseScrollable_pullBack(self->hBar, self->scrollX, view.w, content.w);
  kxBaseScrollable_pullBack(self->vBar, self->scrollY, view.h, content.h);
  kxBaseSlider_setLineStep(self->vBar, kWheelStep);
  kxBaseScrollable_relayoutQuietly(self);
  // With wrapping on, the document gets the viewport size again after the relayout, which may have
  // changed that size.
  if (kxTextDocument_getWrapMode(self->document) != 0) {
    kxTextDocument_setViewportSize(self->document, kxWidget_getSize(self->viewPort));
  }
}

void kxTextWidget::scrollView(kxTextWidget* self, kxInt32 x, kxInt32 y) {
  // No repaint is asked for here.
  self->scrollX = x;
  self->scrollY = y;
}

void kxTextWidget::setWrapMode(kxTextWidget* self, kxInt32 mode) {
  kxTextDocument_setWrapMode(self->document, mode);
  kxBaseScrollable_updateContent(self);
}

kxInt32 kxTextWidget::getWrapMode(kxTextWidget* self) { return kxTextDocument_getWrapMode(self->document); }

void kxTextWidget::setDocument(kxTextWidget* self, kxTextDocument* document) {
  // Setting the document the widget already holds is ignored, so that document is never released
  // while still in use.
  if (!document || document == self->document) return;
  kxOOP_release(self->document);
  self->document = document;
  KX_CONNECT(document, "sigCursorMoved", self, slotCursorMoved);
  KX_CONNECT(document, "sigTexLayoutChanged", self, slotTextLayoutChanged);
  // The cursor follows the document, so its moves and edits act on the new text.
  kxTextCursor_setDocument(self->cursor, document);
  kxBaseScrollable_updateContent(self);
}

kxTextDocument* kxTextWidget::getDocument(kxTextWidget* self) { return self->document; }

void kxTextWidget::slotCursorMoved(kxTextWidget* self, kxTextCursor* cursor) {
  if (!cursor) return;
  kxRect r{0, 0, 0, 0};
  // A position with no character rectangle sends the caret to the top-left and scrolls nothing.
  if (!kxTextDocument_getCharacterRect(self->document, kxTextCursor_getPosition(cursor), &r)) {
    kxCaret_setPos(self->caret, kxPoint{0, 0});
    return;
  }
  // At the end of the document or of a row, the caret sits at the element's right edge; for
  // example, r = (30, 0, 8, 16) puts it at x 38.
  bool atEdge = kxTextCursor_isAtEnd(cursor) || kxTextCursor_isAtRowEnd(cursor);
  kxPoint caret{r.x + (atEdge ? r.w : 0), r.y};
  kxCaret_setSize(self->caret, r.h);
  kxCaret_setPos(self->caret, caret);
  scrollToCaret(self, r, caret);
}

void kxTextWidget::slotTextLayoutChanged(kxTextWidget* self) {
  // The layout signal is blocked while the content updates, so a layout change set off by that
  // update does not re-enter this slot. The earlier blocked state is then restored.
  bool was = kxSigSlot_setSignalBlocked(self->document, "sigTexLayoutChanged", true);
  kxBaseScrollable_updateContent(self);
  kxSigSlot_setSignalBlocked(self->document, "sigTexLayoutChanged", was);
  // The caret is then placed again against the new layout.
  kxTextWidget_slotCursorMoved(self, self->cursor);
}

kxTextCursor* kxTextWidget::getCursor(kxTextWidget* self) { return self->cursor; }

void kxTextWidget::setReadOnly(kxTextWidget* self, bool readOnly) { self->readOnly = readOnly; }

bool kxTextWidget::getReadOnly(kxTextWidget* self) { return self->readOnly; }

kxInt32 kxTextWidget::getTextType(kxTextWidget* self) { return kxTextDocument_getTextType(self->document); }

void kxTextWidget::setTextType(kxTextWidget* self, kxInt32 type) {
  // Narrowed to one byte, so for example 257 arrives as 1.
  kxTextDocument_setTextType(self->document, kxUInt8(type));
}
