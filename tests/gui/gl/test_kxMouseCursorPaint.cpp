// The cursor as drawn: the arrow's tip lands on the pointer, at scale 1 and 2.
#include "kxGuiDefaults.h"
#include "kxGuiManager.h"
#include "kxMouseCursor.h"
#include "kxObserver.h"
#include "kxTimer.h"
#include "kxWidget.h"
#include "kxWidgetPaintTest.h"

namespace {

class MouseCursorPaint : public kxWidgetPaintTest {
 protected:
  void TearDown() override {
    kxMouseCursor_setPos(0, 0);
    kxMouseCursor_setScale(1);
    kxWidgetPaintTest::TearDown();
  }
  // A manager with a painter of its own over a window-sized root widget; the caller releases both.
  static kxGuiManager* newManager(kxWidget** root) {
    kxGuiManager* manager = kxGuiManager_ctor(nullptr, true);
    kxPainter* own = kxPainter_ctor(nullptr, true);
    own->width = own->logicalWidth = kWidth;
    own->height = own->logicalHeight = kHeight;
    kxPainter_setPixelScale(own, 1.0);
    kxGuiManager_setPainter(manager, own);
    *root = kxWidget_ctor(nullptr, true);
    kxRect rect{0, 0, kWidth, kHeight};
    kxWidget_setRect(*root, &rect);
    kxGuiManager_setMainWidget(manager, *root);
    return manager;
  }
  // The arrow's outline is white on a black body; its soft edge and shadow stay darker.
  bool bright(int x, int y) const { return at(x, y).r >= 200; }
  // The tip: the first row holding a bright pixel, and that row's first bright column.
  kxPoint tip(int w, int h) const {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (bright(x, y)) return {x, y};
    return {-1, -1};
  }
};

TEST_F(MouseCursorPaint, ArrowTipLandsOnThePointer) {
  kxMouseCursor* arrow = kxMouseCursor_newSystemCursor("kxMouseCursor::kxCursorShape_Arrow");
  ASSERT_NE(arrow, nullptr);
  struct Case {
    kxInt32 scale;
    const char* suffix;
  };
  for (Case c : {Case{1, "_x1"}, Case{2, "_x2"}}) {
    SCOPED_TRACE(c.scale);
    kxMouseCursor_setScale(c.scale);
    kxMouseCursor_setPos(100, 50);
    paintWith(200, 130, c.suffix, [&](kxPainter* p) { kxMouseCursor_paint(arrow, p); });
    kxPoint t = tip(200, 130);
    // The hot spot sits on the tip's top edge, just inside the outline's corner column.
    EXPECT_EQ(t.y, 50);
    EXPECT_GE(t.x, 100 - c.scale);
    EXPECT_LE(t.x, 100);
    EXPECT_NE(at(100, 50), kxPx(0, 0, 0));
  }
  kxOOP_release(arrow);
}

}  // namespace

namespace {

// The manager's frame ends with the cursor: the widget's cursor normally, the animated wait
// cursor under the input lock, each switch restarting the new one and resetting the old one.
TEST_F(MouseCursorPaint, ManagerDrawsTheWantedCursorLast) {
  kxMouseCursor* arrow = kxMouseCursor_newSystemCursor("kxMouseCursor::kxCursorShape_Arrow");
  ASSERT_NE(arrow, nullptr);
  kxWidget* root = nullptr;
  kxGuiManager* manager = newManager(&root);
  kxWidget_setMouseCursor(root, arrow);  // the widget holds it from here
  manager->currentMouse = {100, 50};
  kxMouseCursor_setPos(100, 50);

  kxGuiManager_paint(manager);
  EXPECT_NE(pixel(100, 50), pixel(300, 300));  // the arrow over the background
  EXPECT_EQ(kxObserver_getPtr(manager->shownCursor), arrow);

  kxGuiManager_lockInput(true);
  kxGuiManager_paint(manager);
  kxMouseCursor* wait = manager->waitCursor;
  ASSERT_NE(wait, nullptr);
  EXPECT_EQ(kxObserver_getPtr(manager->shownCursor), wait);
  ASSERT_NE(wait->timer, nullptr);
  EXPECT_TRUE(wait->timer->running);
  screenshot();
  kxMouseCursor_slotTimerTick(wait);

  kxGuiManager_lockInput(false);
  kxGuiManager_paint(manager);
  EXPECT_EQ(kxObserver_getPtr(manager->shownCursor), arrow);
  EXPECT_EQ(wait->currentFrame, 0);
  EXPECT_FALSE(wait->timer->running);

  kxOOP_release(manager);
  kxOOP_release(root);
}

}  // namespace

namespace {

// The cursor shown last frame may die before the next one (its widget let it go): the next
// frame starts the wanted cursor and leaves the dead one alone.
TEST_F(MouseCursorPaint, ACursorDeletedAfterItsFrameCountsAsNoneShown) {
  kxWidget* root = nullptr;
  kxGuiManager* manager = newManager(&root);
  kxMouseCursor* spinning = kxMouseCursor_newSystemCursor(kxMouseCursor_waitKey);
  ASSERT_NE(spinning, nullptr);
  kxObserver* watch = kxObserver_ctor(nullptr, true);
  kxObserver_setPtr(watch, spinning);
  kxWidget_setMouseCursor(root, spinning);  // the widget holds it from here
  kxGuiManager_paint(manager);
  EXPECT_EQ(kxObserver_getPtr(manager->shownCursor), spinning);

  kxWidget_setMouseCursor(root, nullptr);
  ASSERT_EQ(kxObserver_getPtr(watch), nullptr);
  kxGuiManager_requestRepaint(manager);
  kxGuiManager_paint(manager);
  EXPECT_EQ(kxObserver_getPtr(manager->shownCursor), kxGuiDefaults_getMouseCursor());

  kxOOP_release(watch);
  kxOOP_release(manager);
  kxOOP_release(root);
}

}  // namespace
