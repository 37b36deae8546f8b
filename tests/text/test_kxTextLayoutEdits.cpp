// Edits lay out only the lines they touch, and a viewport width going back and forth lays out
// nothing again: after every edit and every width change, the edited document answers exactly as
// a fresh document holding the same characters in the same styles, laid out whole. Seeded random
// edits of every kind, then a table of edits that once went wrong.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "kxCharElement.h"
#include "kxSigSlot.h"
#include "kxTestText.h"
#include "kxTextCursor.h"
#include "kxTextParagraph.h"
#include "kxTextSnippet.h"

namespace {

// Everything a layout answers: every element's rectangle, the content size, rows and columns,
// and for every row of elements the elements found left of it, in its middle and right of it.
std::vector<kxInt32> answersOfLayout(kxTextDocument* doc) {
  std::vector<kxInt32> out;
  std::vector<kxInt32> rowTops;
  for (kxInt32 i = 0; i < kxTextDocument_count(doc); ++i) {
    kxRect r;
    kxTextDocument_getCharacterRect(doc, i, &r);
    out.insert(out.end(), {r.x, r.y, r.w, r.h});
    rowTops.push_back(r.y);
  }
  kxSize content = kxTextDocument_getContentSize(doc);
  out.insert(out.end(), {content.w, content.h, kxTextDocument_getNumRows(doc), kxTextDocument_getNumCols(doc)});
  std::sort(rowTops.begin(), rowTops.end());
  rowTops.erase(std::unique(rowTops.begin(), rowTops.end()), rowTops.end());
  for (kxInt32 y : rowTops) {
    for (kxInt32 x : {-1, content.w / 2, content.w + 1}) out.push_back(kxTextDocument_getCharacterPos(doc, x, y));
  }
  return out;
}

// A new document holding doc's elements, character for character in the same fonts and colours,
// in doc's wrap mode and viewport, laid out whole; the caller releases it.
kxTextDocument* laidOutWhole(kxTextDocument* doc) {
  kxTextDocument* whole = kxTextDocument_ctor(nullptr, true);
  kxTextDocument_setFont(whole, kxTextDocument_getFont(doc));
  kxTextDocument_setWrapMode(whole, kxTextDocument_getWrapMode(doc));
  kxTextDocument_setViewportSize(whole, kxTextDocument_getViewportSize(doc));
  kxTextDocument_holdLayout(whole);
  for (kxInt32 i = kxTextDocument_count(doc) - 1; i >= 0; --i) {
    kxTextItem e = kxTextDocument_item(doc, i);
    char code = static_cast<char>(e.cellCode());
    if (auto* c = kxOOP_cast<kxCharElement>(e.element())) code = static_cast<char>(c->code);
    // The end element goes first, in its own style; the characters then go in before it.
    if (i == kxTextDocument_count(doc) - 1) {
      kxTextCells_insertRun(&whole->elements, 0, &code, 1, e.font(), e.bgColor(), e.fgColor());
    } else {
      kxTextDocument_insertChars(whole, 0, &code, 1, e.font(), e.bgColor(), e.fgColor());
    }
  }
  kxTextDocument_releaseLayout(whole);
  kxTextDocument_layoutText(whole);
  return whole;
}

// What the edited document answers differs from what the same text laid out whole answers.
::testing::AssertionResult layoutIsWhole(kxTextDocument* doc) {
  kxTextDocument* whole = laidOutWhole(doc);
  std::vector<kxInt32> edited = answersOfLayout(doc), expected = answersOfLayout(whole);
  kxOOP_release(whole);
  if (edited == expected) return ::testing::AssertionSuccess();
  size_t at = 0;
  while (at < edited.size() && at < expected.size() && edited[at] == expected[at]) ++at;
  return ::testing::AssertionFailure() << "answers differ from number " << at << " on (element " << at / 4
                                       << " when it is a rectangle): " << (at < edited.size() ? edited[at] : -1)
                                       << " against " << (at < expected.size() ? expected[at] : -1);
}

enum class LayoutEdit { Character, Return, Tab, Backspace, Delete, Selection, Paragraph, Kinds };

const char* nameOf(LayoutEdit e) {
  static const char* names[] = {"character", "Return", "Tab", "Backspace", "Delete", "selection", "paragraph"};
  return names[static_cast<int>(e)];
}

class LayoutEdits : public kxTextTest {
 protected:
  void SetUp() override {
    kxTextTest::SetUp();
    cursor = kxTextCursor_ctor(nullptr, true);
    letter = kxFont_getGlyphWidth(kxTestFont(), 'a');
    ASSERT_GT(letter, 0);
  }
  void TearDown() override {
    kxOOP_release(cursor);
    kxTextTest::TearDown();
  }
  // The document in mode at width, holding text (markup or plain), with the cursor on it.
  void start(const char* text, kxInt32 mode, kxInt32 width, kxUInt8 type) {
    kxTextDocument_setWrapMode(doc, mode);
    kxTextDocument_setViewportSize(doc, kxSize{width, 300});
    setText(text, type);
    kxTextCursor_setDocument(cursor, doc);
  }
  kxInt32 count() { return kxTextDocument_count(doc); }
  void typeText(const std::string& text) {
    kxTextCursor_insertText(cursor, kxString_newString(text.c_str()), nullptr, nullptr, nullptr);
  }
  // A paragraph of snippets of the given texts, the odd ones bold in a colour of their own.
  void insertSnippets(const std::vector<std::string>& texts) {
    kxTextParagraph* p = kxTextParagraph_ctor(nullptr, true);
    kxByteColor red{200, 10, 10, 255};
    for (size_t i = 0; i < texts.size(); ++i) {
      kxTextSnippet* snippet = kxTextSnippet_ctor(nullptr, true);
      kxTextSnippet_setText(snippet, kxString_newString(texts[i].c_str()));
      if (i % 2) {
        kxTextSnippet_setFont(snippet, kxTestFont("b"));
        kxTextSnippet_setFgColor(snippet, &red);
      }
      kxTextParagraph_addTextSnippet(p, snippet);
    }
    kxTextCursor_insertParagraph(cursor, p);
    kxOOP_release(p);
  }
  void select(kxInt32 from, kxInt32 to) {
    kxTextCursor_setSelectionStart(cursor, from);
    kxTextCursor_setSelectionEnd(cursor, to);
  }
  // The viewport a scroll bar's room narrower, then back: each width answers as laid out whole.
  ::testing::AssertionResult flipWidth(kxInt32 by) {
    kxSize view = kxTextDocument_getViewportSize(doc);
    kxTextDocument_setViewportSize(doc, kxSize{view.w - by, view.h});
    ::testing::AssertionResult narrow = layoutIsWhole(doc);
    kxTextDocument_setViewportSize(doc, view);
    return narrow ? layoutIsWhole(doc) : narrow;
  }

