// Layout in the three wrap modes, hit tests, the tables and the document's signals.
#include <random>
#include <string>
#include <vector>

#include "kxImage.h"
#include "kxObserver.h"
#include "kxSigSlot.h"
#include "kxTestText.h"
#include "kxTextCursor.h"

namespace {

class Layout : public kxTextTest {
 protected:
  void SetUp() override {
    kxTextTest::SetUp();
    w = kxFont_getGlyphWidth(kxTestFont(), 'a');
    h = kxFont_getHeight(kxTestFont());
    ASSERT_GT(w, 0);
    sp = kxFont_getGlyphWidth(kxTestFont(), ' ');
  }
  void layout(const char* text, kxInt32 mode, kxInt32 width) {
    kxTextDocument_setWrapMode(doc, mode);
    kxTextDocument_setViewportSize(doc, kxSize{width, 100});
    setText(text, 0);
  }
  kxInt32 w = 0, h = 0, sp = 0;
  // Room for one word "aa " and one more letter.
  kxInt32 room() const { return 3 * w + sp; }
};

TEST_F(Layout, WrapModesOnAFixedWidth) {
  struct Case {
    kxInt32 mode;
    kxInt32 index;     // element of "aa aa aa"
    kxInt32 letters;   // letters and spaces left of it in its row
    kxInt32 spaces, row;
  };
  for (const Case& c : {Case{0, 6, 4, 2, 0}, Case{1, 3, 0, 0, 1}, Case{1, 6, 0, 0, 2}, Case{1, 2, 2, 0, 0}, Case{2, 3, 0, 0, 1},
                        Case{2, 2, 2, 0, 0}, Case{2, 6, 0, 0, 2}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " element " << c.index);
    layout("aa aa aa", c.mode, room());
    kxRect r;
    ASSERT_TRUE(kxTextDocument_getCharacterRect(doc, c.index, &r));
    EXPECT_EQ(r.x, c.letters * w + c.spaces * sp);
    EXPECT_EQ(r.y, c.row * h);
    EXPECT_EQ(kxTextDocument_getNumRows(doc), 1);
    EXPECT_EQ(kxTextDocument_getNumCols(doc), 8);
  }
}

TEST_F(Layout, ContentSizeRowsAndColumns) {
  layout("aaa\naaaaaaa\naa", 0, 0);
  EXPECT_EQ(kxTextDocument_getNumRows(doc), 3);
  EXPECT_EQ(kxTextDocument_getNumCols(doc), 7);
  EXPECT_EQ(kxTextDocument_getContentSize(doc).h, 3 * h);
  EXPECT_EQ(kxTextDocument_getContentSize(doc).w, 7 * w + kxFont_getGlyphWidth(kxTestFont(), 10));
  layout("", 0, 0);
  EXPECT_EQ(kxTextDocument_count(doc), 0);
  EXPECT_EQ(kxTextDocument_getContentSize(doc).w, 0);
  EXPECT_EQ(kxTextDocument_getNumRows(doc), 0);
}

TEST_F(Layout, WordRowsStepByTheirTallestWord) {
  kxTextDocument_setWrapMode(doc, kxTextWrap_Word);
  kxTextDocument_setViewportSize(doc, kxSize{room(), 100});
  setText("aa aa aa", 0);
  // A tall word on the first row: the next row starts below all of it.
  at(0)->rect.h = at(1)->rect.h = at(2)->rect.h = 3 * h;
  kxTextDocument_layoutText(doc);
  EXPECT_EQ(at(3)->rect.y, 3 * h);
  EXPECT_EQ(at(6)->rect.y, 4 * h);
  EXPECT_EQ(kxTextDocument_getContentSize(doc).h, 5 * h);
}

// Line rows sit their elements on the bottom edge and are as high as the rest of their line from
// the row on: a tall element raises the rows before it, not those after it.
TEST_F(Layout, WrappedLineRowsAreAsHighAsTheRestOfTheirLine) {
  struct Case {
    kxInt32 imageAt;
    kxInt32 index[4], y[4];  // elements and their tops, in units of h
    kxInt32 contentHeight;
  };
  for (const Case& c : {Case{1, {0, 1, 4, 7}, {2, 0, 3, 4}, 5}, Case{5, {0, 3, 5, 7}, {2, 5, 3, 6}, 7}}) {
    SCOPED_TRACE(testing::Message() << "image at " << c.imageAt);
    layout("aa aa aa", kxTextWrap_Any, room());
    kxTextCursor* cursor = kxTextCursor_ctor(nullptr, true);
    kxTextCursor_setDocument(cursor, doc);
    kxTextCursor_moveTo(cursor, c.imageAt);
    kxImage* picture = kxImage_ctor(nullptr, true);
    kxImage_setHeight(picture, 3 * h);
    kxTextCursor_insertImage(cursor, picture);  // the element's share is the last: it frees the image
    kxOOP_release(cursor);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(at(c.index[k])->rect.y, c.y[k] * h) << "element " << c.index[k];
    EXPECT_EQ(kxTextDocument_getContentSize(doc).h, c.contentHeight * h);
  }
}

// What a layout gives: every element's rectangle, then the content size, rows and columns.
std::vector<kxInt32> layoutOf(kxTextDocument* doc) {
  std::vector<kxInt32> out;
  for (kxInt32 i = 0; i < kxTextDocument_count(doc); ++i) {
    const kxRect& r = kxTextDocument_elementAt(doc, i)->rect;
    out.insert(out.end(), {r.x, r.y, r.w, r.h});
  }
  kxSize content = kxTextDocument_getContentSize(doc);
  out.insert(out.end(), {content.w, content.h, kxTextDocument_getNumRows(doc), kxTextDocument_getNumCols(doc)});
  return out;
}

// Edits lay out only the lines they touch; the result is the layout of the whole edited text.
TEST_F(Layout, EditsLayOutAsTheWholeTextWould) {
  enum Kind { Insert, DeleteBack, DeleteSelection, Image, TwoHeld };
  struct Edit {
    Kind kind;
    kxInt32 at;  // -1: the end
    const char* text;
    kxInt32 other;  // characters deleted, or the selection's other end
  };
  const char* text = "aa aa aa\nbbb b bb bbb\n\ncc c\ndd dd dd dd aa";
  const Edit edits[] = {
      {Insert, 0, "x", 0},          {Insert, 14, "x", 0},         {Insert, -1, "x", 0},
      {Insert, 0, "\n", 0},         {Insert, 13, "\n", 0},        {Insert, -1, "\n", 0},
      {Insert, 13, "q rr\nss t\n", 0}, {Insert, 9, "aaaaaaaaaa", 0}, {DeleteBack, 9, nullptr, 1},
      {DeleteBack, 22, nullptr, 2}, {DeleteBack, -1, nullptr, 3}, {DeleteBack, 1, nullptr, 1},
      {DeleteSelection, 3, nullptr, 26}, {DeleteSelection, 0, nullptr, 9}, {DeleteSelection, 30, nullptr, -1},
      {Image, 0, nullptr, 0},       {Image, 15, nullptr, 0},      {Image, -1, nullptr, 0},
      {TwoHeld, 4, "\nz", 20},
  };
  for (kxInt32 mode : {kxTextWrap_None, kxTextWrap_Word, kxTextWrap_Any}) {
    for (const Edit& edit : edits) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " edit " << (&edit - edits));
      layout(text, mode, 2 * room());
      kxTextCursor* cursor = kxTextCursor_ctor(nullptr, true);
      kxTextCursor_setDocument(cursor, doc);
      kxInt32 end = kxTextDocument_count(doc) - 1;
      kxTextCursor_moveTo(cursor, edit.at < 0 ? end : edit.at);
      switch (edit.kind) {
        case Insert:
          kxTextCursor_insertText(cursor, kxString_newString(edit.text), nullptr, nullptr, nullptr);
          break;
        case DeleteBack:
          for (kxInt32 k = 0; k < edit.other; ++k) kxTextCursor_deletePreviousChar(cursor);
          break;
        case DeleteSelection:
          kxTextCursor_setSelectionStart(cursor, edit.at);
          kxTextCursor_setSelectionEnd(cursor, edit.other < 0 ? end : edit.other);
          kxTextCursor_deleteSelectedText(cursor);
          break;
        case Image: {
          kxImage* picture = kxImage_ctor(nullptr, true);
          kxImage_setWidth(picture, w);
          kxImage_setHeight(picture, 3 * h);
          kxTextCursor_insertImage(cursor, picture);
          break;
        }
        case TwoHeld:
          kxTextDocument_holdLayout(doc);
          kxTextCursor_insertText(cursor, kxString_newString(edit.text), nullptr, nullptr, nullptr);
          kxTextCursor_moveTo(cursor, edit.other);
          kxTextCursor_deletePreviousChar(cursor);
          kxTextDocument_releaseLayout(doc);
          break;
      }
      kxOOP_release(cursor);
      std::vector<kxInt32> edited = layoutOf(doc);
      kxTextDocument_layoutText(doc);
      EXPECT_EQ(edited, layoutOf(doc));
    }
  }
}

