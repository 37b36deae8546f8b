// The rich-text editor driven through the GUI manager: the caret moved and the selection made
// with keys and the mouse, typing, line breaks, tabs and deletions, read-only widgets, and
// scrolling the caret into view; the caret and the bars fitted after every key to what the whole
// text laid out anew gives. Texts are measured in DejaVu Sans 14.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "kxCaret.h"
#include "kxCharElement.h"
#include "kxGuiDefaults.h"
#include "kxKeys.h"
#include "kxScrollBar.h"
#include "kxString.h"
#include "kxTextCursor.h"
#include "kxTextDocument.h"
#include "kxTextWidget.h"
#include "kxGuiTestFonts.h"
#include "kxWindowTest.h"

namespace {

// `character` is -1 for keys that type nothing; `modifiers` is read only for Ctrl.
struct TextWidgetKey {
  kxInt32 code;
  kxInt32 character = -1;
  kxUInt32 modifiers = 0;
};
// A typed character is sent with the code kxKey_Unknow and the character itself.
TextWidgetKey textChar(char c) { return {kxKey_Unknow, c}; }

class TextWidget : public kxWindowTest {
 protected:
  // Fonts are loaded once for the suite. The default font is set in each SetUp and reset in
  // TearDown.
  static void SetUpTestSuite() {
    kxWindowTest::SetUpTestSuite();
    kxTestFonts_load();
  }
  void SetUp() override {
    kxWindowTest::SetUp();
    kxGuiDefaults_setFont(kxTestFonts_sans14());
    // The widget is 300 by 100 and holds "hello world", 11 characters. Focus goes to the viewport,
    // so key events reach the editor.
    text = make<kxTextWidget>(root, {10, 10, 300, 100});
    kxTextWidget_setTextType(text, 0);  // plain text: line breaks are rows
    kxTextWidget_setText(text, kxString_newString("hello world"));
    kxWidget_requestFocus(text->viewPort);
  }
  void TearDown() override {
    kxGuiDefaults_setFont(nullptr);  // the other defaults stay the application's
    kxWindowTest::TearDown();
  }
  // Each key is queued as a press followed by a release. All the keys are handled in the single
  // frame that follows.
  void press(std::initializer_list<TextWidgetKey> keys) {
    for (const TextWidgetKey& k : keys) {
      bool ctrl = k.modifiers & kxKeyModifier_Ctrl;  // the manager knows held keys by their presses
      if (ctrl) pushKey(kxEventType_KeyPress, kxKey_Left_Control);
      for (kxInt32 type : {kxEventType_KeyPress, kxEventType_KeyRelease}) {
        kxKeyEvent* e = kxKeyEvent_ctor(nullptr, true);
        kxKeyEvent_keyEvent(e, type, 0, k.code, k.character);
        kxGuiManager_pushEvent(manager, e);
      }
      if (ctrl) pushKey(kxEventType_KeyRelease, kxKey_Left_Control);
    }
    frame();
  }
  // A single press or release of a modifier takes effect at once, so its held state carries over
  // into the following `press` calls.
  void hold(kxInt32 type, kxInt32 code) {
    pushKey(type, code);
    frame();
  }
  // The document's characters as they stand after editing.
  std::string shown() {
    std::string out;
    kxTextDocument* doc = kxTextWidget_getDocument(text);
    for (kxInt32 i = 0; i < kxTextDocument_count(doc); ++i) {
      // kxOOP_cast gives null for an element that is not a character, and such an element is
      // skipped.
      auto* c = kxOOP_cast<kxCharElement>(kxTextDocument_elementAt(doc, i));
      if (c && c->code != 0) out += char(c->code);  // the end element holds 0
    }
    return out;
  }
  kxInt32 position() { return kxTextCursor_getPosition(kxTextWidget_getCursor(text)); }
  kxInt32 selected() { return kxTextCursor_getSelectionCount(kxTextWidget_getCursor(text)); }

