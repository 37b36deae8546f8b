/*
 * Implements a single-line text editor. Mouse, focus and key events reach the process overrides,
 * which move cursorPos and the selection bounds and edit the text through the helpers in the
 * anonymous namespace. paint then draws the text shifted by xOffset, followed by the selection
 * band and the caret. Every caret x comes from kxLineEdit_getCaretPos, and
 * kxLineEdit_updateXOffset adjusts xOffset after cursor moves. The edited text may differ from
 * committedText until Return or a focus loss runs commit. The file-scope _editready flag is shared
 * by all editors and decides whether presses and drags touch selectionEnd.
 */
#include "kxLineEdit.h"

#include <algorithm>
#include <utility>

#include "kxBaseDecorator.h"
#include "kxCaret.h"
#include "kxClipBoardManager.h"
#include "kxControls.h"
#include "kxFocusEvent.h"
#include "kxFont.h"
#include "kxGuiApplication.h"
#include "kxKeyEvent.h"
#include "kxKeys.h"
#include "kxMouseEvent.h"
#include "kxPainter.h"
#include "kxPalette.h"
#include "kxShortcut.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxLineEdit)

namespace {

// Set by a release in any editor, cleared by a focus loss of any editor.
bool _editready = false;

// If any of these modifiers is held during a key press, processKeyEvent keeps the selection after
// the key's action; Meta is added there as well.
constexpr kxUInt32 kKeepSelection = kxKeyModifier_Shift | kxKeyModifier_Ctrl | kxKeyModifier_Alt;

kxInt32 length(kxLineEdit* self) { return kxString_length(self->text); }
// Positions range over 0..length inclusive, because the cursor may sit after the last character;
// with length 5, 7 becomes 5 and -1 becomes 0.
kxInt32 clampPos(kxLineEdit* self, kxInt32 p) { return std::clamp(p, 0, length(self)); }
// The two bounds may be in either order; after a drag, selectionStart can exceed selectionEnd
// until the release swaps them.
bool hasSelection(kxLineEdit* self) { return self->selectionStart != self->selectionEnd; }

// The characters [from, to) as a temporary string (never released by the caller).
kxString* slice(kxLineEdit* self, kxInt32 from, kxInt32 to) {
  // Copies the tail starting at from, then the resize cuts it to to - from characters; text
  // "hello" with from 1 and to 3 gives "el".
  kxString* s = kxString_newString(kxString_get(self->text) + from);
  kxString_resize(s, to - from, ' ');
  return s;
}

// Without a font every glyph counts as 0 wide.
kxInt32 glyphWidth(kxFont* font, kxInt32 code) { return font ? kxFont_getGlyphWidth(font, code) : 0; }
kxInt32 charAt(kxLineEdit* self, kxInt32 i) {
  // An index out of range gives code 0; bytes are read unsigned, so codes run 0..255.
  return i >= 0 && i < length(self) ? static_cast<unsigned char>(kxString_get(self->text)[i]) : 0;
}

void changed(kxLineEdit* self) { kxSigSlot_emit<"textChanged">(self); }

// Return and focus loss commit a changed text, announcing it with "endEdit".
void commit(kxLineEdit* self) {
  // An unchanged text emits nothing, so a focus loss after no edit is silent.
  if (kxBaseClass_isEqual(self->text, self->committedText)) return;
  kxSigSlot_emit<"endEdit">(self);
  kxBaseClass_assign(self->committedText, self->text);
}

void typeCharacter(kxLineEdit* self, kxInt32 character) {
  // Typing over a selection removes it first, so the new character lands where the selection
  // began.
  if (hasSelection(self)) kxLineEdit_cutSelection(self);
  kxInt32 at = clampPos(self, self->cursorPos);
  kxString_insertChar(self->text, at, char(character));
  kxLineEdit_setCursorPos(self, at + 1);
  kxLineEdit_updateXOffset(self);
  changed(self);
  kxLineEdit_clearSelection(self);
  kxWidget_invalidate(self);
}

// before selects Backspace (the character left of the cursor), otherwise Delete (the one at it);
// with cursor 3 in "abcde", Backspace removes 'c' at 2 and moves the cursor to 2, and Delete
// removes 'd' and leaves the cursor at 3.
void erase(kxLineEdit* self, bool before) {
  if (hasSelection(self)) {
    kxLineEdit_cutSelection(self);
    changed(self);
    return;
  }
  kxInt32 at = clampPos(self, self->cursorPos) - (before ? 1 : 0);
  // Backspace at 0 or Delete at the end falls outside the text and changes nothing, with no
  // signal.
  if (at < 0 || at >= length(self)) return;
  kxString_removeAt(self->text, at, 1);
  kxLineEdit_setCursorPos(self, at);
  changed(self);
}

// Leaves everything selected with the cursor at the end; processKeyEvent does not clear selections
// after Return. A read-only field emits only returnPressed, because commit is skipped.
void pressReturn(kxLineEdit* self) {
  kxLineEdit_selectAll(self);
  kxLineEdit_setCursorPos(self, self->selectionEnd);
  kxSigSlot_emit<"returnPressed">(self);
  if (!self->readOnly) commit(self);
  // Scrolls back so the text starts at the field's left edge again.
  self->xOffset = 0;
}

// The key's action; the editing keys refuse in a read-only editor.
void handleKey(kxLineEdit* self, kxKeyEvent* event) {
  switch (event->key) {
    case kxKey_Right:
    case kxKey_Left:
      // setCursorPos clamps, so Left at 0 and Right at the end leave the cursor where it is.
      kxLineEdit_setCursorPos(self, self->cursorPos + (event->key == kxKey_Right ? 1 : -1));
      kxLineEdit_updateXOffset(self);
      break;
    case kxKey_Backspace:
    case kxKey_Delete:
      if (!self->readOnly) erase(self, event->key == kxKey_Backspace);
      break;
    case kxKey_Return:
      pressReturn(self);
      break;
    case kxKey_Space:
    // Printable input arrives as Space or as an unknown key carrying a character; only codes
    // 1..255 are typed, one byte each.
    case kxKey_Unknow:
      if (!self->readOnly && event->character > 0 && event->character < 256) typeCharacter(self, event->character);
      break;
    default:
      break;
  }
}

// The shortcuts' "activated" carries the shortcut, which the editor does not need.
void onCut(kxLineEdit* self, kxBaseClass*) { kxLineEdit_cut(self); }
void onCopy(kxLineEdit* self, kxBaseClass*) { kxLineEdit_copy(self); }
void onPaste(kxLineEdit* self, kxBaseClass*) { kxLineEdit_paste(self); }
void onSelectAll(kxLineEdit* self, kxBaseClass*) { kxLineEdit_selectAll(self); }

// Each command answers to Meta+<key> and, as desktop users on this platform type it, Ctrl+<key>.
template <class F>
void addShortcuts(kxLineEdit* self, const char* key, const char* slot, F fn) {
  // Builds sequences such as "Ctrl+x"; if kxWidget_addShortcut returns null, that variant is
  // simply left unconnected.
  for (const char* modifier : {"Meta", "Ctrl"}) {
    kxString* sequence = kxString_newStringF("%s+%s", modifier, key);
    if (kxShortcut* shortcut = kxWidget_addShortcut(self, sequence))
      kxSigSlot_connect(shortcut, "activated", self, slot, fn);
  }
}

// A press on an unfocused editor only requests focus, and the focus-in handler then selects
// everything. A press on a focused editor moves the cursor to the clicked character and anchors
// selectionStart there. selectionEnd follows only after a release since the last focus loss. Until
// then it keeps its old value, so the first click after focusing selects from the click to the
// end.
void pressAt(kxLineEdit* self, kxInt32 x, kxInt32 y) {
  if (kxWidget_haveInputFocus(self)) {
    bool ready = _editready;
    kxLineEdit_setCursorPos(self, kxLineEdit_getCursorPosAt(self, x, y));
    self->selectionStart = self->cursorPos;
    if (ready) self->selectionEnd = self->cursorPos;
  } else {
    kxWidget_requestFocus(self);
  }
  // Either way the mouse is captured, so the drag's move events and the release keep reaching this
  // editor.
  self->pressed = 1;
  kxWidget_captureMouse(self);
}

void paintSelection(kxLineEdit* self, kxPainter* painter, kxInt32 ty, kxInt32 h) {
  // The bounds are ordered and clamped because a drag can leave selectionStart past selectionEnd,
  // or past the end of a shortened text.
  kxInt32 lo = clampPos(self, std::min(self->selectionStart, self->selectionEnd));
  kxInt32 hi = clampPos(self, std::max(self->selectionStart, self->selectionEnd));
  if (lo == hi) return;
  kxInt32 x0 = kxLineEdit_getCaretPos(self, lo), x1 = kxLineEdit_getCaretPos(self, hi);
  if (const kxByteColor* c = kxControls_color(self, kxPaletteRole_Selection)) {
    kxRect band{x0, ty, x1 - x0, h};
    kxPainter_setColor(painter, c);
    kxPainter_fillRect(painter, &band);
  }
  if (const kxByteColor* c = kxControls_color(self, kxPaletteRole_SelectionText)) kxPainter_setColor(painter, c);
  // Redraws only the selected characters over the band, starting at the band's x, in the selection
  // text colour when the palette has one.
  kxPainter_drawText(painter, slice(self, lo, hi), x0, ty, 0);
}

}  // namespace

