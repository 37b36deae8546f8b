// The line editor driven through the GUI manager: keys edit, move and select as tables, the
// signals each change emits, the whole-text clipboard through the shortcuts, read-only editors
// and the commit on Return and focus loss.
#include <string>
#include <vector>

#include "kxClipBoardManager.h"
#include "kxGuiManager.h"
#include "kxGuiTestTree.h"
#include "kxKeyEvent.h"
#include "kxKeys.h"
#include "kxLineEdit.h"
#include "kxMouseEvent.h"
#include "kxString.h"
#include "kxGuiTestFonts.h"
#include "kxclipboard.h"

namespace {

std::vector<std::string> heardLineEdit;
void onChanged(kxObject*) { heardLineEdit.push_back("changed"); }
void onReturn(kxObject*) { heardLineEdit.push_back("return"); }
void onEnd(kxObject*) { heardLineEdit.push_back("end"); }

// A key: its code, its character, whether Shift is held around it.
struct Key {
  kxInt32 code;
  kxInt32 character = -1;
  bool shift = false;
};
Key ch(char c) { return {kxKey_Unknow, c}; }

class LineEdit : public kxGuiTest {
 protected:
  static void SetUpTestSuite() {
    kxGuiTest::SetUpTestSuite();
    kxclipboardClassInit();
    kxclipboardMain();
    kxTestFonts_load();
  }
  void SetUp() override {
    heardLineEdit.clear();
    manager = kxGuiManager_ctor(nullptr, true);
    receiver = kxObject_ctor(nullptr, true);
    root = make(nullptr, {0, 0, 300, 100});
    edit = make<kxLineEdit>(root, {10, 10, 200, 24});
    other = make<kxLineEdit>(root, {10, 50, 200, 24});
    kxGuiManager_setMainWidget(manager, root);
    kxSigSlot_connect(edit, "textChanged", receiver, "onChanged", &onChanged);
    kxSigSlot_connect(edit, "returnPressed", receiver, "onReturn", &onReturn);
    kxSigSlot_connect(edit, "endEdit", receiver, "onEnd", &onEnd);
    kxWidget_requestFocus(edit);
  }
  void TearDown() override {
    if (kxWidget* focus = kxWidget_getInputFocusedWidget()) kxWidget_releaseFocus(focus);
    kxOOP_release(manager);
    kxOOP_release(root);
    kxOOP_release(receiver);
    kxGuiTest::TearDown();
  }
  // The editor holding text with the cursor and the selection given, nothing heard yet.
  void start(const char* text, int cursor, int selStart = 0, int selEnd = 0) {
    kxLineEdit_setText(edit, kxString_newString(text));
    kxLineEdit_setCursorPos(edit, cursor);
    edit->selectionStart = selStart;
    edit->selectionEnd = selEnd;
    heardLineEdit.clear();
  }
  void push(kxInt32 type, kxInt32 code, kxInt32 character = -1) {
    kxKeyEvent* e = kxKeyEvent_ctor(nullptr, true);
    kxKeyEvent_keyEvent(e, type, 0, code, character);
    kxGuiManager_pushEvent(manager, e);
  }
  // Presses and releases each key, Shift held down around it when the key asks for it.
  void press(std::initializer_list<Key> keys) {
    for (const Key& k : keys) {
      if (k.shift) push(kxEventType_KeyPress, kxKey_Left_Shift);
      push(kxEventType_KeyPress, k.code, k.character);
      push(kxEventType_KeyRelease, k.code, k.character);
      if (k.shift) push(kxEventType_KeyRelease, kxKey_Left_Shift);
    }
    kxGuiManager_loop(manager);
  }
  // Holds Control while the character is typed: the shortcut "Ctrl+<c>".
  void control(char c) {
    for (auto [type, code, character] : {std::tuple{kxEventType_KeyPress, kxKey_Left_Control, -1},
                                         std::tuple{kxEventType_KeyPress, kxKey_Unknow, int(c)},
                                         std::tuple{kxEventType_KeyRelease, kxKey_Unknow, int(c)},
                                         std::tuple{kxEventType_KeyRelease, kxKey_Left_Control, -1}}) {
      kxKeyEvent* e = kxKeyEvent_ctor(nullptr, true);
      kxKeyEvent_keyEvent(e, type, kxKeyModifier_Ctrl, code, character);
      kxGuiManager_pushEvent(manager, e);
    }
    kxGuiManager_loop(manager);
  }
  std::string text() { return kxString_get(kxLineEdit_getText(edit)); }
  // A mouse event at window (x, y), with the frame that routes it.
  void mouseAt(kxInt32 type, int x, int y) {
    kxMouseEvent* e = kxMouseEvent_ctor(nullptr, true);
    kxMouseEvent_mouseEvent(e, nullptr, type, 0, kxMouseButton_Left, x, y);
    kxGuiManager_pushEvent(manager, e);
    kxGuiManager_loop(manager);
  }

