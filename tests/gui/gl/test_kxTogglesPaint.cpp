// What the check box, radio button, separator and slider draw, read back at exact pixels.
#include <string>

#include "kxByteColor.h"
#include "kxCheckBox.h"
#include "kxControls.h"
#include "kxImageData.h"
#include "kxIntSpinBox.h"
#include "kxLineEdit.h"
#include "kxControlsPaintTest.h"
#include "kxPalette.h"
#include "kxRadioButton.h"
#include "kxSeparator.h"
#include "kxSlider.h"
#include "kxString.h"
#include "kxToolButton.h"

namespace {

using TogglesPaint = ControlsPaint;

// Passes only r, g and b on, so pixel comparisons ignore the colour's alpha.
kxGLPixel togglePx(const kxByteColor& c) { return kxPx(c.r, c.g, c.b); }
// Dereferences the colour the control resolves for a palette role, so the expected pixels follow
// the control's palette rather than fixed values.
kxGLPixel toggleRole(kxWidget* w, kxInt32 r) { return togglePx(*kxControls_color(w, r)); }

// Builds a control through the fixture and gives it a label; the temporary string is released
// right after setText, and the tests read the text back with kxBaseButton_getText.
template <class W>
W* labelled(const char* text, kxRect rect) {
  W* w = control<W>(rect);
  kxString* s = kxString_ctor(nullptr, true);
  kxBaseButton_setText(w, kxString_set(s, text));
  kxOOP_release(s);
  return w;
}

TEST_F(TogglesPaint, ACheckedBoxTakesTheSelectionColourAndTheMarkAndTheTextStartsAt20) {
  auto* box = labelled<kxCheckBox>("Desktop icon", {0, 0, 140, 20});
  kxString* text = kxBaseButton_getText(box);
  // Width is the text plus 20 for the box column before it; height is the font's height but never
  // below 16, e.g. a 14-pixel font gives 16 and an 18-pixel font gives 18.
  kxSize want{kxFont_calcTextWidth(font, text) + 20, std::max(kxFont_getHeight(font), 16)};
  EXPECT_EQ(kxWidget_getPreferredSize(box), want);
  paint(box, 140, 20, "-unchecked");
  EXPECT_EQ(at(8, 10), toggleRole(box, kxPaletteRole_ButtonFace));
  EXPECT_EQ(at(18, 10), kxPx(0, 0, 0));  // the gap before the text; not opaque
  // The first ink column is 0 because the box starts at the left edge.
  auto [first, last] = inkColumns(140, 20);
  EXPECT_EQ(first, 0);
  kxBaseButton_setChecked(box, true);
  paint(box, 140, 20, "-checked");
  EXPECT_EQ(at(2, 4), toggleRole(box, kxPaletteRole_Selection));
  // Scans x 1..14 and y 3..16, counting pixels that differ from the selection fill; more than 10
  // such pixels means a mark was drawn over it.
  int marked = 0;  // the mark's ink inside the box
  for (int y = 3; y < 17; ++y)
    for (int x = 1; x < 15; ++x) marked += at(x, y) != toggleRole(box, kxPaletteRole_Selection);
  EXPECT_GT(marked, 10);
  kxOOP_release(box);
}

TEST_F(TogglesPaint, ACheckedRadioButtonShowsASquareMarkInALighterBox) {
  auto* radio = labelled<kxRadioButton>("Option", {0, 0, 100, 24});
  paint(radio, 100, 24, "-unchecked");
  // An unchecked radio box is the button face lightened by 10.
  kxGLPixel face = togglePx(kxByteColor_lighter(kxControls_color(radio, kxPaletteRole_ButtonFace), 10));
  EXPECT_EQ(at(8, 12), face);
  kxBaseButton_setChecked(radio, true);
  paint(radio, 100, 24, "-checked");
  EXPECT_EQ(at(8, 12), toggleRole(radio, kxPaletteRole_Selection));
  EXPECT_EQ(at(4, 8), toggleRole(radio, kxPaletteRole_Selection));    // the mark's corners: (4, 8) ..
  EXPECT_EQ(at(11, 15), toggleRole(radio, kxPaletteRole_Selection));  // .. (11, 15)
  // Columns 3 and 12 on row 12 still show the face, so the mark stays within x 4..11.
  EXPECT_EQ(at(3, 12), face);
  EXPECT_EQ(at(12, 12), face);
  kxOOP_release(radio);
}

// Only the line is drawn: the black behind the separator shows around it.
TEST_F(TogglesPaint, ASeparatorDrawsOnlyItsLine) {
  auto* sep = control<kxSeparator>({0, 0, 5, 30});
  // The separator's line is the button face darkened by 20.
  kxGLPixel line = togglePx(kxByteColor_darker(kxControls_color(sep, kxPaletteRole_ButtonFace), 20));
  paint(sep, 5, 30, "-vertical");
  EXPECT_EQ(at(3, 15), line);
  EXPECT_EQ(at(0, 15), kxPx(0, 0, 0));
  // Rows 1 and 28 stay black, so the vertical line is inset from both ends; x 1 and 98 check the
  // same for the horizontal case.
  EXPECT_EQ(at(3, 1), kxPx(0, 0, 0));
  EXPECT_EQ(at(3, 28), kxPx(0, 0, 0));
  // Orientation 0 with the wide rect below gives the horizontal line that is checked at row 3.
  kxWidget_setOrientation(sep, 0);
  kxRect across{0, 0, 100, 5};
  kxWidget_setRect(sep, &across);
  paint(sep, 100, 5, "-horizontal");
  EXPECT_EQ(at(50, 3), line);
  EXPECT_EQ(at(50, 0), kxPx(0, 0, 0));
  EXPECT_EQ(at(1, 3), kxPx(0, 0, 0));
  EXPECT_EQ(at(98, 3), kxPx(0, 0, 0));
  kxOOP_release(sep);
}

TEST_F(TogglesPaint, TheSliderHandleSitsWhereTheValuePutsItOverADimGroove) {
  auto* slider = control<kxSlider>({0, 0, 110, 16});
  kxBaseSlider_setValue(slider, 50);
  paint(slider, 110, 16, "-50");
  // The groove is the selection colour darkened by 50, sampled on both sides of the handle.
  kxGLPixel groove = togglePx(kxByteColor_darker(kxControls_color(slider, kxPaletteRole_Selection), 50));
  EXPECT_EQ(at(20, 8), groove);
  EXPECT_EQ(at(90, 8), groove);
  EXPECT_NE(at(55, 8), groove);  // the handle covers the groove at 50 .. 59
  EXPECT_EQ(at(20, 2), kxPx(0, 0, 0));  // not opaque: nothing above the handle
  kxOOP_release(slider);
}

// Type 1: the image at the left edge scaled to 20 x 20, the text 2 pixels after it.
TEST_F(TogglesPaint, AToolButtonShowsItsImageThenItsTextAndFillsWhenChecked) {
  auto* tool = labelled<kxToolButton>("Open", {0, 0, 80, 24});
  kxImage* red = redImage(32, 32);
  // The reference taken here is dropped right after setImage, so the test holds no count of its
  // own once the button has the image.
  kxBaseClass_ref(red);
  kxBaseButton_setImage(tool, red);
  kxBaseClass_unRef(red);
  kxToolButton_setType(tool, kxToolButtonType_ImageText);
  kxInt32 tw = kxFont_calcTextWidth(font, kxBaseButton_getText(tool));
  // The width is 20 for the image, the text and 4 more; the height is the font plus 4 but at least
  // 20, e.g. a 14-pixel font gives 20.
  EXPECT_EQ(kxWidget_getPreferredSize(tool), (kxSize{20 + tw + 4, std::max(20, kxFont_getHeight(font) + 4)}));
  paint(tool, 80, 24, "-plain");
  // Red at rows 2 and 21 puts the 20-pixel image centred in the 24-pixel height; column 20 is the
  // black gap.
  EXPECT_EQ(at(0, 2), kxPx(255, 0, 0));
  EXPECT_EQ(at(19, 21), kxPx(255, 0, 0));
  EXPECT_EQ(at(20, 12), kxPx(0, 0, 0));
  auto [first, last] = inkColumns(80, 24);
  // The text starts 2 pixels after the image, at x 22.
  EXPECT_LE(last, 22 + tw);
  kxBaseButton_setCheckable(tool, true);
  kxBaseButton_setChecked(tool, true);
  paint(tool, 80, 24, "-checked");
  EXPECT_EQ(at(1, 3), kxPx(255, 0, 0));  // one pixel right and down
  // When checked, the selection fill covers the whole button, up to the corner at (79, 0).
  EXPECT_EQ(at(0, 2), toggleRole(tool, kxPaletteRole_Selection));
  EXPECT_EQ(at(79, 0), toggleRole(tool, kxPaletteRole_Selection));
  kxOOP_release(tool);
}

// The field left of the arrows' column: its background, the number at its left, the two arrows.
TEST_F(TogglesPaint, ASpinBoxShowsItsNumberInTheFieldBesideTwoArrows) {
  auto* spin = control<kxIntSpinBox>({0, 0, 100, 24});
  kxWidget_refit(spin);
  kxIntSpinBox_setValue(spin, 42);
  EXPECT_EQ(kxWidget_getPreferredSize(spin).h, kxWidget_getPreferredSize(spin->lineEdit).h);
  kxWidget_refit(spin);
  paint(spin, 100, 24, "-42");
  kxRect up = spin->upButton->rect, down = spin->downButton->rect;
  // The up button sits flush with the right edge, and the down button lies directly beneath it.
  EXPECT_EQ(up.x + up.w, 100);
  EXPECT_EQ(down.y, up.y + up.h);
  kxGLPixel field = toggleRole(spin, kxPaletteRole_FieldBackground);
  EXPECT_EQ(spin->lineEdit->rect.x + spin->lineEdit->rect.w + 2, up.x);  // the editor, 2 apart
  EXPECT_EQ(at(up.x - 8, 12), field);
  int ink = 0;
  for (int x = 3; x < 30; ++x)
    for (int y = 4; y < 20; ++y) ink += at(x, y) != field;
  EXPECT_GT(ink, 20);  // "42"
  int arrows = 0;
  // The arrows are counted against the black behind the control.
  for (int x = up.x; x < 100; ++x)
    for (int y = 0; y < 24; ++y) arrows += at(x, y) != kxPx(0, 0, 0);
  EXPECT_GT(arrows, 10);
  kxOOP_release(spin);
}

}  // namespace