// The prefix width is the whole width minus the width from p on; for "abc" with 10-pixel glyphs
// and p 1 that is 30 - 20 = 10, plus xOffset.
kxInt32 kxLineEdit_getCaretPos(kxLineEdit* edit, kxInt32 p) {
  kxFont* font = kxWidget_getFont(edit);
  if (!font || kxString_isEmpty(edit->text)) return 0;
  p = clampPos(edit, p);
  return kxFont_calcTextWidth(font, edit->text) - kxFont_calcTextWidth(font, slice(edit, p, length(edit))) +
         edit->xOffset;
}

void kxLineEdit_updateXOffset(kxLineEdit* edit) {
  kxInt32 x = kxLineEdit_getCaretPos(edit, edit->cursorPos);
  // Returns early when x is 0, which includes the no-font and empty-text results of getCaretPos.
  if (x == 0) return;
  kxFont* font = kxWidget_getFont(edit);
  // A caret past width - 4 scrolls left by the glyph before the cursor; a caret at x 1 or less
  // scrolls right by the glyph at it.
  if (x > kxWidget_getWidth(edit) - 4) {
    edit->xOffset -= glyphWidth(font, charAt(edit, edit->cursorPos - 1));
  } else if (x <= 1) {
    edit->xOffset += glyphWidth(font, charAt(edit, edit->cursorPos));
  }
}