  kxGuiManager* manager = nullptr;
  kxObject* receiver = nullptr;
  kxWidget* root = nullptr;
  kxLineEdit* edit = nullptr;
  kxLineEdit* other = nullptr;
};

struct EditCase {
  const char* name;
  const char* text;
  int cursor, selStart, selEnd;
  bool readOnly;
  std::vector<Key> keys;
  const char* result;
  int resultCursor;
  int resultSelStart, resultSelEnd;
  std::vector<std::string> signals;
};

TEST_F(LineEdit, KeysEditMoveAndSelectAsADesktopFieldDoes) {
  const std::vector<std::string> none, once{"changed"}, twice{"changed", "changed"};
  const EditCase cases[] = {
      {"typing", "", 0, 0, 0, false, {ch('a'), {kxKey_Space, ' '}, ch('b')}, "a b", 3, 0, 0, {"changed", "changed", "changed"}},
      {"typing in the middle", "ac", 1, 0, 0, false, {ch('b')}, "abc", 2, 0, 0, once},
      {"backspace", "abc", 2, 0, 0, false, {{kxKey_Backspace}}, "ac", 1, 0, 0, once},
      {"backspace at 0", "abc", 0, 0, 0, false, {{kxKey_Backspace}}, "abc", 0, 0, 0, none},
      {"delete", "abc", 1, 0, 0, false, {{kxKey_Delete}}, "ac", 1, 0, 0, once},
      {"delete at the end", "abc", 3, 0, 0, false, {{kxKey_Delete}}, "abc", 3, 0, 0, none},
      {"left at 0, right at the end", "ab", 0, 0, 0, false, {{kxKey_Left}, {kxKey_Right}, {kxKey_Right}, {kxKey_Right}}, "ab", 2, 0, 0, none},
      {"typing over a selection", "abcd", 3, 1, 3, false, {ch('x')}, "axd", 2, 0, 0, once},
      {"backspace deletes the selection", "abcd", 3, 1, 3, false, {{kxKey_Backspace}}, "ad", 1, 0, 0, once},
      {"delete with a selection", "abcd", 3, 0, 2, false, {{kxKey_Delete}}, "cd", 0, 0, 0, once},
      {"a reversed range removes nothing", "abcd", 3, 3, 1, false, {{kxKey_Delete}}, "abcd", 3, 0, 0, once},
      {"shift keeps the selection", "abcd", 3, 1, 3, false, {{kxKey_Left, -1, true}}, "abcd", 2, 1, 3, none},
      {"home clears the selection", "abcd", 3, 1, 3, false, {{kxKey_Home}}, "abcd", 3, 0, 0, none},
      {"read-only refuses edits", "abc", 1, 0, 2, true, {ch('x'), {kxKey_Backspace}}, "abc", 1, 0, 0, none},
      {"read-only moves", "abc", 1, 0, 0, true, {{kxKey_Right}}, "abc", 2, 0, 0, none},
      {"return selects all", "abc", 1, 0, 0, false, {{kxKey_Return}}, "abc", 3, 0, 3, {"return"}},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    kxLineEdit_setReadOnly(edit, c.readOnly);
    start(c.text, c.cursor, c.selStart, c.selEnd);
    for (const Key& k : c.keys) press({k});
    EXPECT_EQ(text(), c.result);
    EXPECT_EQ(kxLineEdit_getCursorPos(edit), c.resultCursor);
    EXPECT_EQ(edit->selectionStart, c.resultSelStart);
    EXPECT_EQ(edit->selectionEnd, c.resultSelEnd);
    EXPECT_EQ(heardLineEdit, c.signals);
  }
}

TEST_F(LineEdit, ReturnAndFocusLossCommitAChangedTextOnce) {
  start("abc", 3);
  press({{kxKey_Return}});
  EXPECT_EQ(heardLineEdit, std::vector<std::string>{"return"});
  press({{kxKey_End}, ch('d'), {kxKey_Return}, {kxKey_Return}});
  EXPECT_EQ(heardLineEdit, (std::vector<std::string>{"return", "changed", "return", "end", "return"}));
  heardLineEdit.clear();
  kxWidget_requestFocus(other);  // no change since the commit: nothing
  kxWidget_requestFocus(edit);
  press({{kxKey_End}, ch('e')});
  kxWidget_requestFocus(other);
  kxWidget_requestFocus(edit);
  kxWidget_requestFocus(other);  // committed already: heard once only
  EXPECT_EQ(heardLineEdit, (std::vector<std::string>{"changed", "end"}));
  EXPECT_EQ(text(), "abcde");
}

TEST_F(LineEdit, FocusInSelectsAllWithTheCursorAtTheEnd) {
  kxLineEdit_setText(edit, kxString_newString("hello"));
  kxWidget_requestFocus(other);
  kxWidget_requestFocus(edit);
  EXPECT_EQ(edit->selectionStart, 0);
  EXPECT_EQ(edit->selectionEnd, 5);
  EXPECT_EQ(kxLineEdit_getCursorPos(edit), 5);
  kxWidget_requestFocus(other);
  EXPECT_EQ(edit->selectionEnd, 0);
}

TEST_F(LineEdit, TheClipboardTakesAndGivesTheWholeText) {
  start("whole text", 2, 0, 5);
  control('c');
  EXPECT_EQ(text(), "whole text");
  kxString* clip = kxString_ctor(nullptr, true);
  ASSERT_TRUE(kxClipBoardManager_paste(clip, "kxString"));
  EXPECT_STREQ(kxString_get(clip), "whole text");
  start("abc", 1, 1, 2);
  control('v');  // replaces everything, cursor at the end
  EXPECT_EQ(text(), "whole text");
  EXPECT_EQ(kxLineEdit_getCursorPos(edit), 10);
  EXPECT_EQ(heardLineEdit, std::vector<std::string>{"changed"});
  start("abcdef", 1, 1, 3);
  control('x');  // the whole text goes to the clipboard, the selection out of the field
  EXPECT_EQ(text(), "adef");
  EXPECT_TRUE(heardLineEdit.empty());
  kxClipBoardManager_paste(clip, "kxString");
  EXPECT_STREQ(kxString_get(clip), "abcdef");
  control('a');
  EXPECT_EQ(edit->selectionEnd, 4);

  kxLineEdit_setReadOnly(edit, true);  // cut copies, paste refuses, the text stays
  start("locked", 0, 0, 3);
  control('x');
  control('v');
  EXPECT_EQ(text(), "locked");
  kxClipBoardManager_paste(clip, "kxString");
  EXPECT_STREQ(kxString_get(clip), "locked");
  EXPECT_TRUE(heardLineEdit.empty());
  kxOOP_release(clip);
}

// The editor at (10, 10); characters of "abcdef" in DejaVu Sans 14, measured.
TEST_F(LineEdit, TheFirstClickSelectsAllThenClicksPlaceTheCursorAndDragsSelect) {
  kxFont* font = kxTestFonts_sans14();
  kxWidget_setFont(root, font);
  kxLineEdit_setText(edit, kxString_newString("abcdef"));
  kxWidget_requestFocus(other);
  auto xOf = [&](int i) {  // the middle of character i, in window coordinates
    kxString* before = kxString_newString("abcdef");
    kxString_resize(before, i, ' ');
    return 10 + kxFont_calcTextWidth(font, before) + kxFont_getGlyphWidth(font, 'a' + i) / 2;
  };
  mouseAt(kxEventType_MousePress, xOf(2), 20);  // takes the focus: all selected, cursor at the end
  mouseAt(kxEventType_MouseMove, xOf(4), 20);   // the first press does not drag
  mouseAt(kxEventType_MouseRelease, xOf(4), 20);
  EXPECT_EQ(kxWidget_getInputFocusedWidget(), edit);
  EXPECT_EQ(edit->selectionStart, 0);
  EXPECT_EQ(edit->selectionEnd, 6);
  EXPECT_EQ(kxLineEdit_getCursorPos(edit), 6);
  mouseAt(kxEventType_MousePress, xOf(4), 20);  // collapses at the character
  EXPECT_EQ(kxLineEdit_getCursorPos(edit), 4);
  mouseAt(kxEventType_MouseMove, xOf(1), 20);   // a drag to the left reverses the bounds
  EXPECT_EQ(edit->selectionEnd, 1);
  mouseAt(kxEventType_MouseRelease, xOf(1), 20);  // ordered on release
  EXPECT_EQ(edit->selectionStart, 1);
  EXPECT_EQ(edit->selectionEnd, 4);
  mouseAt(kxEventType_MousePress, 205, 20);  // right of the text: its end
  EXPECT_EQ(kxLineEdit_getCursorPos(edit), 6);
  mouseAt(kxEventType_MouseRelease, 205, 20);
  mouseAt(kxEventType_MouseDoublePress, xOf(2), 20);  // selects all
  EXPECT_EQ(edit->selectionEnd, 6);
  kxWidget_setFont(root, nullptr);
  mouseAt(kxEventType_MouseMove, -5, -5);
}

TEST_F(LineEdit, PositionsPastANewShorterTextAreClampedAndNullTextIsIgnored) {
  start("abcdef", 6, 2, 6);
  kxLineEdit_setText(edit, kxString_newString("ab"));
  kxLineEdit_setText(edit, nullptr);
  EXPECT_EQ(text(), "ab");
  kxLineEdit_cutSelection(edit);  // from 2 to 6, clamped to nothing
  EXPECT_EQ(text(), "ab");
  press({ch('c')});  // inserts at the clamped cursor
  EXPECT_EQ(text(), "abc");
  kxLineEdit_setCursorPos(edit, -4);
  EXPECT_EQ(kxLineEdit_getCursorPos(edit), 0);
  kxLineEdit_setCursorPos(edit, 99);
  EXPECT_EQ(kxLineEdit_getCursorPos(edit), 3);
  EXPECT_EQ(kxWidget_getPreferredSize(edit), (kxSize{0, 0}));  // no font in this test
}

}  // namespace