// Where every element lies, read without asking for the elements, then the content size, rows
// and columns.
std::vector<kxInt32> placesOf(kxTextDocument* doc) {
  std::vector<kxInt32> out;
  for (kxInt32 i = 0; i < kxTextDocument_count(doc); ++i) {
    kxRect r;
    kxTextDocument_getCharacterRect(doc, i, &r);
    out.insert(out.end(), {r.x, r.y, r.w, r.h});
  }
  kxSize content = kxTextDocument_getContentSize(doc);
  out.insert(out.end(), {content.w, content.h, kxTextDocument_getNumRows(doc), kxTextDocument_getNumCols(doc)});
  return out;
}

// Everything the elements answer, asked of each in turn.
std::vector<kxInt64> answersOf(kxTextDocument* doc) {
  std::vector<kxInt64> out;
  auto colour = [](const kxByteColor* c) -> kxInt64 { return c ? (c->r << 24 | c->g << 16 | c->b << 8 | c->a) : -1; };
  for (kxInt32 i = 0; i < kxTextDocument_count(doc); ++i) {
    kxBaseTextElement* e = kxTextDocument_elementAt(doc, i);
    bool isChar = e->classRecord == kxClassDef<kxCharElement>::record();
    out.insert(out.end(),
               {isChar, isChar ? kxCharElement_getChar(static_cast<kxCharElement*>(e)) : 0,
                reinterpret_cast<kxInt64>(kxBaseTextElement_getFont(e)), colour(kxBaseTextElement_getBgColor(e)),
                colour(kxBaseTextElement_getFgColor(e)), e->rect.x, e->rect.y, e->rect.w, e->rect.h,
                kxBaseTextElement_getWidth(e), kxBaseTextElement_getHeight(e), kxBaseTextElement_isEof(e),
                kxBaseTextElement_isCarriage(e), kxBaseTextElement_isSpace(e)});
  }
  return out;
}

