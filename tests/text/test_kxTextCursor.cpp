// The cursor: move codes, inserts and deletes at the start, middle and end, and selections.
#include "kxSigSlot.h"
#include "kxTestText.h"
#include "kxTextCursor.h"

namespace {

// Each test starts from the plain text "abcdef\nab\nabcd", whose end element sits at 14, with the
// cursor bound to the document.
class Cursor : public kxTextTest {
 protected:
  void SetUp() override {
    kxTextTest::SetUp();
    cursor = kxTextCursor_ctor(nullptr, true);
    setText("abcdef\nab\nabcd", 0);
    kxTextCursor_setDocument(cursor, doc);
  }
  void TearDown() override {
    kxOOP_release(cursor);
    kxTextTest::TearDown();
  }
  void insert(const char* text) {
    kxString* s = kxString_newString(text);
    // All style arguments are null; the empty-document test shows that the inserted characters
    // then take the document's font.
    kxTextCursor_insertText(cursor, s, nullptr, nullptr, nullptr);
  }
  kxTextCursor* cursor = nullptr;
};

// Global counter for the slot below; each test that reads it zeroes it after connecting.
int moves = 0;
void onMoved(kxObject*, kxTextCursor*) { ++moves; }

TEST_F(Cursor, MoveCodes) {
  // Rows: "abcdef\n" 0..6, "ab\n" 7..9, "abcd" 10..13, end element 14.
  struct Case {
    kxInt32 from, code, to;
  };
  // Vertical moves keep the column where the target row has it, otherwise they fall to that row's
  // last element: 5 down lands on the line break at 9, and 12 down on the end element 14. Code 8
  // names no move and leaves 3 where it was.
  for (const Case& c : {Case{0, kxTextCursorMove_Left, 0}, Case{3, kxTextCursorMove_Left, 2}, Case{3, kxTextCursorMove_Right, 4},
                        Case{14, kxTextCursorMove_Right, 14}, Case{5, kxTextCursorMove_Down, 9}, Case{8, kxTextCursorMove_Up, 1},
                        Case{2, kxTextCursorMove_Up, 2}, Case{12, kxTextCursorMove_Down, 14}, Case{12, kxTextCursorMove_Up, 9},
                        Case{8, kxTextCursorMove_DocStart, 0}, Case{8, kxTextCursorMove_DocEnd, 14},
                        Case{9, kxTextCursorMove_RowStart, 7}, Case{8, kxTextCursorMove_RowEnd, 9},
                        Case{11, kxTextCursorMove_RowEnd, 14}, Case{6, kxTextCursorMove_RowEnd, 6}, Case{3, 8, 3}}) {
    SCOPED_TRACE(testing::Message() << c.from << " code " << c.code);
    cursor->position = c.from;
    kxTextCursor_move(cursor, c.code);
    EXPECT_EQ(kxTextCursor_getPosition(cursor), c.to);
  }
  cursor->position = 8;
  // Element 8 is the 'b' of "ab", which is column 1 of row 1, both counted from zero.
  EXPECT_EQ(kxTextCursor_getRowPos(cursor), 1);
  EXPECT_EQ(kxTextCursor_getColPos(cursor), 1);
}

TEST_F(Cursor, MovesEmitOnTheDocument) {
  kxObject* receiver = kxObject_ctor(nullptr, true);
  ASSERT_TRUE(kxSigSlot_connect(doc, "sigCursorMoved", receiver, "onMoved", &onMoved));
  moves = 0;
  kxTextCursor_move(cursor, kxTextCursorMove_Left);
  EXPECT_EQ(moves, 0) << "left at the start";
  kxTextCursor_move(cursor, kxTextCursorMove_Up);
  EXPECT_EQ(moves, 1) << "up on the first row stays and still tells";
  kxTextCursor_moveTo(cursor, 0);
  // Moving to where the cursor already is, or past the last element, emits nothing.
  kxTextCursor_moveTo(cursor, 99);
  EXPECT_EQ(moves, 1);
  kxTextCursor_moveTo(cursor, 4);
  EXPECT_EQ(moves, 2);
  kxOOP_release(receiver);
}

TEST_F(Cursor, InsertAndDeleteAtStartMiddleAndEnd) {
  for (kxInt32 at : {0, 7, 14}) {
    SCOPED_TRACE(at);
    setText("abcdef\nab\nabcd", 0);
    kxTextCursor_setDocument(cursor, doc);
    cursor->position = at;
    insert("XY");
    EXPECT_EQ(kxTextCursor_getPosition(cursor), at + 2);
    EXPECT_EQ(shown().substr(static_cast<size_t>(at), 2), "XY");
    kxTextCursor_deletePreviousChar(cursor);
    kxTextCursor_deletePreviousChar(cursor);
    EXPECT_EQ(shown(), "abcdef\nab\nabcd");
    // Forward delete removes the character under the cursor, except at 14, where the cursor sits
    // on the end element and the count stays 15.
    kxTextCursor_deleteNextChar(cursor);
    EXPECT_EQ(kxTextDocument_count(doc), at == 14 ? 15 : 14) << "the end element is never removed";
  }
  // The last pass left the full text with the cursor at its end; a backspace at position 0 removes
  // nothing.
  kxTextCursor_move(cursor, kxTextCursorMove_DocStart);
  kxTextCursor_deletePreviousChar(cursor);
  EXPECT_EQ(kxTextDocument_count(doc), 15);
}

TEST_F(Cursor, InsertIntoAnEmptyDocumentMakesTheEndElement) {
  setText("", 0);
  kxTextCursor_setDocument(cursor, doc);
  insert("hi");
  // Two characters plus the end element that the insert adds.
  EXPECT_EQ(kxTextDocument_count(doc), 3);
  EXPECT_TRUE(kxTextCursor_isAtEnd(cursor));
  EXPECT_EQ(at(0)->font, kxTestFont());
}

TEST_F(Cursor, SelectionsAreClampedCountedAndDeletedFromTheSameBounds) {
  struct Case {
    kxInt32 start, end, count;
    const char* left;
  };
  // An end before the start uses the same bounds: 3 to -1 removes the same "bc" as 1 to 3. An end
  // of 99 stops at the end element, so 10 to 99 removes "abcd".
  for (const Case& c : {Case{1, 3, 2, "adef\nab\nabcd"}, Case{3, -1, 2, "adef\nab\nabcd"}, Case{10, 99, 4, "abcdef\nab\n"},
                        Case{4, 4, 0, "abcdef\nab\nabcd"}}) {
    SCOPED_TRACE(testing::Message() << c.start << ".." << c.end);
    setText("abcdef\nab\nabcd", 0);
    kxTextCursor_setDocument(cursor, doc);
    kxTextCursor_setSelectionStart(cursor, c.start);
    kxTextCursor_setSelectionEnd(cursor, c.end);
    EXPECT_EQ(kxTextCursor_getSelectionCount(cursor), c.count);
    // With a selection, a forward delete removes the selected elements instead of one character;
    // with an empty selection the text is not checked.
    kxTextCursor_deleteNextChar(cursor);
    if (c.count) {
      EXPECT_EQ(shown(), c.left);
    }
    EXPECT_EQ(at(kxTextDocument_count(doc) - 1)->code, 0);
  }
}

TEST_F(Cursor, WithoutADocumentNothingHappens) {
  kxTextCursor* lone = kxTextCursor_ctor(nullptr, true);
  kxTextCursor_move(lone, kxTextCursorMove_DocEnd);
  kxTextCursor_deleteNextChar(lone);
  kxTextCursor_insertText(lone, nullptr, nullptr, nullptr, nullptr);
  EXPECT_FALSE(kxTextCursor_isAtEnd(lone));
  EXPECT_EQ(kxTextCursor_getSelectionCount(lone), 0);
  kxOOP_release(lone);
}

}  // namespace
