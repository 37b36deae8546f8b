// What the tree widget draws: the header over the rows, striped rows in the field colours, the
// selection band, the open and closed expanders and the texts.
#include "kxByteColor.h"
#include "kxControlsPaintTest.h"
#include "kxGuiDefaults.h"
#include "kxHeader.h"
#include "kxPalette.h"
#include "kxString.h"
#include "kxTreeWidget.h"
#include "kxTreeWidgetElement.h"

namespace {

class TreePaint : public ControlsPaint {
 protected:
  static kxTreeWidgetElement* row(const char* text) {
    kxTreeWidgetElement* r = kxTreeWidgetElement_ctor(nullptr, true);
    kxTreeWidgetElement_setText(r, kxString_newString(text), 0);
    return r;
  }
  static kxGLPixel colour(kxInt32 role) {
    const kxByteColor* c = kxPalette_getColor(kxGuiDefaults_getPalette(), role);
    return kxPx(c->r, c->g, c->b);
  }
  // The pixels of a square of 9 at (x, y).
  std::vector<kxGLPixel> box(int x, int y) const {
    std::vector<kxGLPixel> out;
    for (int j = 0; j < 9; ++j)
      for (int i = 0; i < 9; ++i) out.push_back(at(x + i, y + j));
    return out;
  }
};

TEST_F(TreePaint, RowsStripeUnderTheHeaderWithExpandersAndTheSelectionBand) {
  auto* tree = control<kxTreeWidget>({0, 0, 240, 200});
  kxTreeWidget_setColumnText(tree, kxString_newString("Name"), 0);
  kxTreeWidget_setColumnWidth(tree, 200, 0);
  kxTreeWidgetElement* alpha = row("Alpha");
  kxTreeWidgetElement_addChild(alpha, row("one"));
  kxTreeWidgetElement_addChild(alpha, row("two"));
  kxTreeWidgetElement* beta = row("Beta");
  kxTreeWidgetElement_addChild(beta, row("three"));
  kxTreeWidgetElement_setExpanded(beta, false);
  kxTreeWidgetElement* gamma = row("Gamma");
  for (kxTreeWidgetElement* r : {alpha, beta, gamma}) kxTreeWidget_addTopElement(tree, r);
  kxTreeWidgetElement_setSelected(gamma, true);
  paint(tree, 240, 200);

  const int hh = kxWidget_getHeight(tree->header);
  const int rh = alpha->rect.h;
  EXPECT_EQ(rh, kxFont_getHeight(font) + 8);
  auto top = [&](int i) { return hh + i * rh; };
  EXPECT_EQ(at(230, hh / 2), colour(kxPaletteRole_ButtonFace));
  EXPECT_EQ(at(220, top(0) + 2), colour(kxPaletteRole_FieldBackground));
  const kxByteColor* field = kxPalette_getColor(kxGuiDefaults_getPalette(), kxPaletteRole_FieldBackground);
  kxByteColor stripe = kxByteColor_lighter(field, 20);
  EXPECT_EQ(at(220, top(1) + 2), kxPx(stripe.r, stripe.g, stripe.b));
  EXPECT_EQ(at(220, top(4) + 2), colour(kxPaletteRole_Selection));
  EXPECT_EQ(at(220, top(5) + 2), colour(kxPaletteRole_FieldBackground));  // below the last row
  // Open and closed expanders differ, and a row without children has none.
  std::vector<kxGLPixel> open = box(6, top(0) + rh / 2 - 4), closed = box(6, top(3) + rh / 2 - 4);
  EXPECT_NE(open, closed);
  EXPECT_NE(open, box(6, top(4) + rh / 2 - 4));
  // Text ink in the content area of the first row, nothing in its indentation gap.
  bool ink = false;
  for (int x = 38; x < 80 && !ink; ++x) ink = at(x, top(0) + rh / 2) != colour(kxPaletteRole_FieldBackground);
  EXPECT_TRUE(ink);
  EXPECT_EQ(at(20, top(0) + rh / 2), colour(kxPaletteRole_FieldBackground));
  kxOOP_release(tree);
}

}  // namespace

namespace {

// The arrow sits 4 pixels after the title inside the section's text area, which starts at x = 4.
TEST_F(TreePaint, TheSortedSectionShowsItsArrowAndOtherOrdersNone) {
  auto* header = control<kxHeader>({0, 0, 200, 24});
  kxHeader_setNumSection(header, 2);
  kxHeader_setSectionTitle(header, kxString_newString("Name"), 0);
  const int arrowX = 4 + kxFont_calcTextWidth(font, kxString_newString("Name")) + 4;
  const int h = kxFont_getHeight(font) + 4;
  auto arrowInk = [&] {
    int ink = 0;
    for (int y = h / 2 - 6; y < h / 2 + 6; ++y)
      for (int x = arrowX; x < arrowX + 12; ++x) ink += at(x, y) != at(arrowX - 2, 1);
    return ink;
  };
  kxHeader_setSectionSortIndicator(header, 0, 2);
  paint(header, 200, 24, "-none");
  EXPECT_EQ(arrowInk(), 0);
  kxHeader_setSectionSortIndicator(header, 0, 1);
  paint(header, 200, 24, "-up");
  int up = arrowInk();
  EXPECT_GT(up, 10);
  std::vector<kxGLPixel> upPixels;
  for (int x = arrowX; x < arrowX + 12; ++x) upPixels.push_back(at(x, h / 2 - 3));
  kxHeader_setSectionSortIndicator(header, 0, 0);
  paint(header, 200, 24, "-down");
  std::vector<kxGLPixel> downPixels;
  for (int x = arrowX; x < arrowX + 12; ++x) downPixels.push_back(at(x, h / 2 - 3));
  EXPECT_NE(upPixels, downPixels);
  kxOOP_release(header);
}

}  // namespace