// Characters are kept small until their elements are asked for: a document whose elements were
// all asked for before its first layout is laid out, edited and answers exactly as one whose
// elements are asked for only at the end.
TEST_F(Layout, ElementsAskedForLateAnswerAsThoseAskedForEarly) {
  const char* text = "ab @b;cd\\tef;b@ @fg 1,2,3,4;gh\\n;fg@@bg 5,6,7,8;ij kl;bg@\xe9 mn\\nop q";
  for (kxInt32 mode : {kxTextWrap_None, kxTextWrap_Word, kxTextWrap_Any}) {
    SCOPED_TRACE(testing::Message() << "mode " << mode);
    kxTextDocument* early = kxTextDocument_ctor(nullptr, true);
    kxTextDocument* docs[] = {doc, early};
    for (kxTextDocument* d : docs) {
      kxTextDocument_setFont(d, kxTestFont());
      kxTextDocument_setWrapMode(d, mode);
      kxTextDocument_setViewportSize(d, kxSize{2 * room(), 100});
      kxTextDocument_holdLayout(d);
      kxTextDocument_setText(d, kxString_newString(text));
    }
    for (kxInt32 i = 0; i < kxTextDocument_count(early); ++i) ASSERT_NE(kxTextDocument_elementAt(early, i), nullptr);
    for (kxTextDocument* d : docs) kxTextDocument_releaseLayout(d);
    EXPECT_EQ(placesOf(doc), placesOf(early));
    for (kxTextDocument* d : docs) {
      kxTextCursor* cursor = kxTextCursor_ctor(nullptr, true);
      kxTextCursor_setDocument(cursor, d);
      kxTextCursor_moveTo(cursor, 4);
      kxTextCursor_insertText(cursor, kxString_newString("x y\nz"), nullptr, nullptr, nullptr);
      kxTextCursor_moveTo(cursor, 1);
      kxTextCursor_insertText(cursor, kxString_newString("w"), kxTestFont("b"), nullptr, nullptr);
      kxTextCursor_setSelectionStart(cursor, 12);
      kxTextCursor_setSelectionEnd(cursor, 16);
      kxTextCursor_deleteSelectedText(cursor);
      kxOOP_release(cursor);
    }
    EXPECT_EQ(placesOf(doc), placesOf(early));
    EXPECT_EQ(answersOf(doc), answersOf(early));
    kxOOP_release(early);
  }
}

