// The GUI manager paints a frame only when something changed: input, a timer that ticked, or a
// widget that asked through its update path, its own events or its look setters; a running slide
// of a view stack asks for each next frame.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kxApplication.h"
#include "kxGuiManager.h"
#include "kxFont.h"
#include "kxGuiDefaults.h"
#include "kxGuiLink.h"
#include "kxMainWindow.h"
#include "kxMouseEvent.h"
#include "kxPainter.h"
#include "kxPalette.h"
#include "kxString.h"
#include "kxTimer.h"
#include "kxTimersThread.h"
#include "kxViewContainer.h"
#include "kxViewContainerManager.h"
#include "kxWidgetPaintTest.h"
#include "kxos.h"

namespace {

kxInt64 repaintNow = 0;
bool askInPulse = false;

class ManagerRepaint : public kxWidgetPaintTest {
 protected:
  void SetUp() override {
    kxWidgetPaintTest::SetUp();
    manager = kxGuiManager_ctor(nullptr, true);
    kxGuiManager_setPainter(manager, newWindowPainter());  // handed over
    root = make({0, 0, 200, 200});
    child = make({10, 10, 50, 50});
    kxBaseClass_ref(child);  // the test's own, so that the child outlives its removal
    kxTree_addChild(root, child);
    kxGuiManager_setMainWidget(manager, root);
  }
  void TearDown() override {
    kxOOP_release(manager);
    kxOOP_release(root);
    kxOOP_release(child);
    kxWidgetPaintTest::TearDown();
  }
  static kxWidget* make(kxRect rect) {
    kxWidget* w = kxWidget_ctor(nullptr, true);
    kxWidget_setRect(w, &rect);
    return w;
  }
  // Runs one frame; true when it painted.
  bool frame() {
    kxGuiManager_loop(manager);
    return kxGuiManager_isFramePainted(manager);
  }
  // Runs frames until one paints nothing; how many painted (at most 5).
  int settle() {
    int painted = 0;
    while (painted < 5 && frame()) ++painted;
    return painted;
  }

  kxGuiManager* manager = nullptr;
  kxWidget* root = nullptr;
  kxWidget* child = nullptr;
};

TEST_F(ManagerRepaint, AnIdleTreeIsPaintedOnceAndThenLeftAlone) {
  EXPECT_TRUE(frame());
  EXPECT_LE(settle(), 1);  // a lazy layout may ask for one more
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(frame());
}

TEST_F(ManagerRepaint, EveryKindOfChangePaintsTheNextFrameOnly) {
  std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"a mouse move", [&] {
         kxMouseEvent* e = kxMouseEvent_ctor(nullptr, true);
         kxMouseEvent_mouseEvent(e, nullptr, kxEventType_MouseMove, 0, 0, 30, 30);
         kxGuiManager_pushEvent(manager, e);
       }},
      {"update", [&] { kxTree_update(child); }},
      {"hidden", [&] { kxWidget_setVisible(child, false); }},
      {"shown", [&] { kxWidget_setVisible(child, true); }},
      {"moved", [&] { kxWidget_setPos(child, kxPoint{20, 20}); }},
      {"faded", [&] { kxWidget_setOpacity(child, 128); }},
      {"disabled", [&] { kxWidget_setEnabled(child, false); }},
      {"raised", [&] { kxWidget_moveToBottom(child); }},
      {"removed", [&] { kxTree_setParent(child, nullptr); }},
      {"added", [&] { kxTree_addChild(root, child); }},
      {"the window layer", [&] { kxGuiManager_requestRepaint(manager); }},
  };
  settle();
  for (auto& [name, change] : changes) {
    change();
    EXPECT_TRUE(frame()) << name;
    EXPECT_LE(settle(), 1) << name;
  }
}

TEST_F(ManagerRepaint, ATimerThatTicksPaintsTheFrameItTickedIn) {
  kxApplication* application = kxApplication_ctor(nullptr, true);  // runs the timers in each frame
  kxTimersThread_setClock(+[] { return repaintNow; });
  kxTimer* timer = kxTimer_ctor(nullptr, true);
  kxTimer_setTicks(timer, 1000);
  kxTimer_start(timer);
  settle();
  EXPECT_EQ(kxTimersThread_getNextDue(), 1000);
  repaintNow += 400;
  EXPECT_FALSE(frame());
  EXPECT_EQ(kxTimersThread_getNextDue(), 600);
  repaintNow += 600;
  EXPECT_TRUE(frame());
  kxTimer_stop(timer);
  // Other tests of the program may leave slow timers of their own (a blinking caret, a tooltip).
  const kxInt64 next = kxTimersThread_getNextDue();
  EXPECT_TRUE(next < 0 || next > 5000) << next;
  repaintNow += 5000;
  EXPECT_FALSE(frame());
  kxTimersThread_setClock(nullptr);
  kxOOP_release(timer);
  kxOOP_release(application);
}

