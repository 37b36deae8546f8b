// A document painted through the painter and read back from the window: backgrounds fill the
// characters' rectangles, glyphs take the foreground, and only what meets the area is drawn.
#include "kxPainterTest.h"
#include "../kxTestText.h"

namespace {

// Paints a two-line plain document, red glyphs on a green background, then counts the pixels of
// each colour in the captured frame.
class TextPainting : public kxPainterTest {
 protected:
  static void SetUpTestSuite() { kxTestTextInit(); }
  void SetUp() override {
    kxPainterTest::SetUp();
    ASSERT_NE(kxTestFont(), nullptr);
    doc = kxTextDocument_ctor(nullptr, true);
    kxTextDocument_setFont(doc, kxTestFont());
    // Type 0 reads the text as plain, so "\n" becomes a line break and "World" starts the second
    // row at element 6.
    kxTextDocument_setTextType(doc, 0);
    kxTextDocument_setBgColor(doc, &kGreen);
    kxTextDocument_setFgColor(doc, &kRed);
    kxString* s = kxString_newString("Hello\nWorld");
    kxTextDocument_setText(doc, s);
    // Rows of this one-font text are one font height apart, so the second row's top is h.
    h = kxFont_getHeight(kxTestFont());
  }
  void TearDown() override {
    kxOOP_release(doc);
    kxPainterTest::TearDown();
  }
  kxRect rectOf(kxInt32 i) {
    kxRect r{};
    kxTextDocument_getCharacterRect(doc, i, &r);
    return r;
  }

  kxTextDocument* doc = nullptr;
  kxInt32 h = 0;
};

TEST_F(TextPainting, WholeDocument) {
  frame([&] { kxTextDocument_paint(doc, painter, nullptr); });
  kxSize size = kxTextDocument_getContentSize(doc);
  // Captures 10 pixels beyond the content to the right and below, leaving a strip where nothing
  // should be painted.
  screenshot("", size.w + 10, size.h + 10);
  kxRect first = rectOf(0);
  EXPECT_GT(count(first.x, first.y, first.w, first.h, px(kRed)), 0) << "the glyph in the foreground";
  EXPECT_GT(count(first.x, first.y, first.w, first.h, px(kGreen)), 0) << "the background around it";
  EXPECT_EQ(count(size.w + 2, 0, 8, size.h, px(kGreen)), 0) << "nothing right of the content";
  kxRect w = rectOf(6);
  EXPECT_EQ(w.y, h);
  EXPECT_GT(count(w.x, w.y, w.w, w.h, px(kRed)), 0);
}

TEST_F(TextPainting, OnlyWhatMeetsTheArea) {
  kxSize size = kxTextDocument_getContentSize(doc);
  // The area spans exactly the second row: y from h to 2h, across the content's width.
  kxRect secondRow{0, h, size.w, h};
  frame([&] { kxTextDocument_paint(doc, painter, &secondRow); });
  screenshot("", size.w + 10, size.h + 10);
  kxRect w = rectOf(6);
  // Painting starts from the area's top, so "World" lands at y 0 rather than at h.
  EXPECT_GT(count(w.x, 0, w.w, h, px(kRed)), 0) << "the second row, moved up by the area";
  EXPECT_EQ(count(0, h, size.w, h, px(kGreen)), 0) << "nothing below it";
}

}  // namespace
