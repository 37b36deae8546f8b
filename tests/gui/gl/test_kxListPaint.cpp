// What the list widget draws: stripes on odd indices (hidden rows counted), the selection band,
// images fitted into the list's image box, and only the rows inside the viewport.
#include "kxByteColor.h"
#include "kxControlsPaintTest.h"
#include "kxListWidget.h"
#include "kxListWidgetElement.h"
#include "kxPalette.h"
#include "kxScrollBar.h"
#include "kxString.h"

namespace {

// Fixture for a 200 x 100 list whose colours come from the list's own palette. Each test adds
// rows, paints the list, and compares the pixels at x 150 with the field, stripe or selection
// colour.
class ListPaint : public ControlsPaint {
 protected:
  void SetUp() override {
    ControlsPaint::SetUp();
    list = control<kxListWidget>({0, 0, 200, 100});
    kxPalette* palette = kxWidget_getPalette(list);
    field = kxPalette_getColor(palette, kxPaletteRole_FieldBackground);
    // The stripe colour is the field colour lightened by 20. It is kept by value, while field and
    // selection point into the palette.
    stripe = kxByteColor_lighter(field, 20);
    selection = kxPalette_getColor(palette, kxPaletteRole_Selection);
  }
  void TearDown() override {
    kxOOP_release(list);
    ControlsPaint::TearDown();
  }
  // The default 100 x 20 size stacks the rows 20 pixels apart, so the tests can find a row's
  // middle at y 10, 30, 50 and so on.
  kxListWidgetElement* add(const char* text, kxSize size = {100, 20}) {
    kxListWidgetElement* e = kxListWidgetElement_ctor(nullptr, true);
    kxBaseElement_setText(e, kxString_newString(text));
    kxListWidgetElement_setPreferredSize(e, size);
    kxListWidget_addElement(list, e);
    return e;
  }
  static kxGLPixel px(const kxByteColor* c) { return kxPx(c->r, c->g, c->b); }

  kxListWidget* list = nullptr;
  const kxByteColor* field = nullptr;
  kxByteColor stripe{};
  const kxByteColor* selection = nullptr;
};

TEST_F(ListPaint, StripesFollowTheIndexCountingHiddenRowsAndTheSelectionFillsItsRow) {
  for (const char* t : {"zero", "one", "two", "three", "four"}) add(t);
  // The hidden row leaves the screen but keeps its index, so the stripe falls on index 3, the
  // third row shown.
  kxBaseElement_setVisible(kxListWidget_getElementFromIndex(list, 1), false);
  kxBaseScrollable_updateContent(list);
  paint(list, 200, 100, "-stripes");
  // On screen: indices 0, 2, 3, 4 at y 0, 20, 40, 60; only index 3 is odd.
  EXPECT_EQ(at(150, 10), px(field));
  EXPECT_EQ(at(150, 30), px(field));
  EXPECT_EQ(at(150, 50), px(&stripe));
  EXPECT_EQ(at(150, 70), px(field));
  EXPECT_EQ(at(150, 90), px(field));  // below the rows
  // With stripes turned off, index 3 at y 50 goes back to the field colour, and the selection band
  // is the only fill left.
  kxListWidgetElement_setSelected(kxListWidget_getElementFromIndex(list, 2), true);
  kxListWidget_setAlternateRowColor(list, false);
  paint(list, 200, 100, "-selected");
  EXPECT_EQ(at(150, 30), px(selection));
  EXPECT_EQ(at(150, 50), px(field));
}

TEST_F(ListPaint, AnImageIsFittedIntoTheImageBoxAndCentredInItsRow) {
  kxListWidgetElement* e = add("picture", {100, 28});
  kxBaseElement_setImage(e, redImage(64, 32));
  kxBaseScrollable_updateContent(list);
  paint(list, 200, 100, "-image");
  // 64 x 32 into 16 x 16 gives 16 x 8, at y = 28 / 2 - 8 / 2 = 10.
  EXPECT_EQ(at(8, 14), kxPx(255, 0, 0));
  // y 8 and y 19 lie just above and below the 10 to 17 band of the image, and x 18 lies right of
  // the 16 wide box.
  EXPECT_NE(at(8, 8), kxPx(255, 0, 0));
  EXPECT_NE(at(8, 19), kxPx(255, 0, 0));
  EXPECT_NE(at(18, 14), kxPx(255, 0, 0));
}

TEST_F(ListPaint, AScrolledListShowsTheRowsAtItsOffset) {
  // 40 rows of 20 pixels make 800 pixels of content in a list 100 high, so the vertical bar has to
  // show.
  for (int i = 0; i < 40; ++i) add(i % 2 ? "odd" : "even");
  kxBaseScrollable_scrollToY(list, 30);  // index 1 starts at -10, index 2 at 10
  paint(list, 200, 100, "-scrolled");
  EXPECT_TRUE(kxWidget_isVisible(list->vBar));
  // y 5 is inside index 1 (odd, striped), y 15 is inside index 2, and y 35 is inside index 3 (odd
  // again).
  EXPECT_EQ(at(150, 5), px(&stripe));
  EXPECT_EQ(at(150, 15), px(field));
  EXPECT_EQ(at(150, 35), px(&stripe));
}

}  // namespace
