// Markup to elements: the text shown, the fonts and colours of its runs, and malformed markup.
#include "kxTestPng.h"
#include "kxSigSlot.h"
#include "kxTestText.h"
#include "kxTextDocumentParser.h"
#include "kxTextImageElement.h"

namespace {

using Parser = kxTextTest;

// Each case gives markup, the text its elements show and the row count. For example, "Click
// @b;Next;b@ to continue..." shows "Click Next to continue...". An unknown tag such as "@zz;x;zz@"
// stays word for word. The two characters backslash and n become a row break, while a raw newline
// or tab in markup is dropped.
TEST_F(Parser, MarkupTable) {
  struct Case {
    const char* markup;
    const char* shown;
    kxInt32 rows;
  };
  for (const Case& c : {
           Case{"Click @b;Next;b@ to continue...", "Click Next to continue...", 1},
           Case{"@zz;x;zz@ and @ alone", "@zz;x;zz@ and @ alone", 1},
           Case{"one\\ntwo", "one\ntwo", 2},
           Case{"one\ntwo\tthree", "onetwothree", 1},
           Case{"a\\tb", "a\tb", 1},
           Case{"@b;a@i;b;i@c;b@", "abc", 1},
           Case{"@b;a@i;b;b@c;i@d", "abcd", 1},
           Case{"stray;b@kept", "straykept", 1},
           Case{"@b;left open", "left open", 1},
           Case{"ends with @", "ends with @", 1},
           Case{"@p;para@b;bold;b@ after;p@", "parabold after", 1},
           Case{"x@b", "x", 1},
           Case{"@fg 99999999999,-5,2,3;Y;fg@", "Y", 1},
           Case{"@img missing-image.png;I;img@", "I", 1},
           Case{"@f size=99,face=none,extra;F;f@", "size=99,face=none,extra;F", 1},
           Case{"@@b;dbl;b@", "dbl", 1},
           Case{"@b;pre@p;in;p@post;b@", "preinpost", 1},
           Case{"@p;@i;x;i@;p@", "x", 1},
           Case{"@fg;X;fg@", "fg", 1},
           Case{"@b X;b@", "X", 1},
           Case{"@f size=99;F;f@", "F", 1},
           Case{"@f size=999999999999999999999,face=-;F;f@", "F", 1},
           Case{"@f a,b,c;F;f@", "a,b,c;F", 1},
           Case{"@fg 1,2,3;C;fg@", "C", 1},
           Case{"@img a,b;I;img@", "I", 1},
           Case{"\t@b;x;b@", "x", 1},
           Case{"a;b@c", "ac", 1},
           Case{"@imgxyz;q", "@imgxyz;q", 1},
           Case{"@b;@fg 1,2,3,4;@i;deep", "deep", 1},
           Case{"x;i@;b@;fg@y", "xy", 1},
       }) {
    SCOPED_TRACE(c.markup);
    setText(c.markup);
    EXPECT_EQ(shown(), c.shown);
    EXPECT_EQ(kxTextDocument_getNumRows(doc), c.rows);
    // Each parsed case ends with one element of code 0 after the shown characters, so the count is
    // one more than the shown length.
    EXPECT_TRUE(at(kxTextDocument_count(doc) - 1)->code == 0);
  }
}

TEST_F(Parser, BoldRunInTheBoldFace) {
  setText("Click @b;Next;b@ to continue...");
  // 25 shown characters plus the end element make 26 elements, and "Next" sits at indices 6 to 9.
  ASSERT_EQ(kxTextDocument_count(doc), 26);
  EXPECT_EQ(kxTextDocument_getNumCols(doc), 25);
  ASSERT_NE(kxTestFont("b"), nullptr);
  for (kxInt32 i = 0; i < 25; ++i) {
    EXPECT_EQ(at(i)->font, i >= 6 && i < 10 ? kxTestFont("b") : kxTestFont()) << i;
  }
}

// An italic run nested in a bold one asks for the "bi" font, and after ";i@" the text goes back to
// plain bold.
TEST_F(Parser, ItalicInsideBoldAsksForBoldItalic) {
  setText("@b;a@i;b;i@c;b@");
  EXPECT_EQ(at(0)->font, kxTestFont("b"));
  EXPECT_EQ(at(1)->font, kxTestFont("bi"));
  EXPECT_EQ(at(2)->font, kxTestFont("b"));
}

TEST_F(Parser, ColourTagAddsTableEntry) {
  // The shown text is "X Y Z": X is element 0, Y is element 2 and Z is element 4. Both fg tags
  // share the one entry "10_20_30_255".
  setText("@fg 10,20,30,255;X;fg@ @fg 10,20,30,255;Y;fg@ @bg 256,0,0,255;Z;bg@");
  kxString* key = kxString_newString("10_20_30_255");
  kxByteColor* stored = kxTextDocument_getTableColor(doc, key);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->r, 10);
  EXPECT_EQ(stored->b, 30);
  ASSERT_NE(at(0)->fgColor, nullptr);
  EXPECT_EQ(at(0)->fgColor->g, 20);
  EXPECT_EQ(at(2)->fgColor->g, 20);
  EXPECT_EQ(at(4)->fgColor->g, 0) << "the document's foreground";
  ASSERT_NE(at(4)->bgColor, nullptr);
  // The entry's name keeps 256 as written, yet the element's red byte reads 0.
  EXPECT_EQ(at(4)->bgColor->r, 0);
  EXPECT_EQ(at(4)->bgColor->a, 255);
  kxString_set(key, "256_0_0_255");
  EXPECT_NE(kxTextDocument_getTableColor(doc, key), nullptr);
}

