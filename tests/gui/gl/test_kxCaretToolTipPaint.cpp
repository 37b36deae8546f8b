// The caret and the tooltip as a person sees them: the caret's line and its blink, driven by the
// GUI manager's frames on the timers' clock; a tooltip shown after hovering, read back from the
// painted window and saved as a screenshot.
#include <algorithm>

#include "kxApplication.h"
#include "kxCaret.h"
#include "kxFontManager.h"
#include "kxGuiDefaults.h"
#include "kxGuiManager.h"
#include "kxMouseEvent.h"
#include "kxPalette.h"
#include "kxTimersThread.h"
#include "kxToolTip.h"
#include "kxToolTipWidget.h"
#include "kxWidgetPaintTest.h"
#include "kxfonts.h"
#include "kxgraphics.h"
#include "kxtext.h"

namespace {

// The timers read this value through fakeClock, so frameAt sets the time exactly and the blink
// never depends on the real clock.
kxInt64 fakeNow = 0;
kxInt64 fakeClock() { return fakeNow; }

kxWidget* widget(kxWidget* parent, kxRect rect) {
  kxWidget* w = kxWidget_ctor(nullptr, true);
  if (parent) kxTree_addChild(parent, w);
  kxWidget_setRect(w, &rect);
  return w;
}

// Extent of the pixels of one colour in the last painted image.
struct kxInk {
  // Starts as an empty box, with left and top far beyond any image and right and bottom at -1. A
  // colour that is never found leaves right at -1, which the caret checks read as not drawn.
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

// A GUI manager with a w x h main widget, whose frames run the timers at the fake time.
class TipAndCaret : public kxWidgetPaintTest {
 protected:
  static void SetUpTestSuite() {
    kxWidgetPaintTest::SetUpTestSuite();
    kxgraphicsClassInit();
    kxfontsClassInit();
    kxtextClassInit();
    kxFontManager_registerFontHandler("kxTTFFontHandler");
    kxFontManager_loadFonts(KX_DEJAVU_DIR);
  }
  void SetUp() override {
    kxWidgetPaintTest::SetUp();
    // The clock is swapped in before the manager or any caret exists, so every timer they start
    // counts from fakeNow.
    kxTimersThread_setClock(&fakeClock);
    fakeNow = 1000;
    app = kxApplication_ctor(nullptr, true);
    manager = kxGuiManager_ctor(nullptr, true);
    kxGuiDefaults_setFont(kxFontManager_getFont("DejaVu Sans", "14", "n"));
  }
  void TearDown() override {
    kxOOP_release(manager);
    kxOOP_release(root);
    kxOOP_release(app);
    // The clock setter is process-wide, so the real clock is put back for the tests that run
    // later.
    kxTimersThread_setClock(nullptr);
    kxGuiDefaults_release();
    kxWidgetPaintTest::TearDown();
  }
  void window(int w, int h) {
    root = widget(nullptr, {0, 0, w, h});
    kxGuiManager_setMainWidget(manager, root);
  }
  // One loop pass is one frame, run at the given time.
  void frameAt(kxInt64 now) {
    fakeNow = now;
    kxGuiManager_loop(manager);
  }
  void pushMouse(kxInt32 type, int x, int y) {
    kxMouseEvent* e = kxMouseEvent_ctor(nullptr, true);
    // A move carries no button; a press or a release carries the left one.
    kxMouseEvent_mouseEvent(e, nullptr, type, 0, type == kxEventType_MouseMove ? 0 : kxMouseButton_Left, x, y);
    kxGuiManager_pushEvent(manager, e);
  }
  kxInk ink(kxGLPixel colour, int w, int h) const {
    kxInk box;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (at(x, y) == colour) {
          // Grows the box to take in each matching pixel.
          box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
        }
    return box;
  }
  static kxGLPixel pixelOf(kxByteColor c) { return kxPx(c.r, c.g, c.b); }