  kxTextCursor* cursor = nullptr;
  kxInt32 letter = 0;
};

// Paragraphs of words, some long, some lines empty.
std::string someText(std::mt19937& random, bool markup) {
  static const char* words[] = {"a", "of", "the", "setup", "folder", "installation", "x", "wwwwwwwwwwwwwwwwwwww", ""};
  std::string out;
  for (int line = 0; line < 12; ++line) {
    for (int w = static_cast<int>(random() % 14); w > 0; --w) {
      std::string word = words[random() % std::size(words)];
      if (markup && random() % 5 == 0) word = "@b;" + word + ";b@";
      if (markup && random() % 7 == 0) word = "@fg 10,20,30,255;" + word + ";fg@";
      out += word + (random() % 6 ? " " : "  ");
    }
    out += markup ? "\\n" : "\n";
  }
  return out;
}

// Every kind of edit at the start, the middle, the end and at line breaks, in every wrap mode at
// two widths, in plain and marked-up text, 1,800 edits in all, about one in six followed by a
// narrower width and back; after each the layout is the whole text's.
TEST_F(LayoutEdits, RandomEditsLayOutAsTheWholeText) {
  constexpr int kEdits = 150;
  int edits = 0;
  for (kxUInt8 type : {0, 1}) {
    for (kxInt32 mode : {kxTextWrap_None, kxTextWrap_Word, kxTextWrap_Any}) {
      for (kxInt32 width : {24 * letter, 61 * letter}) {
        std::mt19937 random(static_cast<unsigned>(1000 * type + 100 * mode + width));
        start(someText(random, type == 1).c_str(), mode, width, type);
        ASSERT_TRUE(layoutIsWhole(doc));
        for (int e = 0; e < kEdits; ++e, ++edits) {
          auto below = [&](kxInt32 n) { return n > 0 ? static_cast<kxInt32>(random() % static_cast<unsigned>(n)) : 0; };
          // The start, the end, a line break or the element after one, or anywhere.
          kxInt32 n = count(), at = 0;
          switch (random() % 5) {
            case 0:
              at = 0;
              break;
            case 1:
              at = n - 1;
              break;
            case 2:
            case 3: {
              at = below(n);
              while (at < n - 1 && !kxTextDocument_item(doc, at).isCarriage()) ++at;
              at = std::min(at + static_cast<kxInt32>(random() % 2), n - 1);
              break;
            }
            default:
              at = below(n);
          }
          auto kind = static_cast<LayoutEdit>(random() % static_cast<unsigned>(LayoutEdit::Kinds));
          if (n > 3000 && (kind == LayoutEdit::Paragraph || kind == LayoutEdit::Character)) kind = LayoutEdit::Selection;
          kxTextCursor_moveTo(cursor, at);
          kxTextCursor_clearSelection(cursor);
          switch (kind) {
            case LayoutEdit::Character:
              typeText(std::string(1, "ab wW"[random() % 5]));
              break;
            case LayoutEdit::Return:
              typeText("\n");
              break;
            case LayoutEdit::Tab:
              typeText("\t");
              break;
            case LayoutEdit::Backspace:
              kxTextCursor_deletePreviousChar(cursor);
              break;
            case LayoutEdit::Delete:
              kxTextCursor_deleteNextChar(cursor);
              break;
            case LayoutEdit::Selection:
              select(at, std::min(n - 1, at + below(n / 3)));
              kxTextCursor_deleteNextChar(cursor);
              break;
            default:
              insertSnippets({"new words\n", someText(random, false).substr(0, static_cast<size_t>(below(120))), "x y\nz"});
              break;
          }
          ASSERT_TRUE(layoutIsWhole(doc)) << "type " << int(type) << " mode " << mode << " width " << width << " edit "
                                          << e << ": " << nameOf(kind) << " at " << at << " of " << n;
          // Now and then the viewport loses a scroll bar's room and gets it back, as in the editor.
          if (random() % 6 == 0) {
            ASSERT_TRUE(flipWidth(18 + below(3 * letter))) << "after edit " << e;
          }
        }
      }
    }
  }
  EXPECT_EQ(edits, 2 * 3 * 2 * kEdits);
}

struct LayoutEditCase {
  const char* name;
  const char* text;
  void (*edit)(class LayoutEditsTable&);
};

// Edits at the seams of laying out only what changed: the first and the last line, lines joined
// and split, the widest and the longest line shrinking, the gap moving far, edits made while
// another width is shown or held back.
class LayoutEditsTable : public LayoutEdits {
 public:
  void at(kxInt32 position) { kxTextCursor_moveTo(cursor, position); }
  void type(const char* text) { typeText(text); }
  void backspace(int times = 1) {
    for (int i = 0; i < times; ++i) kxTextCursor_deletePreviousChar(cursor);
  }
  void deleteNext() { kxTextCursor_deleteNextChar(cursor); }
  void deleteRange(kxInt32 from, kxInt32 to) {
    select(from, to);
    kxTextCursor_deleteSelectedText(cursor);
  }
  void width(kxInt32 w) { kxTextDocument_setViewportSize(doc, kxSize{w, 300}); }
  kxInt32 last() { return count() - 1; }
  kxInt32 wide() { return 20 * letter; }
  kxTextDocument* document() { return doc; }
};

const LayoutEditCase layoutEditCases[] = {
    {"Return at the end adds the last line", "aa bb\ncc dd", [](LayoutEditsTable& t) {
       t.at(t.last());
       t.type("\n");
     }},
    {"Backspace joins the first two lines", "aa bb\ncc dd\nee", [](LayoutEditsTable& t) {
       t.at(6);
       t.backspace();
     }},
    {"Delete at the end of the first line joins it to the next", "aa bb\ncc dd\nee", [](LayoutEditsTable& t) {
       t.at(5);
       t.deleteNext();
     }},
    {"a selection from the first line into the last", "aa bb\ncc dd\nee ff\ngg", [](LayoutEditsTable& t) {
       t.deleteRange(1, t.last() - 1);
     }},
    {"a selection of whole lines ending on a line break", "aa\nbb bb\ncc\ndd", [](LayoutEditsTable& t) {
       t.deleteRange(3, 11);
     }},
    {"everything deleted, then typed again", "aa bb\ncc", [](LayoutEditsTable& t) {
       t.deleteRange(0, t.last());
       t.type("x\ny");
     }},
    {"the widest and longest line shrinks below the others", "aaaaaaaaa\nbb bb\naaaaaaaa", [](LayoutEditsTable& t) {
       t.at(9);
       t.backspace(3);
     }},
    {"lines inserted inside a word", "aa bbbb cc\ndd", [](LayoutEditsTable& t) {
       t.at(5);
       t.type("x\n\nyy zz\nw");
     }},
    {"edits at the end, the start and the end again", "aa\nbb\ncc\ndd\nee\nff", [](LayoutEditsTable& t) {
       t.at(t.last());
       t.type("\nzz");
       t.at(0);
       t.type("q\n");
       t.at(t.last());
       t.backspace(4);
     }},
    {"an edit while the narrower width is shown, then the width back", "aa bb cc dd ee ff gg hh ii\njj kk", [](LayoutEditsTable& t) {
       t.width(t.wide() - 18);
       t.at(3);
       t.type("xx yy\n");
       t.width(t.wide());
     }},
    {"a third width drops a layout whose lines were written", "aa bb cc dd ee ff gg hh ii jj\nkk ll mm nn oo pp qq\nrr", [](LayoutEditsTable& t) {
       t.width(t.wide() - 18);
       layoutIsWhole(t.document());  // writes every line's positions in the narrower width
       t.width(t.wide() - 40);
       t.width(t.wide());
     }},
    {"two edits in different lines, laid out together", "aa bb\ncc dd\nee ff\ngg", [](LayoutEditsTable& t) {
       kxTextDocument_holdLayout(t.document());
       t.at(t.last());
       t.type("\nhh");
       t.at(1);
       t.backspace();
       t.type("\n");
       kxTextDocument_releaseLayout(t.document());
     }},
};

TEST_F(LayoutEditsTable, HandPickedEditsLayOutAsTheWholeText) {
  for (kxInt32 mode : {kxTextWrap_None, kxTextWrap_Word, kxTextWrap_Any}) {
    for (const LayoutEditCase& c : layoutEditCases) {
      SCOPED_TRACE(testing::Message() << c.name << ", mode " << mode);
      start(c.text, mode, wide(), 0);
      c.edit(*this);
      EXPECT_TRUE(layoutIsWhole(doc));
      EXPECT_TRUE(flipWidth(18));
    }
  }
}

// Element objects may be read directly: one held below an edit has moved with its line before
// the document is asked anything, also one made while edits waited for their layout, and one
// whose stored height reaches below its line is still found there by the hit test.
TEST_F(LayoutEdits, ElementsHeldBelowAnEditMoveWithTheirLines) {
  for (kxInt32 mode : {kxTextWrap_None, kxTextWrap_Word, kxTextWrap_Any}) {
    SCOPED_TRACE(testing::Message() << "mode " << mode);
    start("aa bb\ncc dd\nee ff\ngg hh", mode, 20 * letter, 0);
    kxBaseTextElement* held = kxTextDocument_elementAt(doc, 13);
    kxBaseTextElement* tall = kxTextDocument_elementAt(doc, 19);
    kxInt32 h = tall->rect.h;
    tall->rect.h = 3 * h;  // reaches two rows below its line
    kxTextDocument_layoutText(doc);
    kxTextDocument_holdLayout(doc);
    kxTextCursor_moveTo(cursor, 1);
    typeText("x\n");
    kxBaseTextElement* late = kxTextDocument_elementAt(doc, 9);  // "cc dd" waits for its layout
    kxTextDocument_releaseLayout(doc);
    typeText("yy\n");
    kxRect seen[] = {held->rect, late->rect}, r;
    kxInt32 indices[] = {18, 9 + 3};
    for (int k = 0; k < 2; ++k) {
      ASSERT_TRUE(kxTextDocument_getCharacterRect(doc, indices[k], &r));
      EXPECT_EQ(seen[k].x, r.x) << "element " << k;
      EXPECT_EQ(seen[k].y, r.y) << "element " << k;
    }
    kxRect t = tall->rect;
    EXPECT_EQ(kxTextDocument_getCharacterPos(doc, t.x + 1, t.y + 2 * h + 1), 24);
    kxTextDocument_setViewportSize(doc, kxSize{7 * letter, 300});
    kxRect narrow = held->rect;
    ASSERT_TRUE(kxTextDocument_getCharacterRect(doc, 18, &r));
    EXPECT_EQ(narrow.y, r.y) << "after a width change";
  }
}

// What the document tells, in order: "L" for "sigTexLayoutChanged" (with the content height and
// the end element's top that its receiver reads), "R" for "sigNeedRepaint", "M" for
// "sigCursorMoved".
std::string toldByDocument;
kxTextDocument* toldDocument = nullptr;

void toldLayout(kxObject*) {
  kxTextDocument* doc = toldDocument;
  kxRect end{0, 0, 0, 0};
  kxTextDocument_getCharacterRect(doc, kxTextDocument_count(doc) - 1, &end);
  toldByDocument += "L" + std::to_string(kxTextDocument_getContentSize(doc).h) + "/" + std::to_string(end.y) + " ";
}
void toldRepaint(kxObject*) { toldByDocument += "R "; }
void toldMove(kxObject*, kxTextCursor*) { toldByDocument += "M "; }

// Every edit and every viewport size tells once that the layout changed, then asks for a repaint,
// whatever was laid out again; the receiver already reads the new layout. Moving tells only that
// the cursor moved, and a wrap mode set again tells nothing.
TEST_F(LayoutEdits, EditsAndSizesTellAsEveryLayoutDoes) {
  start("aa bb cc dd ee ff gg\nhh ii\njj", kxTextWrap_Word, 10 * letter, 0);
  kxObject* receiver = kxObject_ctor(nullptr, true);
  toldDocument = doc;
  ASSERT_TRUE(kxSigSlot_connect(doc, "sigTexLayoutChanged", receiver, "toldLayout", &toldLayout));
  ASSERT_TRUE(kxSigSlot_connect(doc, "sigNeedRepaint", receiver, "toldRepaint", &toldRepaint));
  ASSERT_TRUE(kxSigSlot_connect(doc, "sigCursorMoved", receiver, "toldMove", &toldMove));
  // The operation tells once, with what the whole text laid out gives.
  auto expectLayoutTold = [&](auto&& operation, const char* what) {
    toldByDocument.clear();
    operation();
    kxTextDocument* whole = laidOutWhole(doc);
    kxRect end{0, 0, 0, 0};
    kxTextDocument_getCharacterRect(whole, kxTextDocument_count(whole) - 1, &end);
    EXPECT_EQ(toldByDocument,
              "L" + std::to_string(kxTextDocument_getContentSize(whole).h) + "/" + std::to_string(end.y) + " R ")
        << what;
    kxOOP_release(whole);
  };
  kxSize view = kxTextDocument_getViewportSize(doc);
  expectLayoutTold([&] { kxTextDocument_setViewportSize(doc, view); }, "the same size");
  expectLayoutTold([&] { kxTextDocument_setViewportSize(doc, kxSize{view.w - 18, view.h}); }, "a narrower width");
  expectLayoutTold([&] { kxTextDocument_setViewportSize(doc, view); }, "the width back");
  expectLayoutTold([&] { typeText("x"); }, "a character");
  expectLayoutTold([&] { typeText("\n"); }, "Return");
  expectLayoutTold([&] { kxTextCursor_deletePreviousChar(cursor); }, "Backspace joining");
  expectLayoutTold([&] { kxTextCursor_deleteNextChar(cursor); }, "Delete");
  expectLayoutTold([&] { insertSnippets({"one\ntwo", "three"}); }, "a paragraph");
  expectLayoutTold(
      [&] {
        select(2, kxTextDocument_count(doc) - 2);
        kxTextCursor_deleteSelectedText(cursor);
      },
      "a selection over lines");
  toldByDocument.clear();
  kxTextCursor_moveTo(cursor, 1);
  kxTextCursor_move(cursor, kxTextCursorMove_Right);
  kxTextDocument_setWrapMode(doc, kxTextWrap_Word);
  EXPECT_EQ(toldByDocument, "M M ");
  kxOOP_release(receiver);
}

}  // namespace
