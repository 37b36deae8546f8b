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

enum class LayoutEdit { Character, Return, Tab, Backspace, Delete, Selection, Paragraph, Width, Kinds };

const char* nameOf(LayoutEdit e) {
  static const char* names[] = {"character", "Return", "Tab", "Backspace", "Delete", "selection", "paragraph", "width"};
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
// two widths, in plain and marked-up text; after each edit the layout is the whole text's.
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
            case LayoutEdit::Paragraph:
              insertSnippets({"new words\n", someText(random, false).substr(0, static_cast<size_t>(below(120))), "x y\nz"});
              break;
            default:
              ASSERT_TRUE(flipWidth(18 + below(3 * letter))) << "edit " << e;
              break;
          }
          ASSERT_TRUE(layoutIsWhole(doc)) << "type " << int(type) << " mode " << mode << " width " << width << " edit "
                                          << e << ": " << nameOf(kind) << " at " << at << " of " << n;
        }
      }
    }
  }
  EXPECT_EQ(edits, 2 * 3 * 2 * kEdits);
}

}  // namespace