  kxApplication* app = nullptr;
  kxGuiManager* manager = nullptr;
  kxWidget* root = nullptr;
};

TEST_F(TipAndCaret, CaretLineAndBlink) {
  window(40, 30);
  kxCaret* caret = kxCaret_ctor(nullptr, true);
  ASSERT_NE(caret, nullptr);
  EXPECT_EQ(kxCaret_getColor(caret), *kxPalette_getColor(kxGuiDefaults_getPalette(), kxPaletteRole_Caret));
  kxByteColor green{0, 255, 0, 255};
  kxCaret_setColor(caret, &green);
  kxCaret_setPos(caret, kxPoint{10, 5});
  kxCaret_setSize(caret, 14);
  kxPoint origin{3, 2};
  // Each call paints only the caret into a fresh image and returns the box of its green pixels.
  auto drawn = [&](const char* suffix) {
    paintWith(40, 30, suffix, [&](kxPainter* p) { kxCaret_paint(caret, p, &origin); });
    return ink(pixelOf(green), 40, 30);
  };
  kxInk line = drawn("_shown");
  // The caret at (10,5), drawn with origin (3,2), lands at x 10-3=7 from y 5-2=3; its size of 14
  // ends the line at y 16 or 17.
  EXPECT_EQ(line.left, 7);
  EXPECT_EQ(line.right, 7);
  EXPECT_EQ(line.top, 3);
  EXPECT_GE(line.bottom, 16);
  EXPECT_LE(line.bottom, 17);
  // The caret was made at 1000, so this frame at 600000 is 599000 later, one short of a 600000
  // interval; the next frame, at 601000, reaches it.
  frameAt(fakeNow + 599000);
  EXPECT_EQ(drawn("_early").right, 7) << "no tick before the interval";
  frameAt(fakeNow + 1000);
  EXPECT_EQ(drawn("_hidden").right, -1) << "one tick hides it";
  frameAt(fakeNow + 600000);
  EXPECT_EQ(drawn("_again").right, 7) << "the next shows it again";
  kxCaret_setVisible(caret, 0);
  EXPECT_EQ(drawn("_off").right, -1);
  kxCaret_setVisible(caret, 1);
  // Visible again with a 300000 blink time, it is hidden by the frame one such interval later.
  kxCaret_setBlinkTime(caret, 300000);
  EXPECT_EQ(kxCaret_getBlinkTime(caret), 300000);
  frameAt(fakeNow + 300000);
  EXPECT_EQ(drawn("_fast").right, -1);
  kxOOP_release(caret);
}

TEST_F(TipAndCaret, TooltipAfterHover) {
  window(500, 450);
  kxWidget_setOpaque(root, true);
  kxWidget* button = widget(root, {60, 60, 120, 40});
  // The markup asks for a bold word and a red word after a line break; only the red word's pixels
  // are measured below.
  kxWidget_setToolTip(button, "@b;Next;b@ continues\\nthe @fg 200,0,0,255;setup;fg@");
  pushMouse(kxEventType_MouseMove, 100, 80);
  // The first frame takes in the move over the button; the frame 800000 later is when the tip is
  // expected to show.
  frameAt(fakeNow);
  frameAt(fakeNow + 800000);
  kxToolTipWidget* tip = kxToolTip_getWidget();
  ASSERT_NE(tip, nullptr);
  ASSERT_TRUE(kxWidget_isVisible(tip));
  kxRect r = *kxWidget_getRect(tip);
  // The tip's left edge sits at the pointer's x of 100.
  EXPECT_EQ(r.x, 100);
  EXPECT_GT(r.w, 60);
  EXPECT_GT(r.h, 2 * 14);
  paint(root, 500, 450);
  kxPalette* palette = kxGuiDefaults_getPalette();
  kxGLPixel background = pixelOf(*kxPalette_getColor(palette, kxPaletteRole_TipBackground));
  // The corner pixel is the black frame, and two pixels in is the tip background.
  EXPECT_EQ(at(r.x, r.y), kxPx(0, 0, 0)) << "the black frame";
  EXPECT_EQ(at(r.x + 2, r.y + 2), background);
  kxInk red = ink(kxPx(200, 0, 0), 500, 450);
  EXPECT_GT(red.left, r.x + 4) << "the coloured word inside the margin";
  EXPECT_LT(red.bottom, r.y + r.h - 4);
  EXPECT_GT(red.top, r.y + r.h / 2) << "on the second line";
  // A press outside the button hides the tip in that same frame.
  pushMouse(kxEventType_MousePress, 400, 400);
  frameAt(fakeNow);
  EXPECT_FALSE(kxWidget_isVisible(tip));
  pushMouse(kxEventType_MouseRelease, 400, 400);
  pushMouse(kxEventType_MouseMove, -5, -5);
  frameAt(fakeNow);
}

}  // namespace