// Zeroes positions and flags, makes the editor focusable, binds the four shortcut commands and
// sets a beam mouse cursor; it fails only when the fields cannot be created.
bool kxLineEdit::create(kxLineEdit* self) {
  if (!kxFields_create(self)) return false;
  self->xOffset = self->cursorPos = self->selectionStart = self->selectionEnd = 0;
  self->pressed = self->readOnly = 0;
  kxWidget_setFocusable(self, true);
  addShortcuts(self, "x", "cut", &onCut);
  addShortcuts(self, "c", "copy", &onCopy);
  addShortcuts(self, "v", "paste", &onPaste);
  addShortcuts(self, "a", "selectAll", &onSelectAll);
  kxWidget_setMouseCursor(self, kxGuiApplication_getSystemMouseCursor("kxMouseCursor::kxCursorShape_Beam"));
  return true;
}

void kxLineEdit::destroy(kxLineEdit* self) { kxFields_destroy(self); }

void kxLineEdit::paint(kxLineEdit* self, kxPainter* painter) {
  kxFont* font = kxWidget_getFont(self);
  kxBaseDecorator* decorator = kxWidget_getDecorator(self);
  kxRect r = kxWidget_getContentRect(self);
  kxInt32 h = kxControls_fontHeight(font);
  bool focused = kxWidget_haveInputFocus(self), hovered = kxWidget_haveMouseFocus(self);
  if (const kxByteColor* field = kxControls_color(self, kxPaletteRole_FieldBackground)) {
    kxPainter_setColor(painter, field);
    kxPainter_fillRect(painter, &r);
  }
  // Text, selection and caret are clipped to a 2-pixel inset; the border is drawn after the clip
  // is popped, so it can cover that margin.
  kxRect inner{r.x + 2, r.y + 2, r.w - 4, r.h - 4};
  kxPainter_pushClipRect(painter, &inner);
  // Centres the text vertically; inner height 20 and font height 12 give ty 4.
  kxInt32 ty = inner.h / 2 - h / 2;
  if (const kxByteColor* c = kxControls_color(self, kxPaletteRole_FieldText)) kxPainter_setColor(painter, c);
  kxPainter_drawText(painter, self->text, self->xOffset, ty, 0);
  // The selection and caret are painted only while the editor has input focus.
  if (focused) {
    paintSelection(self, painter, ty, h);
    kxCaret_setSize(self->caret, h);
    kxCaret_setPos(self->caret, kxPoint{kxLineEdit_getCaretPos(self, self->cursorPos), ty});
    kxPoint origin{r.x, r.y};
    kxCaret_paint(self->caret, painter, &origin);
  }
  kxPainter_popClipRect(painter);
  if (decorator) {
    kxInt32 role = focused ? kxPaletteRole_Selection : kxPaletteRole_ButtonFace;
    // The border is highlighted while the editor is focused or hovered.
    kxBaseDecorator_drawBorder(decorator, painter, role, &r, focused || hovered);
  }
}