// Edits here and there, large and small, keep the text in order and its layout that of the whole
// edited text, also after most of a long text went.
TEST_F(Layout, ScatteredEditsKeepTheTextInOrder) {
  std::string model(10000, 'a');
  for (size_t i = 0; i < model.size(); i += 7) model[i] = i % 91 == 0 ? '\n' : ' ';
  layout(model.c_str(), kxTextWrap_Word, 40 * room());
  kxTextCursor* cursor = kxTextCursor_ctor(nullptr, true);
  kxTextCursor_setDocument(cursor, doc);
  std::mt19937 random(41);
  auto below = [&](size_t n) { return static_cast<kxInt32>(random() % n); };
  for (int edit = 0; edit < 300; ++edit) {
    kxInt32 at = edit == 150 ? 100 : below(model.size() + 1);
    if (edit == 150 || random() % 2) {
      kxInt32 count = edit == 150 ? 9000 : 1 + below(8);
      count = std::min(count, static_cast<kxInt32>(model.size()) - at);
      kxTextCursor_setSelectionStart(cursor, at);
      kxTextCursor_setSelectionEnd(cursor, at + count);
      kxTextCursor_deleteSelectedText(cursor);
      model.erase(static_cast<size_t>(at), static_cast<size_t>(count));
    } else {
      std::string text = std::string(1 + static_cast<size_t>(below(5)), 'b') + (random() % 3 ? " " : "\n");
      kxTextCursor_moveTo(cursor, at);
      kxTextCursor_insertText(cursor, kxString_newString(text.c_str()), nullptr, nullptr, nullptr);
      model.insert(static_cast<size_t>(at), text);
    }
  }
  kxOOP_release(cursor);
  std::vector<kxInt32> edited = placesOf(doc);
  kxTextDocument_layoutText(doc);
  EXPECT_EQ(edited, placesOf(doc));
  EXPECT_EQ(shown(), model);
}

