// The colour wheel and the colour picker: the wheel's pixels, picks by the mouse through the GUI
// manager's loop (on the rim, outside, before the wheel has pixels), brightness, and the picker's
// sliders, spin boxes and wheel kept in step with one colour.
#include "kxColorPickerWidget.h"
#include "kxColorWheel.h"
#include "kxColorWidget.h"
#include "kxImage.h"
#include "kxIntSpinBox.h"
#include "kxPopupWidget.h"
#include "kxSlider.h"
#include "kxTypedArrays.h"
#include "kxViewsTestKit.h"

// Remembers the last colour a "sigValueChanged" carried and counts the emissions.
#define kxColorTestListener_METHODS(X, C)
// A listener object: count goes up on each "sigValueChanged" and last keeps the colour it carried.
struct kxColorTestListener : kxSigSlot {
  KX_MEMBERS(kxColorTestListener, kxSigSlot)
  kxInt32 count;
  kxByteColor last;
};
KX_CLASS(kxColorTestListener)
KX_DEFINE_CLASS(kxColorTestListener)

namespace {

kxByteColor pixel(kxImage* image, int x, int y) {
  // Value-initialised, so every channel reads 0 if getPixel leaves it unwritten.
  kxByteColor c{};
  kxImage_getPixel(image, x, y, &c.r, &c.g, &c.b, &c.a);
  return c;
}

// The image pixel under widget point (x, y) of a wheel, as a pick maps it.
kxByteColor under(kxColorWheel* wheel, int x, int y) {
  // The image is a square centred in the widget: subtracting the widget centre and adding R maps a
  // widget point into the image. For a 200 x 100 widget with a 100-pixel image, R is 50 and point
  // (100, 50) reads pixel (50, 50); the casts truncate toward zero.
  int R = kxImage_getWidth(wheel->image) / 2;
  double mx = kxWidget_getWidth(wheel) / 2.0, my = kxWidget_getHeight(wheel) / 2.0;
  return pixel(wheel->image, static_cast<int>(x - mx + R), static_cast<int>(y - my + R));
}

void wheelHeard(kxColorTestListener* self, const kxByteColor* c) {
  ++self->count;
  self->last = *c;
}

// Returns a new listener connected to sender; the caller releases it.
kxColorTestListener* listen(kxSigSlot* sender) {
  kxColorTestListener* l = kxColorTestListener_ctor(nullptr, true);
  l->count = 0;
  l->last = {};
  kxSigSlot_connect(sender, "sigValueChanged", l, "heard", &wheelHeard);
  return l;
}

TEST(ColorWheelImage, HuesRunAroundTheCentreAndSaturationOutwards) {
  kxImage* image = kxColorWheel_buildImage(140, 255);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(kxImage_getWidth(image), 140);
  struct Case {
    int x, y;
    kxByteColor expected;
  };
  // Points just inside the rim of the 140-pixel image, one between rim and centre, the centre,
  // which is opaque white, and the corner outside the circle, which is fully transparent.
  const Case cases[] = {
      {70, 1, {255, 3, 3, 255}},     {1, 70, {129, 255, 3, 255}},   {70, 139, {3, 255, 255, 255}},
      {139, 70, {129, 3, 255, 255}}, {35, 35, {255, 209, 74, 255}}, {70, 70, {255, 255, 255, 255}},
      {0, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(pixel(image, c.x, c.y), c.expected) << c.x << "," << c.y;
  kxOOP_release(image);
  // At brightness 0 every point inside the circle is opaque black, while the corner stays
  // transparent.
  image = kxColorWheel_buildImage(140, 0);
  EXPECT_EQ(pixel(image, 70, 1), (kxByteColor{0, 0, 0, 255}));
  EXPECT_EQ(pixel(image, 35, 35), (kxByteColor{0, 0, 0, 255}));
  EXPECT_EQ(pixel(image, 0, 0), (kxByteColor{0, 0, 0, 0}));
  kxOOP_release(image);
  // Sides 0 and 1 still give an image; at side 1 the only pixel is transparent.
  for (int side : {0, 1}) {
    image = kxColorWheel_buildImage(side, 255);
    ASSERT_NE(image, nullptr);
    if (side == 1) {
      EXPECT_EQ(pixel(image, 0, 0), (kxByteColor{0, 0, 0, 0}));
    }
    kxOOP_release(image);
  }
}

class ColorWheel : public kxViewsTest {
 protected:
  void SetUp() override {
    kxViewsTest::SetUp();
    wheel = kxColorWheel_ctor(nullptr, true);
  }
  // The event goes through the GUI manager's queue, and frame() runs the loop that delivers it.
  void press(int x, int y) {
    mouse(kxEventType_MousePress, x, y);
    frame();
  }
  void release(int x, int y) {
    mouse(kxEventType_MouseRelease, x, y);
    frame();
  }
  kxColorWheel* wheel = nullptr;
};

TEST_F(ColorWheel, ASizeRebuildsTheImageAndCentresTheCursor) {
  // The preferred and the minimum size are both 140 x 140 before the wheel is shown.
  EXPECT_EQ(kxWidget_getPreferredSize(wheel), (kxSize{140, 140}));
  EXPECT_EQ(kxWidget_getPreferredMinimumSize(wheel), (kxSize{140, 140}));
  // Shown at 200 x 100, the image takes the smaller side, 100, and the cursor starts at the widget
  // centre, (100, 50).
  show(wheel, {0, 0, 200, 100});
  EXPECT_EQ(kxImage_getWidth(wheel->image), 100);
  EXPECT_EQ(kxImage_getHeight(wheel->image), 100);
  EXPECT_EQ(wheel->cursorX, 100);
  EXPECT_EQ(wheel->cursorY, 50);
}

TEST_F(ColorWheel, APressPicksThePointsColourAndADragFollowsUntilTheRelease) {
  show(wheel, {0, 0, 140, 140});
  kxColorTestListener* heardValues = listen(wheel);
  press(35, 35);
  EXPECT_EQ(*kxColorWheel_getValue(wheel), (kxByteColor{255, 209, 74, 255}));
  EXPECT_EQ(wheel->cursorX, 35);
  // A move while the button is held picks again at the new point.
  mouse(kxEventType_MouseMove, 70, 139);
  frame();
  EXPECT_EQ(*kxColorWheel_getValue(wheel), (kxByteColor{3, 255, 255, 255}));
  release(70, 139);
  // After the release a move picks nothing: the value stays and only the press and the one drag
  // are heard, a count of 2.
  mouse(kxEventType_MouseMove, 70, 1);
  frame();
  EXPECT_EQ(*kxColorWheel_getValue(wheel), (kxByteColor{3, 255, 255, 255}));
  EXPECT_EQ(heardValues->count, 2);
  EXPECT_EQ(heardValues->last, (kxByteColor{3, 255, 255, 255}));
  kxOOP_release(heardValues);
}

TEST_F(ColorWheel, PicksOutsideTheWheelLandOnTheRimAlongTheLineFromTheCentre) {
  show(wheel, {0, 0, 140, 140});
  struct Case {
    int x, y;
    int cx, cy;
  };
  // Right and bottom rim points map one past the image: the pixel just inside is read.
  const Case cases[] = {{139, 70, 139, 70}, {300, 70, 140, 70}, {70, 400, 70, 140}, {-50, 70, 0, 70}, {70, -9, 70, 0}};
  for (const Case& c : cases) {
    kxColorWheel_pick(wheel, c.x, c.y, 70);
    EXPECT_EQ(wheel->cursorX, c.cx) << c.x << "," << c.y;
    EXPECT_EQ(wheel->cursorY, c.cy) << c.x << "," << c.y;
  }
  kxColorWheel_pick(wheel, 300, 70, 70);
  EXPECT_EQ(*kxColorWheel_getValue(wheel), pixel(wheel->image, 139, 70));
  // The corner offset (69, 69) is 69 times the square root of 2 long; scaled to 70 it gives 70 +
  // 70 * 69 / 97.58, about 49.5, so the cursor x is 119.
  press(139, 139);  // the corner: onto the rim on the diagonal
  EXPECT_EQ(wheel->cursorX, 70 + static_cast<int>(70 * 69 / (69 * 1.41421356237)));
  release(139, 139);
}

TEST_F(ColorWheel, NothingIsPickedWhileTheWheelHasNoPixels) {
  kxColorTestListener* heardValues = listen(wheel);
  // With no image yet, neither the pick nor the brightness emits, and the value stays opaque
  // white.
  kxColorWheel_pick(wheel, 5, 5, 70);
  kxColorWheel_setBrightness(wheel, 10);
  EXPECT_EQ(heardValues->count, 0);
  EXPECT_EQ(*kxColorWheel_getValue(wheel), (kxByteColor{255, 255, 255, 255}));
  // A 1 x 1 wheel has a one-pixel image whose only pixel is transparent, so the pick reads 0 in
  // every channel.
  show(wheel, {0, 0, 1, 1});
  kxColorWheel_pick(wheel, 5, 5, 0);
  EXPECT_EQ(*kxColorWheel_getValue(wheel), (kxByteColor{0, 0, 0, 0}));
  kxOOP_release(heardValues);
}

TEST_F(ColorWheel, BrightnessPicksAgainAtTheCursor) {
  show(wheel, {0, 0, 140, 140});
  // Brightness rebuilds and picks again at the cursor, still at the centre, giving a grey of level
  // 128.
  kxColorWheel_setBrightness(wheel, 128);
  EXPECT_EQ(*kxColorWheel_getValue(wheel), (kxByteColor{128, 128, 128, 255}));
  kxColorWheel_pick(wheel, 70, 1, 70);
  // After a pick on the top rim, brightness 0 turns that point black.
  kxColorWheel_setBrightness(wheel, 0);
  EXPECT_EQ(*kxColorWheel_getValue(wheel), (kxByteColor{0, 0, 0, 255}));
}

TEST_F(ColorWheel, SetValueAnnouncesWithoutMovingTheCursor) {
  show(wheel, {0, 0, 140, 140});
  kxColorTestListener* heardValues = listen(wheel);
  const kxByteColor c{1, 2, 3, 4};
  // A colour is announced once and stored without moving the cursor; the null that follows is
  // ignored, so the count stays 1.
  kxColorWheel_setValue(wheel, &c);
  kxColorWheel_setValue(wheel, nullptr);
  EXPECT_EQ(heardValues->count, 1);
  EXPECT_EQ(heardValues->last, c);
  EXPECT_EQ(wheel->cursorX, 70);
  kxOOP_release(heardValues);
}

// ---- picker -----------------------------------------------------------------------------------

class ColorPicker : public kxViewsTest {
 protected:
  void SetUp() override {
    kxViewsTest::SetUp();
    picker = kxColorPickerWidget_ctor(nullptr, true);
    show(picker, {0, 0, 300, 300});
    // A listener on the picker itself, not on its wheel, so every count below is the picker's
    // announcements.
    heardValues = listen(picker);
  }
  void TearDown() override {
    kxOOP_release(heardValues);
    kxViewsTest::TearDown();
  }
  // Four sliders then four spin boxes, each ordered red, green, blue, alpha, as the values set in
  // these tests show.
  std::vector<int> controls() {
    std::vector<int> out;
    for (int i = 0; i < 4; ++i) out.push_back(kxBaseSlider_getValue(picker->sliders[i]));
    for (int i = 0; i < 4; ++i) out.push_back(kxIntSpinBox_getValue(picker->spinBoxes[i]));
    return out;
  }
  kxColorPickerWidget* picker = nullptr;
  kxColorTestListener* heardValues = nullptr;
};

TEST_F(ColorPicker, SetValueMovesEveryControlAndAnnouncesOnce) {
  kxInt32 cx = picker->wheel->cursorX, cy = picker->wheel->cursorY;
  const kxByteColor c{10, 20, 30, 40};
  // One setValue moves all eight controls and the wheel's value, announces once, and leaves the
  // wheel cursor where it was.
  kxColorPickerWidget_setValue(picker, &c);
  EXPECT_EQ(controls(), (std::vector<int>{10, 20, 30, 40, 10, 20, 30, 40}));
  EXPECT_EQ(heardValues->count, 1);
  EXPECT_EQ(*kxColorPickerWidget_getValue(picker), c);
  EXPECT_EQ(*kxColorWheel_getValue(picker->wheel), c);
  EXPECT_EQ(picker->wheel->cursorX, cx);
  EXPECT_EQ(picker->wheel->cursorY, cy);
}

TEST_F(ColorPicker, SlidersAndSpinBoxesChangeTheirChannel) {
  // Slider 0 changes red alone; the other channels keep their 255.
  kxBaseSlider_setValue(picker->sliders[0], 0);
  EXPECT_EQ(heardValues->count, 1);
  EXPECT_EQ(heardValues->last, (kxByteColor{0, 255, 255, 255}));
  // Spin box 3 changes alpha, and the matching slider and the wheel follow it.
  kxIntSpinBox_setValue(picker->spinBoxes[3], 7);
  EXPECT_EQ(*kxColorPickerWidget_getValue(picker), (kxByteColor{0, 255, 255, 7}));
  EXPECT_EQ(controls(), (std::vector<int>{0, 255, 255, 7, 0, 255, 255, 7}));
  EXPECT_EQ(*kxColorWheel_getValue(picker->wheel), (kxByteColor{0, 255, 255, 7}));
}

TEST_F(ColorPicker, APickOnTheWheelReachesThePickerAndItsControls) {
  const kxByteColor c{10, 20, 30, 40};
  kxColorPickerWidget_setValue(picker, &c);
  kxColorWheel* wheel = picker->wheel;
  kxPoint at = kxWidget_getAbsolutePos(wheel);
  kxInt32 side = kxImage_getWidth(wheel->image);
  ASSERT_GT(side, 100);
  // A point above the wheel centre by a quarter of the image side, so inside the circle; its
  // colour is read through under before the press.
  kxInt32 x = kxWidget_getWidth(wheel) / 2, y = kxWidget_getHeight(wheel) / 2 - side / 4;
  kxByteColor expected = under(wheel, x, y);
  mouse(kxEventType_MousePress, at.x + x, at.y + y);
  mouse(kxEventType_MouseRelease, at.x + x, at.y + y);
  frame();
  EXPECT_EQ(*kxColorPickerWidget_getValue(picker), expected);
  EXPECT_EQ(expected.a, 255);
  EXPECT_EQ(controls(),
            (std::vector<int>{expected.r, expected.g, expected.b, 255, expected.r, expected.g, expected.b, 255}));
  // Two announcements: the setValue and the pick; the pick also resets alpha to 255 from the 40
  // set before.
  EXPECT_EQ(heardValues->count, 2);
}

TEST_F(ColorPicker, TheBrightnessSliderRebuildsTheWheelAndPicksAtItsCursor) {
  // The slider sets the wheel's brightness, which rebuilds the image and picks again at the
  // cursor.
  kxBaseSlider_setValue(picker->brightnessSlider, 100);
  EXPECT_EQ(picker->wheel->brightness, 100);
  kxColorWheel* wheel = picker->wheel;
  kxByteColor expected = under(wheel, wheel->cursorX, wheel->cursorY);
  EXPECT_EQ(expected.r, 100);  // the cursor sits at the centre: grey of level 100, near enough
  EXPECT_EQ(*kxColorPickerWidget_getValue(picker), expected);
  EXPECT_EQ(controls(),
            (std::vector<int>{expected.r, expected.g, expected.b, 255, expected.r, expected.g, expected.b, 255}));
}

// The colour swatch of the inspector opens a picker in its popup and takes every colour it picks.
TEST_F(ColorWheel, ASwatchOpensAPickerAndTakesWhatItPicks) {
  kxColorWidget* swatch = kxColorWidget_ctor(nullptr, true);
  const kxByteColor teal{0, 128, 128, 255};
  kxColorWidget_setValue(swatch, &teal);
  // The click lands at (310, 260), inside this 24 x 22 swatch, and opens its popup.
  show(swatch, {300, 250, 24, 22});
  click(310, 260);
  kxPtrArray* found = kxPtrArray_ctor(nullptr, true);
  // Exactly one picker must exist under root after the click, found by its class name.
  kxTree_getAllChildren(root, "kxColorPickerWidget", found);
  ASSERT_EQ(kxContainer_getSize(found), 1);
  auto* picker = static_cast<kxColorPickerWidget*>(kxArray_getAt(found, 0));
  kxOOP_release(found);
  EXPECT_EQ(*kxColorPickerWidget_getValue(picker), teal) << "the picker starts at the swatch's colour";
  EXPECT_EQ(*kxColorWidget_getValue(swatch), teal);
  kxBaseSlider_setValue(picker->sliders[1], 0);
  // Setting slider 1 to 0 zeroes green, and the swatch takes the new colour at once.
  EXPECT_EQ(*kxColorWidget_getValue(swatch), (kxByteColor{0, 0, 128, 255}));
  frame();
  kxColorWheel* wheel = picker->wheel;
  kxPoint at = kxWidget_getAbsolutePos(wheel);
  // A point 20 left of and 10 below the wheel centre, inside the circle; its pixel is the expected
  // colour for both swatch and picker.
  int x = kxWidget_getWidth(wheel) / 2 - 20, y = kxWidget_getHeight(wheel) / 2 + 10;
  kxByteColor expected = under(wheel, x, y);
  mouse(kxEventType_MousePress, at.x + x, at.y + y);
  mouse(kxEventType_MouseRelease, at.x + x, at.y + y);
  frame();
  EXPECT_EQ(*kxColorWidget_getValue(swatch), expected);
  EXPECT_EQ(*kxColorPickerWidget_getValue(picker), expected);
}

}  // namespace
