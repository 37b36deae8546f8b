// What the controls draw: the push button's panel released and pressed, the progress fill.
#include <string>
#include <utility>

#include "kxControlsPaintTest.h"
#include "kxFont.h"
#include "kxGroupBox.h"
#include "kxLabel.h"
#include "kxPicture.h"
#include "kxProgressBar.h"
#include "kxPushButton.h"
#include "kxScrollBar.h"
#include "kxString.h"

namespace {

TEST_F(ControlsPaint, APressedButtonLooksPressedAndACheckedOneStaysSo) {
  auto* button = control<kxPushButton>({0, 0, 80, 30});
  kxString* text = kxString_ctor(nullptr, true);
  kxBaseButton_setText(button, kxString_set(text, "Next"));
  kxOOP_release(text);
  paint(button, 80, 30, "-released");
  kxGLPixel released = at(40, 15);
  EXPECT_NE(released, kxPx(0, 0, 0));  // a panel is drawn
  kxBaseButton_setPressed(button, true);
  paint(button, 80, 30, "-pressed");
  kxGLPixel pressed = at(40, 15);
  EXPECT_NE(pressed, released);
  kxBaseButton_setPressed(button, false);
  kxBaseButton_setCheckable(button, true);
  kxBaseButton_setChecked(button, true);
  paint(button, 80, 30, "-checked");
  EXPECT_NE(at(40, 15), released);
  kxOOP_release(button);
}

// The fill's right edge lies at round(w * fraction); the rest shows the button face.
TEST_F(ControlsPaint, TheProgressFillCoversItsFractionAndAnEmptyRangeShowsNone) {
  auto* bar = control<kxProgressBar>({0, 0, 200, 20});
  kxProgressBar_setRange(bar, 0, 3);
  kxProgressBar_setValue(bar, 1);
  paint(bar, 200, 20, "-third");
  kxGLPixel fill = at(3, 3), face = at(196, 3);
  EXPECT_NE(fill, face);
  EXPECT_EQ(at(65, 3), fill);   // round(200 / 3) = 67: the fill ends at x = 66
  EXPECT_EQ(at(69, 3), face);
  kxProgressBar_setRange(bar, 5, 5);
  paint(bar, 200, 20, "-empty");
  EXPECT_EQ(at(3, 3), face);
  kxOOP_release(bar);
}

TEST_F(ControlsPaint, LabelTextStartsEndsOrCentresByItsAlignment) {
  auto* label = control<kxLabel>({0, 0, 100, 20});
  kxString* text = kxString_ctor(nullptr, true);
  kxLabel_setText(label, kxString_set(text, "Install"));
  kxInt32 tw = kxFont_calcTextWidth(font, text);
  kxOOP_release(text);
  struct Case {
    kxInt32 align;
    int from, to;  // where the ink may lie: the text's box give or take its side bearings
  };
  const Case cases[] = {{0, 2, 2 + tw}, {1, 98 - tw, 98}, {2, 52 - tw / 2 - 1, 52 + tw / 2 + 1}, {3, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align);
    kxLabel_setTextAlign(label, c.align);
    paint(label, 100, 20, ("-" + std::to_string(c.align)).c_str());
    auto [first, last] = inkColumns(100, 20);
    if (c.from < 0) {
      EXPECT_EQ(first, -1);
      continue;
    }
    EXPECT_GE(first, c.from);
    EXPECT_LE(first, c.from + 2);
    EXPECT_LE(last, c.to);
    EXPECT_GE(last, c.to - 3);
  }
  kxOOP_release(label);
}

// The image's extent: centred at natural size (halves taken apart), or scaled to fit.
TEST_F(ControlsPaint, APictureCentresItsImageOrScalesItToFit) {
  struct Case {
    int iw, ih;
    bool fit;
    kxRect drawn;
  };
  const Case cases[] = {{40, 40, false, {30, 10, 40, 40}}, {41, 41, false, {30, 10, 41, 41}},
                        {10, 10, true, {20, 0, 60, 60}},   {200, 30, true, {0, 23, 100, 15}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.iw) + (c.fit ? " fit" : ""));
    auto* picture = control<kxPicture>({0, 0, 100, 60});
    kxPicture_setImage(picture, redImage(c.iw, c.ih));  // handed over
    kxPicture_setAutoResizeImage(picture, c.fit);
    paint(picture, 100, 60, ("-" + std::to_string(c.iw)).c_str());
    const kxRect& r = c.drawn;
    int in = c.fit ? 4 : 0;  // scaling filters the edges
    EXPECT_EQ(at(r.x + in, r.y + in), kxPx(255, 0, 0));
    EXPECT_EQ(at(r.x + r.w - 1 - in, r.y + r.h - 1 - in), kxPx(255, 0, 0));
    if (r.x > 0) {
      EXPECT_EQ(at(r.x - 1, r.y), kxPx(0, 0, 0));
    }
    if (r.y > 0) {
      EXPECT_EQ(at(r.x, r.y - 1), kxPx(0, 0, 0));
    }
    if (r.x + r.w < 100) {
      EXPECT_EQ(at(r.x + r.w, r.y), kxPx(0, 0, 0));
    }
    kxOOP_release(picture);
  }
}

// The content rect follows the title and the font; the frame's top line is the title box's bottom.
TEST_F(ControlsPaint, AGroupBoxKeepsItsContentInsideTheFrameUnderItsTitle) {
  auto* box = control<kxGroupBox>({0, 0, 120, 80});
  kxInt32 fh = kxFont_getHeight(font);
  EXPECT_EQ(kxWidget_getContentRect(box), (kxRect{3, 3, 114, 74}));
  kxString* title = kxString_ctor(nullptr, true);
  kxGroupBox_setTitle(box, kxString_set(title, "Options"));
  EXPECT_EQ(kxWidget_getContentRect(box), (kxRect{3, fh + 7, 114, 80 - fh - 14}));
  kxGroupBox_setTitle(box, nullptr);  // keeps the title
  EXPECT_STREQ(kxString_get(kxGroupBox_getTitle(box)), "Options");
  kxRect bigger{0, 0, 140, 100};
  kxWidget_setRect(box, &bigger);
  EXPECT_EQ(kxWidget_getContentRect(box), (kxRect{3, fh + 7, 134, 100 - fh - 14}));
  paint(box, 140, 100);
  kxGLPixel line = at(60, fh + 5);
  EXPECT_FALSE(line == kxPx(0, 0, 0));
  EXPECT_EQ(at(60, 98), line);   // the bottom line at h - 2
  EXPECT_EQ(at(60, 50), kxPx(0, 0, 0));  // no background
  kxGroupBox_setTitle(box, kxString_set(title, ""));
  EXPECT_EQ(kxWidget_getContentRect(box), (kxRect{3, 3, 134, 94}));
  kxOOP_release(title);
  kxOOP_release(box);
}

// The slider sits where its rectangle says, over the track's field colour.
TEST_F(ControlsPaint, AScrollBarDrawsItsSliderWhereTheValuePutsIt) {
  auto* bar = control<kxScrollBar>({0, 0, 18, 200});
  kxBaseSlider_setValue(bar, 100);  // slider (1, 169, 16, 15)
  paint(bar, 18, 200);
  kxGLPixel track = at(9, 100), slider = at(9, 176);
  EXPECT_FALSE(track == slider);
  EXPECT_EQ(at(9, 30), track);
  kxOOP_release(bar);
}

}  // namespace