// Painting and hit tests read only the lines near the area or point; every element that meets
// them lies in those lines, also when an element's stored height reaches below its line and after
// an edit moved the lines below it.
TEST_F(Layout, PaintsAndHitTestsFindEveryElementNearThem) {
  auto check = [&] {
    kxSize content = kxTextDocument_getContentSize(doc);
    std::vector<kxRect> rects(static_cast<size_t>(kxTextDocument_count(doc)));
    for (size_t i = 0; i < rects.size(); ++i) kxTextDocument_getCharacterRect(doc, static_cast<kxInt32>(i), &rects[i]);
    for (kxInt32 top = -h; top < content.h + h; top += h / 3) {
      for (kxInt32 height : {0, 1, h, 4 * h}) {
        kxTextSpan span = kxTextDocument_spanOf(doc, top, height);
        kxRect area{-1000, top, 100000, height};
        for (size_t i = 0; i < rects.size(); ++i) {
          kxRect meet = rects[i];
          if (!kxRect_intersect(&meet, &area)) continue;
          EXPECT_TRUE(span.first <= static_cast<kxInt32>(i) && static_cast<kxInt32>(i) < span.end)
              << "element " << i << " meets rows " << top << " + " << height;
        }
      }
      for (kxInt32 x = -w; x < content.w + w; x += w / 2) {
        // The hit test's own rule, over every element in order.
        kxInt32 expected = -1;
        for (size_t i = 0; i < rects.size(); ++i) {
          const kxRect& r = rects[i];
          if (kxRect_pointInRect(&r, x, top)) {
            expected = static_cast<kxInt32>(i);
            break;
          }
          if (top >= r.y && top < r.y + r.h) expected = static_cast<kxInt32>(i);
        }
        EXPECT_EQ(kxTextDocument_getCharacterPos(doc, x, top), expected) << "at " << x << ", " << top;
      }
    }
  };
  for (kxInt32 mode : {kxTextWrap_None, kxTextWrap_Word, kxTextWrap_Any}) {
    SCOPED_TRACE(testing::Message() << "mode " << mode);
    layout("aa aa aa\nbbb b bb bbb\n\ncc c\ndd dd dd dd aa\ne", mode, 2 * room());
    check();
    at(5)->rect.h = 4 * h;  // taller than its line: reaches over the lines below
    kxTextDocument_layoutText(doc);
    check();
    kxTextCursor* cursor = kxTextCursor_ctor(nullptr, true);
    kxTextCursor_setDocument(cursor, doc);
    kxTextCursor_moveTo(cursor, 10);
    kxImage* picture = kxImage_ctor(nullptr, true);
    kxImage_setWidth(picture, w);
    kxImage_setHeight(picture, 3 * h);
    kxTextCursor_insertImage(cursor, picture);
    kxOOP_release(cursor);
    check();
  }
}

TEST_F(Layout, HitTestsMapPointsToElementsAndBack) {
  layout("ab\ncd", 0, 0);
  for (kxInt32 i = 0; i < kxTextDocument_count(doc) - 1; ++i) {
    kxRect r;
    ASSERT_TRUE(kxTextDocument_getCharacterRect(doc, i, &r));
    if (r.w > 0) {
      EXPECT_EQ(kxTextDocument_getCharacterPos(doc, r.x + r.w / 2, r.y + r.h / 2), i);
    }
  }
  EXPECT_EQ(kxTextDocument_getCharacterPos(doc, 500, h / 2), 2) << "right of a line: its line break";
  EXPECT_EQ(kxTextDocument_getCharacterPos(doc, 0, 5 * h), -1);
  kxRect r;
  EXPECT_FALSE(kxTextDocument_getCharacterRect(doc, 6, &r));
  EXPECT_FALSE(kxTextDocument_getCharacterRect(doc, -1, &r));
}

TEST_F(Layout, PlainTextBytesBecomeElements) {
  setText("ab\t\xe9", 0);
  ASSERT_EQ(kxTextDocument_count(doc), 5);
  EXPECT_EQ(at(2)->rect.w, 4 * sp);
  EXPECT_EQ(at(3)->code, -23);
  kxTextDocument_setFont(doc, nullptr);
  setText("abc", 0);
  EXPECT_EQ(kxTextDocument_count(doc), 0);
}