kxSize kxLineEdit::getPreferredSize(kxLineEdit* self) {
  kxFont* font = kxWidget_getFont(self);
  if (!font) return {0, 0};
  kxInt32 w = std::max(kxFont_calcTextWidth(font, kxString_newString("MMMMM")), kxFont_calcTextWidth(font, self->text));
  return {w + 4, kxFont_getHeight(font) + 8};
}

kxSize kxLineEdit::getPreferredMinimumSize(kxLineEdit* self) { return kxLineEdit::getPreferredSize(self); }

bool kxLineEdit::handleTextInput(kxLineEdit*) { return true; }

void kxLineEdit::processMouseEvent(kxLineEdit* self, kxMouseEvent* event) {
  switch (kxEvent_getType(event)) {
    case kxEventType_MouseMove:
      kxEvent_consume(event);
      // A drag extends the selection only while the button is down and after a release since the
      // last focus loss; the cursor and selectionEnd follow the pointer.
      if (self->pressed && _editready) {
        kxLineEdit_setCursorPos(self, kxLineEdit_getCursorPosAt(self, event->x, event->y));
        self->selectionEnd = self->cursorPos;
        kxLineEdit_updateXOffset(self);
      }
      break;
    case kxEventType_MousePress:
      kxEvent_consume(event);
      pressAt(self, event->x, event->y);
      break;
    case kxEventType_MouseDoublePress:
      kxEvent_consume(event);
      kxLineEdit_selectAll(self);
      kxLineEdit_setCursorPos(self, self->selectionEnd);
      break;
    case kxEventType_MouseRelease:
      kxEvent_consume(event);
      // Sets the flag shared by every editor, which enables drag selection and press collapsing
      // from now on.
      _editready = true;
      self->pressed = 0;
      kxWidget_releaseMouse(self);
      // Orders the bounds so that cutSelection, which ignores reversed ranges, can remove a
      // selection dragged backwards.
      if (self->selectionStart > self->selectionEnd) std::swap(self->selectionStart, self->selectionEnd);
      break;
    default:
      break;
  }
  kxSuper<kxLineEdit>()->processMouseEvent(self, event);
}

void kxLineEdit::processFocusEvent(kxLineEdit* self, kxFocusEvent* event) {
  if (kxEvent_getType(event) == kxEventType_FocusIn) {
    kxEvent_consume(event);
    // Gaining focus selects the whole text and puts the cursor at its end.
    kxLineEdit_selectAll(self);
    kxLineEdit_setCursorPos(self, self->selectionEnd);
  } else if (kxEvent_getType(event) == kxEventType_FocusOut) {
    kxEvent_consume(event);
    // Losing focus drops the selection, resets the shared flag for all editors and the scroll,
    // then commits any change.
    self->selectionStart = self->selectionEnd = 0;
    _editready = false;
    self->xOffset = 0;
    commit(self);
  }
  kxSuper<kxLineEdit>()->processFocusEvent(self, event);
}