// The window layer runs a frame only when one is wanted: a repaint asked for, or a wake-up. A
// slide steps once a frame, so each frame of it must ask for the next, or an idle window sleeps
// half-way until input or a timer happens to come.
TEST_F(ManagerRepaint, ARunningSlideAsksForEachNextFrameUntilThePageArrives) {
  kxViewContainerManager* stack = kxViewContainerManager_ctor(nullptr, true);
  kxRect all{0, 0, 200, 100};
  kxWidget_setRect(stack, &all);
  kxTree_addChild(root, stack);
  kxViewContainerManager_addRootView(stack, kxViewContainer_ctor(nullptr, true));
  kxViewContainer* next = kxViewContainer_ctor(nullptr, true);
  kxViewContainerManager_addView(stack, next);
  kxViewContainerManager_start(stack);
  settle();
  kxOS_takeMainLoopWake();
  kxViewContainerManager_goToNextView(stack, 3);
  // 200 pixels at 0, 3, 6, ... a frame: 13 frames.
  int frames = 0;
  while (frames < 50 && (manager->repaintWanted || kxOS_takeMainLoopWake())) {
    frame();
    ++frames;
  }
  EXPECT_FALSE(stack->animating) << "stalled after " << frames << " frames";
  EXPECT_EQ(kxViewContainerManager_getCurrentView(stack), next);
  EXPECT_EQ(kxWidget_getPos(next).x, 0);
  EXPECT_LE(frames, 15);
}

// A repaint asked for while the tree pulses is taken by that frame's paint, and it asks for the
// next frame as well: what changes in a pulse goes on changing in the next one.
TEST_F(ManagerRepaint, ARepaintAskedForInAPulsePaintsThisFrameAndTheNext) {
  kxMainWindow* window = kxMainWindow_ctor(nullptr, true);
  kxGuiManager* own = window->guiManager;
  kxGuiManager_setPainter(own, newWindowPainter());  // handed over
  kxRect all{0, 0, 200, 200};
  kxWidget_setRect(window, &all);
  kxObject* listener = kxObject_ctor(nullptr, true);
  kxSigSlot_connect(window, "pulsing", listener, "pulse", +[](kxObject*) {
    if (askInPulse) kxGuiLink_requestRepaint();
    askInPulse = false;
  });
  auto ownFrame = [&] {
    kxGuiManager_loop(own);
    return kxGuiManager_isFramePainted(own);
  };
  for (int painted = 0; painted < 5 && ownFrame(); ++painted) {
  }
  askInPulse = true;
  EXPECT_TRUE(ownFrame());
  EXPECT_TRUE(ownFrame());
  EXPECT_FALSE(ownFrame());
  kxOOP_release(listener);
  kxOOP_release(window);
}

// Service mode draws over the whole tree the outline of the widget under the mouse in the
// selection colour made lighter by 80, below the pointer by twice the font height a box in the
// selection colour outlined in the selection text's colour holding the widget's name, and under
// that box the widget's place and size in its parent.
TEST_F(ManagerRepaint, ServiceModeOutlinesTheWidgetUnderTheMouseAndLabelsItsNameAndPlace) {
  kxWidgetPaintTest_loadDejaVu();
  kxWidgetPaintTest_useKestrixLook();
  kxObject_setName(child, kxString_newString("child"));
  kxMouseEvent* move = kxMouseEvent_ctor(nullptr, true);
  kxMouseEvent_mouseEvent(move, nullptr, kxEventType_MouseMove, 0, 0, 30, 30);
  kxGuiManager_pushEvent(manager, move);
  EXPECT_FALSE(kxGuiManager_setEnableGuiServiceMode(manager, true));
  frame();
  screenshot("", 200, 200);
  kxPalette* palette = kxGuiDefaults_getPalette();
  auto px = [](const kxByteColor& c) { return kxPx(c.r, c.g, c.b); };
  const kxGLPixel outline = px(kxByteColor_lighter(kxPalette_getColor(palette, kxPaletteRole_Selection), 80));
  const kxGLPixel fill = px(*kxPalette_getColor(palette, kxPaletteRole_Selection));
  const kxGLPixel border = px(*kxPalette_getColor(palette, kxPaletteRole_SelectionText));
  const kxGLPixel background = px(*kxPalette_getColor(palette, kxPaletteRole_Background));
  kxFont* font = kxGuiDefaults_getFont();
  ASSERT_NE(font, nullptr);
  const int th = kxFont_getHeight(font), tw = kxFont_calcTextWidth(font, kxString_newString("child"));
  const kxRect label{30, 30 + 2 * th, tw + 6, th + 8};
  EXPECT_EQ(pixel(10, 35), outline);  // the child's left edge
  EXPECT_EQ(pixel(60, 35), outline);  // its right edge: the painter's outlines end at x + w
  EXPECT_EQ(pixel(label.x, label.y + label.h / 2), border);
  EXPECT_EQ(pixel(label.x + label.w, label.y + label.h / 2), border);
  EXPECT_EQ(pixel(label.x + 1, label.y + 1), fill);
  EXPECT_EQ(pixel(label.x + label.w - 2, label.y + label.h - 2), fill);
  // The name in the middle of the box, the place under it.
  EXPECT_LT(count(label.x + 3, label.y + 4, tw, th, fill), tw * th);
  const int placeTop = label.y + 1 + label.h - 2 + 4;
  EXPECT_LT(count(label.x + 1, placeTop, label.w - 2, th, background), (label.w - 2) * th);
  EXPECT_EQ(count(label.x + label.w + 2, placeTop, 20, th, background), 20 * th);  // clipped to the box

  kxGuiManager_setEnableGuiServiceMode(manager, false);
  frame();
  EXPECT_NE(pixel(10, 35), outline);
  EXPECT_EQ(pixel(label.x + 1, label.y + 1), background);
  kxMouseEvent* away = kxMouseEvent_ctor(nullptr, true);
  kxMouseEvent_mouseEvent(away, nullptr, kxEventType_MouseMove, 0, 0, 300, 300);
  kxGuiManager_pushEvent(manager, away);
  frame();
  kxGuiDefaults_release();
}

}  // namespace