// A plain document's text is what it shows, edits included, read from its characters; a markup
// document keeps its markup as given; a text that made no characters (no font) is kept as it was.
TEST_F(Layout, ThePlainTextIsWhatItsCharactersShowAfterEveryEdit) {
  auto text = [&] { return std::string(kxString_get(kxTextDocument_getText(doc))); };
  setText("ab\t\xe9\ncd", 0);
  EXPECT_EQ(text(), "ab\t\xe9\ncd");
  kxTextCursor* cursor = kxTextCursor_ctor(nullptr, true);
  kxTextCursor_setDocument(cursor, doc);
  kxTextCursor_moveTo(cursor, 2);
  kxTextCursor_insertText(cursor, kxString_newString("XY"), kxTestFont(), nullptr, nullptr);
  kxTextCursor_deleteNextChar(cursor);  // the tab
  kxImage* picture = kxImage_ctor(nullptr, true);
  kxTextCursor_insertImage(cursor, picture);  // shows no character
  kxCharElement_setChar(at(0), 'Z');
  kxTextCursor_moveTo(cursor, kxTextDocument_count(doc) - 1);
  kxTextCursor_deletePreviousChar(cursor);
  EXPECT_EQ(text(), "ZbXY\xe9\nc");
  EXPECT_EQ(text(), "ZbXY\xe9\nc") << "asked again";

  setText("", 0);
  kxTextCursor_insertText(cursor, kxString_newString("hi"), kxTestFont(), nullptr, nullptr);
  EXPECT_EQ(text(), "hi") << "typed into an empty document";
  kxTextCursor_insertText(cursor, kxString_newString("ZbXY\xe9\nc"), kxTestFont(), nullptr, nullptr);
  kxTextCursor_moveTo(cursor, 0);
  kxTextCursor_deleteNextChar(cursor);
  kxTextCursor_deleteNextChar(cursor);
  ASSERT_EQ(text(), "ZbXY\xe9\nc");
  kxTextDocument_setTextType(doc, 1);  // reads the current text again, as markup
  EXPECT_EQ(shown(), "ZbXY\xe9" "c");
  setText("a@b;B;b@", 1);
  kxTextCursor_moveTo(cursor, 0);
  kxTextCursor_deleteNextChar(cursor);
  EXPECT_EQ(shown(), "B");
  EXPECT_EQ(text(), "a@b;B;b@");

  kxTextDocument_setFont(doc, nullptr);
  setText("kept", 0);
  EXPECT_EQ(kxTextDocument_count(doc), 0);
  EXPECT_EQ(text(), "kept");
  kxTextDocument_setFont(doc, kxTestFont());
  kxTextDocument_setTextType(doc, 1);
  EXPECT_EQ(shown(), "kept");
  kxOOP_release(cursor);
}

// Widths and heights remembered during a parse or layout are the font's own, for every code and
// however the fonts alternate.
TEST_F(Layout, MeasuresTheSameWhileMetricsAreRemembered) {
  const kxInt32 codes[] = {'a', ' ', 9, 10, 0, -23, -128, 127, 300, -200};
  kxFont* fonts[] = {kxTestFont(), kxTestFont("b"), nullptr};
  auto measureAll = [&] {
    std::vector<kxInt32> out;
    for (int pass = 0; pass < 2; ++pass) {
      for (kxFont* font : fonts) {
        for (kxInt32 code : codes) out.push_back(kxCharElement_measure(font, code));
        kxCharElement* e = kxCharElement_make(font, nullptr, nullptr, 'a');
        out.push_back(e->rect.h);
        kxOOP_release(e);
      }
    }
    return out;
  };
  std::vector<kxInt32> plain = measureAll();
  kxCharElement_beginMetricsMemo();
  kxCharElement_beginMetricsMemo();
  EXPECT_EQ(measureAll(), plain);
  kxCharElement_endMetricsMemo();
  EXPECT_EQ(measureAll(), plain) << "nested pairs count as one";
  kxCharElement_endMetricsMemo();
  EXPECT_EQ(measureAll(), plain);
  EXPECT_EQ(plain[2], 4 * sp) << "a tab";
}