// Entries are named by the numbers as read: held to 32 bits, signs kept, spaces skipped.
TEST_F(Parser, ColourEntryNamesFromUnusualNumbers) {
  setText("@fg 99999999999,-5,2,3;Y;fg@@bg  7, 8 ,+9,010;Z;bg@");
  kxString* key = kxString_newString("2147483647_-5_2_3");
  EXPECT_NE(kxTextDocument_getTableColor(doc, key), nullptr);
  // The plus sign and the leading zero drop out of the name, so "+9,010" names "9_10".
  kxString_set(key, "7_8_9_10");
  EXPECT_NE(kxTextDocument_getTableColor(doc, key), nullptr);
}

// Type 0 is plain text, where the line feed makes a second row. Setting type 1 reads the same
// source as markup and drops the line feed, while getText still returns the source unchanged.
TEST_F(Parser, LineFeedBreaksOnlyInPlainText) {
  setText("a\nb", 0);
  EXPECT_EQ(shown(), "a\nb");
  EXPECT_EQ(kxTextDocument_getNumRows(doc), 2);
  kxTextDocument_setTextType(doc, 1);
  EXPECT_EQ(shown(), "ab");
  EXPECT_STREQ(kxString_get(kxTextDocument_getText(doc)), "a\nb");
}

TEST_F(Parser, NothingToParse) {
  kxString* empty = kxString_newString("");
  // Parse refuses an empty string, a null text and a null document alike.
  EXPECT_FALSE(kxTextDocumentParser_parse(empty, doc));
  EXPECT_FALSE(kxTextDocumentParser_parse(nullptr, doc));
  EXPECT_FALSE(kxTextDocumentParser_parse(empty, nullptr));
  setText("");
  // Empty text leaves not even the end element, so the count is 0 rather than 1.
  EXPECT_EQ(kxTextDocument_count(doc), 0);
  EXPECT_EQ(kxTextDocument_getNumRows(doc), 0);
  // A tag around empty content adds no elements either.
  setText("@b;;b@");
  EXPECT_EQ(kxTextDocument_count(doc), 0);
}

TEST_F(Parser, DeepAndBrokenNestingKeepsEveryLetter) {
  std::string markup, letters;
  // 2000 "@b;" tags are opened and none is closed, each followed by one letter. Every letter must
  // still be shown, however deep the nesting goes.
  for (int i = 0; i < 2000; ++i) {
    markup += "@b;" + std::string(1, static_cast<char>('a' + i % 26));
    letters += static_cast<char>('a' + i % 26);
  }
  setText(markup.c_str());
  EXPECT_EQ(shown(), letters);
}

// The slot is a plain function, so the count lives in a global that each step resets before it
// measures.
int parserLayouts = 0;
void onParserLayout(kxObject*) { ++parserLayouts; }

TEST_F(Parser, OneLayoutPerText) {
  kxObject* receiver = kxObject_ctor(nullptr, true);
  ASSERT_TRUE(kxSigSlot_connect(doc, "sigTexLayoutChanged", receiver, "onLayout", &onParserLayout));
  parserLayouts = 0;
  // One setText with several tagged runs signals the layout once, not once per run.
  setText("a @b;b;b@ c @i;d;i@ e @fg 1,2,3,4;f;fg@");
  EXPECT_EQ(parserLayouts, 1);
  parserLayouts = 0;
  kxString* text = kxString_newString("@b;more;b@");
  EXPECT_TRUE(kxTextDocumentParser_parse(text, doc));
  EXPECT_EQ(parserLayouts, 1) << "a parse of its own lays out once too";
  EXPECT_EQ(shown().substr(0, 4), "more") << "a parse inserts at the document's start";
  kxOOP_release(receiver);
}

TEST_F(Parser, FontTagReplacesFamilyAndSize) {
  // The shown text is "a b c": a is element 0, b is element 2 and c is element 4. The known face
  // with size 14 still yields the default test font, and "size=nope" leaves it unchanged.
  setText("@f size=14,face=kestrix;a;f@ @b;@f face=nothing-here;b;f@;b@ @f size=nope;c;f@");
  EXPECT_EQ(shown(), "a b c");
  EXPECT_EQ(at(0)->font, kxTestFont());
  EXPECT_EQ(at(2)->font, kxTestFont("b")) << "an unknown family leaves the font";
  EXPECT_EQ(at(4)->font, kxTestFont());
}

}  // namespace

namespace {

TEST_F(Parser, ImageTagInsertsTheImageBeforeItsContent) {
  // A 4 by 30 RGB image with 8 bits per channel and every byte set to 200 is written to disk for
  // the tag to load, then removed at the end.
  kxTestPngLayout png{4, 30, PNG_COLOR_TYPE_RGB, 8, std::vector<unsigned char>(4 * 30 * 3, 200)};
  ASSERT_TRUE(kxTestPng_write("text_tall.png", png));
  setText("a@img text_tall.png;b;img@c");
  // The elements are 'a', the image, 'b', 'c' and the end element, so the count is 5.
  ASSERT_EQ(kxTextDocument_count(doc), 5);
  auto* image = kxOOP_cast<kxTextImageElement>(kxTextDocument_elementAt(doc, 1));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->rect.w, 4);
  EXPECT_EQ(image->rect.h, 30);
  EXPECT_EQ(at(2)->code, 'b');
  EXPECT_EQ(at(0)->rect.y, 30 - kxFont_getHeight(kxTestFont())) << "letters sit on the bottom of the tall row";
  EXPECT_EQ(kxTextDocument_getContentSize(doc).h, 30);
  std::remove("text_tall.png");
}

}  // namespace