  kxTextWidget* text = nullptr;
};

TEST_F(TextWidget, SetTextPutsTheCursorAtTheStartWithoutASelection) {
  // End goes to 11, after the last character of "hello world".
  press({{kxKey_End}});
  EXPECT_EQ(position(), 11);
  kxTextWidget_setText(text, kxString_newString("again"));
  EXPECT_EQ(position(), 0);
  EXPECT_EQ(selected(), 0);
  EXPECT_EQ(shown(), "again");
  kxTextWidget_setText(text, nullptr);
  EXPECT_EQ(shown(), "");
}

struct MoveCase {
  const char* name;
  std::vector<TextWidgetKey> keys;
  int position;
};

TEST_F(TextWidget, ArrowsHomeAndEndMoveTheCursorByRowAndDocument) {
  // "first\nsecond": the first row's end is 5, the second row starts at 5 + 1 = 6, and the
  // document's end is 6 + 6 = 12.
  kxTextWidget_setText(text, kxString_newString("first\nsecond"));
  const MoveCase cases[] = {
      {"right twice", {{kxKey_Right}, {kxKey_Right}}, 2},
      {"end of the row", {{kxKey_End}}, 5},
      {"down", {{kxKey_Down}}, 6},
      {"home of the row", {{kxKey_Down}, {kxKey_Right}, {kxKey_Home}}, 6},
      {"document end with Ctrl", {{kxKey_End, -1, kxKeyModifier_Ctrl}}, 12},
      {"document start with Ctrl", {{kxKey_End, -1, kxKeyModifier_Ctrl}, {kxKey_Home, -1, kxKeyModifier_Ctrl}}, 0},
      {"left at the start", {{kxKey_Left}}, 0},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from position 0.
    kxTextCursor_moveTo(kxTextWidget_getCursor(text), 0);
    for (const TextWidgetKey& k : c.keys) press({k});
    EXPECT_EQ(position(), c.position);
  }
}

// With the left Shift key held, three Rights select 3. After Shift is released, a plain Right
// drops the selection.
TEST_F(TextWidget, TheLeftShiftKeySelectsFromWhereItWentDown) {
  hold(kxEventType_KeyPress, kxKey_Left_Shift);
  press({{kxKey_Right}, {kxKey_Right}, {kxKey_Right}});
  EXPECT_EQ(selected(), 3);
  hold(kxEventType_KeyRelease, kxKey_Left_Shift);
  press({{kxKey_Right}});
  EXPECT_EQ(selected(), 0);
  hold(kxEventType_KeyPress, kxKey_Right_Shift);  // the right Shift key does not select
  press({{kxKey_Right}});
  hold(kxEventType_KeyRelease, kxKey_Right_Shift);
  EXPECT_EQ(selected(), 0);
}

struct TextWidgetEditCase {
  const char* name;
  bool readOnly;
  std::vector<TextWidgetKey> keys;
  const char* result;
};

TEST_F(TextWidget, TypingBreaksTabsAndDeletionsEditUnlessReadOnly) {
  // "backspace and delete" starts at 1: Backspace removes 'h', then Delete removes 'e'. In
  // read-only mode no key edits, but End still moves the cursor.
  const TextWidgetEditCase cases[] = {
      {"type at the start", false, {textChar('>'), {kxKey_Space, ' '}}, "> hello world"},
      {"line break and tab", false, {{kxKey_End}, {kxKey_Return}, {kxKey_Tab}, textChar('x')}, "hello world\n\tx"},
      {"backspace and delete", false, {{kxKey_Right}, {kxKey_Backspace}, {kxKey_Delete}}, "llo world"},
      {"read-only", true, {textChar('x'), {kxKey_Return}, {kxKey_Tab}, {kxKey_Delete}, {kxKey_End}, {kxKey_Backspace}}, "hello world"},
  };
  for (const TextWidgetEditCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Read-only is set before the text, and it stays on after the last case for the checks below.
    kxTextWidget_setReadOnly(text, c.readOnly);
    kxTextWidget_setText(text, kxString_newString("hello world"));
    for (const TextWidgetKey& k : c.keys) press({k});
    EXPECT_EQ(shown(), c.result);
  }
  EXPECT_EQ(position(), 11);  // the read-only widget still moved to the end
  EXPECT_EQ(kxWidget_getInputFocusedWidget(), text->viewPort);  // Tab was consumed
}

TEST_F(TextWidget, BackspaceWithASelectionDeletesItAndTypingKeepsIt) {
  // Shift with two Rights selects "he". 'X' goes in at position 2 while the selection of two
  // stays; Backspace then deletes "he".
  hold(kxEventType_KeyPress, kxKey_Left_Shift);
  press({{kxKey_Right}, {kxKey_Right}});
  hold(kxEventType_KeyRelease, kxKey_Left_Shift);
  press({textChar('X')});  // inserted at the cursor, the selection stays
  EXPECT_EQ(shown(), "heXllo world");
  EXPECT_EQ(selected(), 2);
  press({{kxKey_Backspace}});
  EXPECT_EQ(shown(), "Xllo world");
}

TEST_F(TextWidget, APressPlacesTheCursorAndADragSelects) {
  kxPoint at = kxWidget_getAbsolutePos(text);
  // A press one pixel in, on the first row, puts the cursor at 0. Dragging past the row's end
  // selects all 11 characters.
  pushMouse(kxEventType_MousePress, at.x + 1, at.y + 5);
  frame();
  EXPECT_EQ(position(), 0);
  pushMouse(kxEventType_MouseMove, at.x + 200, at.y + 5);  // past the row's end: its last element
  frame();
  pushMouse(kxEventType_MouseRelease, at.x + 200, at.y + 5);
  frame();
  EXPECT_EQ(selected(), 11);
  // This press clears the selection.
  pushMouse(kxEventType_MousePress, at.x + 5, at.y + 90);  // below the last row: nothing moves
  frame();
  pushMouse(kxEventType_MouseRelease, at.x + 5, at.y + 90);
  frame();
  EXPECT_EQ(selected(), 0);
}

// Twenty rows do not fit in 100 pixels, so the vertical bar appears. Eight Downs must scroll until
// the caret's row ends within the viewport's height. Ctrl+Home scrolls back to the top.
TEST_F(TextWidget, ACaretBelowTheViewScrollsItsRowIntoView) {
  std::string lines;
  for (int i = 0; i < 20; ++i) lines += "line " + std::to_string(i) + "\n";
  kxTextWidget_setText(text, kxString_newString(lines.c_str()));
  EXPECT_TRUE(kxWidget_isVisible(text->vBar));
  for (int i = 0; i < 8; ++i) press({{kxKey_Down}});
  EXPECT_GT(text->scrollY, 0);
  kxRect caretRow{0, 0, 0, 0};
  kxTextDocument_getCharacterRect(kxTextWidget_getDocument(text), position(), &caretRow);
  EXPECT_LE(caretRow.y + caretRow.h - text->scrollY, kxWidget_getHeight(text->viewPort));
  press({{kxKey_Home, -1, kxKeyModifier_Ctrl}});
  EXPECT_EQ(text->scrollY, 0);
  kxWidget_releaseFocus(kxWidget_getInputFocusedWidget());
}

// The characters of the widget's document, read without making its elements.
std::string charactersOf(kxTextDocument* doc) {
  std::string out;
  for (kxInt32 i = 0; i + 1 < kxTextDocument_count(doc); ++i) {
    kxTextItem item = kxTextDocument_item(doc, i);
    auto* c = kxOOP_cast<kxCharElement>(item.element());
    out += static_cast<char>(c ? c->code : item.cellCode());
  }
  return out;
}

// Four numbers per element, the end element included, so that one comparison covers the whole
// layout.
std::vector<kxInt32> rectanglesOf(kxTextDocument* doc) {
  std::vector<kxInt32> out;
  for (kxInt32 i = 0; i < kxTextDocument_count(doc); ++i) {
    kxRect r{0, 0, 0, 0};
    kxTextDocument_getCharacterRect(doc, i, &r);
    out.insert(out.end(), {r.x, r.y, r.w, r.h});
  }
  return out;
}

// After each key of a random run, in both wrap modes: the document's elements lie where a fresh
// document given the widget's text at the viewport's width puts them, the bars describe that
// document's content, and the caret stands at its rectangle of the cursor, in view.
TEST_F(TextWidget, EveryKeyFitsTheCaretAndTheBarsToTheWholeTextsLayout) {
  // The random keys mix typing, line breaks, tabs, deletions and moves, including Ctrl+End.
  const TextWidgetKey keys[] = {textChar('a'), textChar('w'), {kxKey_Space, ' '}, {kxKey_Return}, {kxKey_Tab},
                                {kxKey_Backspace}, {kxKey_Delete}, {kxKey_Left}, {kxKey_Right}, {kxKey_Up},
                                {kxKey_Down}, {kxKey_Home}, {kxKey_End}, {kxKey_End, -1, kxKeyModifier_Ctrl}};
  for (kxInt32 mode : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "wrap mode " << mode);
    std::string lines;
    for (int i = 0; i < 12; ++i) lines += "row " + std::to_string(i) + " of words to wrap at the border\n";
    kxTextWidget_setWrapMode(text, mode);
    kxTextWidget_setText(text, kxString_newString(lines.c_str()));
    // The seed is fixed per mode, so each run of 150 keys can be reproduced.
    std::mt19937 random(static_cast<unsigned>(17 + mode));
    for (int k = 0; k < 150; ++k) {
      const TextWidgetKey& key = keys[random() % std::size(keys)];
      // About one key in ten is preceded by a Shift selection spanning rows. That selection is
      // then deleted by a deleting key, or left or dropped by the others.
      if (random() % 10 == 0) {  // a selection over rows, then deleted
        hold(kxEventType_KeyPress, kxKey_Left_Shift);
        press({{kxKey_Down}, {kxKey_Down}, {kxKey_Right}});
        hold(kxEventType_KeyRelease, kxKey_Left_Shift);
      }
      press({key});
      SCOPED_TRACE(testing::Message() << "key " << k << " (" << key.code << ")");
      kxTextDocument* doc = kxTextWidget_getDocument(text);
      kxSize view = kxWidget_getSize(text->viewPort);
      // The reference document gets the same font, wrap mode, viewport size and plain-text type,
      // and it is given the text laid out anew in one go.
      kxTextDocument* whole = kxTextDocument_ctor(nullptr, true);
      kxTextDocument_setFont(whole, kxTextDocument_getFont(doc));
      kxTextDocument_setWrapMode(whole, mode);
      kxTextDocument_setViewportSize(whole, view);
      kxTextDocument_setTextType(whole, 0);
      kxTextDocument_setText(whole, kxString_newString(charactersOf(doc).c_str()));
      // ASSERT stops at the first layout mismatch, so the later checks never compare against a
      // layout that has already diverged.
      ASSERT_EQ(rectanglesOf(doc), rectanglesOf(whole));
      kxSize content = kxTextDocument_getContentSize(whole);
      // The page step equals the content size, and the maximum is the overflow, clamped at 0. For
      // example, content 300 high in a 100-high view gives a maximum of 200, and content 80 high
      // gives 0.
      EXPECT_EQ(kxBaseSlider_getPageStep(text->vBar), content.h);
      EXPECT_EQ(kxBaseSlider_getMaximum(text->vBar), std::max(0, content.h - view.h));
      EXPECT_EQ(kxBaseSlider_getPageStep(text->hBar), content.w);
      EXPECT_EQ(kxBaseSlider_getMaximum(text->hBar), std::max(0, content.w - view.w));
      kxRect r{0, 0, 0, 0};
      ASSERT_TRUE(kxTextDocument_getCharacterRect(whole, position(), &r));
      kxTextCursor* cursor = kxTextWidget_getCursor(text);
      // At the document's end or a row's end, the caret stands at the right edge of the rectangle;
      // elsewhere it stands at the left edge.
      bool atEdge = kxTextCursor_isAtEnd(cursor) || kxTextCursor_isAtRowEnd(cursor);
      kxPoint caret = kxCaret_getPos(text->caret);
      EXPECT_EQ(caret.x, r.x + (atEdge ? r.w : 0));
      EXPECT_EQ(caret.y, r.y);
      EXPECT_EQ(kxCaret_getSize(text->caret), r.h);
      // The caret's whole height, and its x, must lie inside the view after scrolling.
      EXPECT_GE(caret.y - text->scrollY, 0);
      EXPECT_LE(caret.y + r.h - text->scrollY, view.h);
      EXPECT_GE(caret.x - text->scrollX, 0);
      EXPECT_LE(caret.x - text->scrollX, view.w);
      kxOOP_release(whole);
    }
  }
  kxWidget_releaseFocus(kxWidget_getInputFocusedWidget());
}

}  // namespace