// Elements made together still end one by one: one kept past its document's text, one cloned.
TEST_F(Layout, ElementsOutliveTheTextThatMadeThem) {
  setText("ab @b;cd;b@ ef");
  kxCharElement* kept = at(1);
  kxBaseClass_ref(kept);
  kxBaseClass_ref(kept);  // a count of 1 is the last holder's: the document's release then ends it
  kxBaseClass* memory = kxCharElement_newop();
  auto* copy = static_cast<kxCharElement*>(kxBaseClass_clone(at(4), memory));
  ASSERT_NE(copy, nullptr);
  setText("xyz");
  EXPECT_EQ(kept->code, 'b');
  EXPECT_EQ(kxBaseClass_getRefCount(kept), 1u);
  EXPECT_EQ(copy->code, 'd');
  EXPECT_EQ(copy->font, kxTestFont("b"));
  kxOOP_release(kept);
  kxOOP_release(copy);
}

// Clearing ends elements in place; one watched in the middle of a block tells its observer, and
// the rest of the block, before and after it, still ends (the sanitizer build checks the memory).
TEST_F(Layout, ClearingTellsObserversOfElementsMadeTogether) {
  setText("abcdef @b;gh;b@ ij");
  kxObserver* watch = kxObserver_ctor(nullptr, true);
  kxObserver_setPtr(watch, at(3));
  ASSERT_EQ(kxObserver_getPtr(watch), at(3));
  kxTextDocument_clearElements(doc);
  EXPECT_EQ(kxObserver_getPtr(watch), nullptr);
  EXPECT_EQ(kxTextDocument_count(doc), 0);
  kxOOP_release(watch);
}

int layouts = 0, repaints = 0;
void onLayout(kxObject*) { ++layouts; }
void onRepaint(kxObject*) { ++repaints; }

TEST_F(Layout, SignalsAfterEveryLayout) {
  kxObject* receiver = kxObject_ctor(nullptr, true);
  ASSERT_TRUE(kxSigSlot_connect(doc, "sigTexLayoutChanged", receiver, "onLayout", &onLayout));
  ASSERT_TRUE(kxSigSlot_connect(doc, "sigNeedRepaint", receiver, "onRepaint", &onRepaint));
  layouts = repaints = 0;
  kxTextDocument_setWrapMode(doc, kxTextWrap_None);
  EXPECT_EQ(layouts, 0);
  kxTextDocument_setViewportSize(doc, kxTextDocument_getViewportSize(doc));
  EXPECT_EQ(layouts, 1);
  EXPECT_EQ(repaints, 1);
  kxTextDocument_setBgColor(doc, nullptr);
  EXPECT_EQ(repaints, 1);
  kxByteColor red{255, 0, 0, 255};
  kxTextDocument_setBgColor(doc, &red);
  EXPECT_EQ(repaints, 2);
  kxOOP_release(receiver);
}

TEST_F(Layout, ColourTableStartsWithThreeColours) {
  for (const char* name : {"black", "white", "red"}) {
    kxString* key = kxString_newString(name);
    EXPECT_NE(kxTextDocument_getTableColor(doc, key), nullptr) << name;
  }
  kxString* key = kxString_newString("red");
  kxByteColor* red = kxTextDocument_getTableColor(doc, key);
  kxByteColor green{0, 255, 0, 255};
  EXPECT_EQ(kxTextDocument_addTableColor(doc, key, &green), red);
  EXPECT_EQ(red->g, 255);
  kxString_set(key, "none");
  EXPECT_EQ(kxTextDocument_getTableColor(doc, key), nullptr);
}

}  // namespace