void kxLineEdit::processKeyEvent(kxLineEdit* self, kxKeyEvent* event) {
  if (kxEvent_getType(event) == kxEventType_KeyPress) {
    kxEvent_consume(event);
    handleKey(self, event);
    // Presses with a modifier held, and Return, keep the selection; any other key clears it after
    // its action, so an arrow key drops a select-all.
    bool keep = (event->modifiers & (kKeepSelection | kxKeyModifier_Meta)) || event->key == kxKey_Return;
    if (!keep) kxLineEdit_clearSelection(self);
  }
  kxSuper<kxLineEdit>()->processKeyEvent(self, event);
}

kxString* kxLineEdit::getText(kxLineEdit* self) { return self->text; }

void kxLineEdit::setText(kxLineEdit* self, kxString* text) {
  if (!text) return;
  kxBaseClass_assign(self->text, text);
  kxBaseClass_assign(self->committedText, text);
  kxWidget_invalidate(self);
}

kxInt32 kxLineEdit::getCursorPos(kxLineEdit* self) { return self->cursorPos; }

void kxLineEdit::setCursorPos(kxLineEdit* self, kxInt32 position) {
  self->cursorPos = clampPos(self, position);
  kxWidget_invalidate(self);
}

// Returns 0 when the point is outside the widget's height, left of the text, or when there is no
// font or text.
kxInt32 kxLineEdit::getCursorPosAt(kxLineEdit* self, kxInt32 x, kxInt32 y) {
  kxFont* font = kxWidget_getFont(self);
  if (kxString_isEmpty(self->text) || !font) return 0;
  if (y < 0 || y >= kxWidget_getHeight(self)) return 0;
  kxInt32 whole = kxFont_calcTextWidth(font, self->text);
  // A point right of the text but inside the widget's width gives length, so the cursor lands
  // after the last character.
  if (self->xOffset + whole <= x && x < kxWidget_getWidth(self)) return length(self);
  kxInt32 a = self->xOffset;
  // Sums glyph widths from xOffset until a glyph's span holds x; with 10-pixel glyphs, xOffset 0
  // and x 25, the result is index 2.
  for (kxInt32 i = 0; i < length(self); ++i) {
    kxInt32 w = glyphWidth(font, charAt(self, i));
    if (a <= x && x < a + w) return i;
    a += w;
  }
  return 0;
}

void kxLineEdit::clearSelection(kxLineEdit* self) { self->selectionStart = self->selectionEnd = 0; }

void kxLineEdit::cutSelection(kxLineEdit* self) {
  if (kxString_isEmpty(self->text)) return;
  kxInt32 from = clampPos(self, self->selectionStart), to = clampPos(self, self->selectionEnd);
  if (to <= from) return;
  kxString_removeAt(self->text, from, to - from);
  kxLineEdit_setCursorPos(self, from);
}

void kxLineEdit::selectAll(kxLineEdit* self) {
  self->selectionStart = 0;
  self->selectionEnd = length(self);
}

void kxLineEdit::cut(kxLineEdit* self) {
  kxLineEdit_copy(self);
  if (!self->readOnly) kxLineEdit_cutSelection(self);
}

void kxLineEdit::copy(kxLineEdit* self) { kxClipBoardManager_copy(self->text, "kxString"); }

void kxLineEdit::paste(kxLineEdit* self) {
  if (self->readOnly) return;
  // A fresh string receives the clipboard contents and is released at the end, after the
  // assignment has copied it into the text.
  kxString* pasted = kxString_ctor(nullptr, true);
  if (kxClipBoardManager_paste(pasted, "kxString")) {
    kxLineEdit_clearSelection(self);
    kxBaseClass_assign(self->text, pasted);
    kxLineEdit_setCursorPos(self, length(self));
    changed(self);
    kxWidget_invalidate(self);
  }
  kxOOP_release(pasted);
}

void kxLineEdit::setReadOnly(kxLineEdit* self, bool readOnly) { self->readOnly = readOnly; }

bool kxLineEdit::getReadOnly(kxLineEdit* self) { return self->readOnly; }
