// What the editors and the combo box draw: the line editor's selection band and caret, where a
// point falls in its text, the combo box's drop-down opened inside the main window and closed by a
// press elsewhere, and the rich-text editor's text and selection.
#include <string>

#include "kxCaret.h"
#include "kxComboBox.h"
#include "kxControlsPaintTest.h"
#include "kxGuiManager.h"
#include "kxLineEdit.h"
#include "kxListWidget.h"
#include "kxMouseEvent.h"
#include "kxPalette.h"
#include "kxScrollBar.h"
#include "kxBaseScrollable.h"
#include "kxString.h"
#include "kxTextCursor.h"
#include "kxTextDocument.h"
#include "kxTextWidget.h"

namespace {

class EditorsPaint : public ControlsPaint {
 protected:
  // Looks the role up in the widget's own palette, not the defaults, so the expected colour is the
  // one that widget paints with.
  kxGLPixel role(kxWidget* w, kxInt32 r) {
    const kxByteColor* c = kxPalette_getColor(kxWidget_getPalette(w), r);
    return kxPx(c->r, c->g, c->b);
  }
  // The colour at (x, y), alpha left out.
  kxGLPixel rgb(int x, int y) {
    // Rebuilt through kxPx so it compares with role(), which is built the same way, whatever alpha
    // the read-back holds.
    kxGLPixel p = at(x, y);
    return kxPx(p.r, p.g, p.b);
  }
};

TEST_F(EditorsPaint, TheLineEditorShowsItsSelectionAndHitsItsCharacters) {
  auto* edit = control<kxLineEdit>({0, 0, 200, 28});
  kxLineEdit_setText(edit, kxString_newString("install here"));
  kxInt32 whole = kxFont_calcTextWidth(font, kxLineEdit_getText(edit));
  kxInt32 first = kxFont_getGlyphWidth(font, 'i');
  // A point just past the width of the first glyph, 'i', falls at position 1; one at x = 250, past
  // the 200-wide widget, gives 0 rather than the end.
  EXPECT_EQ(kxLineEdit_getCursorPosAt(edit, 1, 10), 0);
  EXPECT_EQ(kxLineEdit_getCursorPosAt(edit, first + 1, 10), 1);
  EXPECT_EQ(kxLineEdit_getCursorPosAt(edit, whole + 5, 10), 12);  // right of the text: its end
  EXPECT_EQ(kxLineEdit_getCursorPosAt(edit, 250, 10), 0);         // past the widget
  EXPECT_EQ(kxWidget_getPreferredSize(edit).h, kxFont_getHeight(font) + 8);

  // Focus selects the whole text, so the selection is overwritten afterwards to cover only the
  // first 7 characters, with the caret at the end of all 12.
  kxWidget_requestFocus(edit);  // selects everything
  edit->selectionStart = 0;
  edit->selectionEnd = 7;  // "install"
  kxLineEdit_setCursorPos(edit, 12);
  paint(edit, 200, 28, "-selection");
  // The text starts 2 pixels in: character 3 lies inside the band, while 2 pixels before the
  // text's end lies in "here", past the band.
  kxInt32 mid = kxLineEdit_getCaretPos(edit, 3);
  EXPECT_EQ(at(2 + mid, 4), role(edit, kxPaletteRole_Selection));
  EXPECT_EQ(at(2 + whole - 2, 4), role(edit, kxPaletteRole_FieldBackground));
  kxWidget_releaseFocus(edit);
  kxOOP_release(edit);
}

TEST_F(EditorsPaint, TheDropDownOpensInsideTheMainWindowAndAPressElsewhereClosesIt) {
  kxGuiManager* manager = kxGuiManager_ctor(nullptr, true);
  auto* root = control<kxWidget>({0, 0, 300, 200});
  kxWidget_setOpaque(root, true);
  kxGuiManager_setMainWidget(manager, root);
  auto* combo = control<kxComboBox>({180, 120, 110, 26});
  kxTree_addChild(root, combo);
  for (const char* t : {"English", "Deutsch", "Français", "Español", "Italiano"}) {
    kxComboBox_addElement(combo, kxString_newString(t), nullptr, nullptr);
  }
  kxComboBox_popUp(combo);
  // The combo spans y 120 to 146, so the list opens at its bottom edge, 146, and is cut to the
  // window's 200, a height of 54 that cannot hold five elements, hence the scroll bar.
  kxRect list = *kxWidget_getRect(combo->listWidget);
  EXPECT_EQ(list.x, 180);
  EXPECT_EQ(list.y, 146);
  EXPECT_EQ(list.y + list.h, 200);  // shortened to the window's bottom
  EXPECT_TRUE(kxWidget_isVisible(combo->listWidget->vBar));
  paint(root, 300, 200, "-open");
  kxGLPixel background = role(root, kxPaletteRole_Background);
  EXPECT_NE(rgb(list.x + list.w / 2, list.y + list.h - 10), background);

  kxMouseEvent* press = kxMouseEvent_ctor(nullptr, true);
  // A press and release at (20, 20), away from both the combo and its list; one loop dispatches
  // both.
  kxMouseEvent_mouseEvent(press, nullptr, kxEventType_MousePress, 0, kxMouseButton_Left, 20, 20);
  kxGuiManager_pushEvent(manager, press);
  kxMouseEvent* release = kxMouseEvent_ctor(nullptr, true);
  kxMouseEvent_mouseEvent(release, nullptr, kxEventType_MouseRelease, 0, kxMouseButton_Left, 20, 20);
  kxGuiManager_pushEvent(manager, release);
  kxGuiManager_loop(manager);
  EXPECT_FALSE(kxWidget_isVisible(combo->listWidget));
  paint(root, 300, 200, "-closed");
  EXPECT_EQ(rgb(list.x + list.w / 2, list.y + list.h - 10), background);
  if (kxWidget* focus = kxWidget_getInputFocusedWidget()) kxWidget_releaseFocus(focus);
  kxOOP_release(manager);
  kxOOP_release(root);
}

TEST_F(EditorsPaint, TheRichTextEditorPaintsItsTextAndSelection) {
  auto* text = control<kxTextWidget>({0, 0, 240, 80});
  kxTextWidget_setTextType(text, 0);
  kxTextWidget_setText(text, kxString_newString("Summary\nInstall to /Applications"));
  kxTextCursor* cursor = kxTextWidget_getCursor(text);
  // The band covers "Summary" only: (1, 1) lies on it, and (200, 1), past that word on the same
  // line, shows the field.
  kxTextCursor_setSelectionStart(cursor, 0);
  kxTextCursor_setSelectionEnd(cursor, 7);
  paint(text, 240, 80, "-selection");
  EXPECT_EQ(rgb(1, 1), role(text, kxPaletteRole_Selection));
  EXPECT_EQ(rgb(200, 1), role(text, kxPaletteRole_FieldBackground));
  auto [firstInk, lastInk] = inkColumns(240, 80);
  EXPECT_EQ(firstInk, 0);
  kxOOP_release(text);
}

// How many elements of the document have been made from their characters' cells.
kxInt32 madeElements(kxTextDocument* doc) {
  // Counts the items whose element() is set; the test compares this before and after a paint to
  // show painting made none.
  kxInt32 made = 0;
  for (kxInt32 i = 0; i < kxTextDocument_count(doc); ++i) made += kxTextDocument_item(doc, i).element() != nullptr;
  return made;
}

TEST_F(EditorsPaint, ALongSelectionScrolledIntoTheMiddleShowsItsBandAndMakesNoElements) {
  auto* text = control<kxTextWidget>({0, 0, 240, 80});
  kxTextWidget_setTextType(text, 0);
  std::string lines;
  // 2000 lines, each "line N", selected from the first item to count - 1 and scrolled 20000 pixels
  // down, so the view's top lies inside the selection.
  for (int i = 0; i < 2000; ++i) lines += "line " + std::to_string(i) + "\n";
  kxTextWidget_setText(text, kxString_newString(lines.c_str()));
  kxTextDocument* doc = kxTextWidget_getDocument(text);
  kxTextCursor* cursor = kxTextWidget_getCursor(text);
  kxTextCursor_setSelectionStart(cursor, 0);
  kxTextCursor_setSelectionEnd(cursor, kxTextDocument_count(doc) - 1);
  kxBaseScrollable_scrollToY(text, 20000);
  kxInt32 before = madeElements(doc);
  paint(text, 240, 80, "-long-selection");
  int band = 0;
  // Counts the selection-coloured pixels on row 2 over the first 60 columns; more than 20 shows
  // the band is drawn there.
  for (int x = 0; x < 60; ++x) band += rgb(x, 2) == role(text, kxPaletteRole_Selection);
  EXPECT_GT(band, 20) << "the selection band at the top of the view";
  EXPECT_EQ(madeElements(doc), before);
  kxOOP_release(text);
}

}  // namespace
