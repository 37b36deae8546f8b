// The main window: the GUI manager it makes, its flags, the per-frame "pulsing" and that drags
// neither move nor resize it. Without a desktop window: frames run through the manager's loop.
#include "kxGuiManager.h"
#include "kxGuiTestTree.h"
#include "kxMainWindow.h"
#include "kxMenu.h"
#include "kxMouseEvent.h"

namespace {

// Counted by the "pulsing" slot; SetUp resets it for each test.
int pulses = 0;

class MainWindow : public kxGuiTest {
 protected:
  void SetUp() override {
    // The window's constructor makes the GUI manager the tests drive; the rect is fixed at 500 x
    // 450 so the drag test can compare against it.
    window = kxMainWindow_ctor(nullptr, true);
    kxRect all{0, 0, 500, 450};
    kxWidget_setRect(window, &all);
    pulses = 0;
  }
  void TearDown() override {
    kxOOP_release(window);
    kxGuiTest::TearDown();
  }
  // One pass of the window manager's loop counts as one frame.
  void frame() { kxGuiManager_loop(window->guiManager); }
  // Events are only queued here; frame() handles them.
  void pushMouse(kxInt32 type, int x, int y) {
    kxMouseEvent* e = kxMouseEvent_ctor(nullptr, true);
    kxMouseEvent_mouseEvent(e, nullptr, type, 0, kxMouseButton_Left, x, y);
    kxGuiManager_pushEvent(window->guiManager, e);
  }

  kxMainWindow* window = nullptr;
};

// The window registers its manager as the instance and itself as the main widget; its flags are
// exactly Maximized, the title menu is hidden, and the content rect equals the whole rect, so no
// border takes room.
TEST_F(MainWindow, MakesTheGuiManagerThatDrivesItAndIsMaximisedWithoutTitleOrBorder) {
  ASSERT_NE(window->guiManager, nullptr);
  EXPECT_EQ(kxGuiManager_getInstance(), window->guiManager);
  EXPECT_EQ(kxGuiManager_getMainWidget(window->guiManager), window);
  EXPECT_EQ(window->windowFlags, kxUInt32{kxWindowFlag_Maximized});
  EXPECT_TRUE(kxWidget_isOpaque(window));
  EXPECT_TRUE(kxWidget_isVisible(window));
  EXPECT_FALSE(kxWidget_isVisible(window->titleMenu));
  EXPECT_EQ(kxWidget_getContentRect(window), (kxRect{0, 0, 500, 450}));
  EXPECT_EQ(kxWidget_getSize(window), (kxSize{500, 450}));
}

// Three frames give three pulses; once the window is hidden a further frame emits none.
TEST_F(MainWindow, PulsingIsEmittedOncePerFrame) {
  kxObject* counter = kxObject_ctor(nullptr, true);
  kxSigSlot_connect(
      window, "pulsing", counter, "count", +[](kxObject*) { ++pulses; });
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(pulses, 3);
  kxWidget_setVisible(window, false);
  frame();
  EXPECT_EQ(pulses, 3);
  kxOOP_release(counter);
}

TEST_F(MainWindow, DragsNeitherMoveNorResizeIt) {
  // Drags start at the middle of the top edge, the bottom-right corner and the left edge, and each
  // moves 40 left and 30 up; the rect must stay (0, 0, 500, 450).
  for (kxPoint from : {kxPoint{250, 10}, kxPoint{499, 449}, kxPoint{0, 200}}) {
    pushMouse(kxEventType_MouseMove, from.x, from.y);
    pushMouse(kxEventType_MousePress, from.x, from.y);
    pushMouse(kxEventType_MouseMove, from.x - 40, from.y - 30);
    pushMouse(kxEventType_MouseRelease, from.x - 40, from.y - 30);
    frame();
    EXPECT_EQ(*kxWidget_getRect(window), (kxRect{0, 0, 500, 450}));
  }
  // The pointer is moved outside the window before TearDown.
  pushMouse(kxEventType_MouseMove, -5, -5);
  frame();
}

TEST_F(MainWindow, AutoScaleWithoutAPainterDoesNothing) {
  kxMainWindow_setAutoScale(window, true);  // no painter yet
  EXPECT_EQ(kxGuiManager_getPainter(window->guiManager), nullptr);
}

// A clone made through the class's own new operator gets no manager, initialising it returns
// false, and the manager instance stays the original window's.
TEST_F(MainWindow, ACopyHasNoGuiManagerOfItsOwn) {
  auto* copy = static_cast<kxMainWindow*>(kxBaseClass_clone(window, window->classRecord->classFunctions->newop()));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->guiManager, nullptr);
  EXPECT_FALSE(kxMainWindow_init(copy, 0, 0, 100, 100, 0));
  EXPECT_EQ(kxGuiManager_getInstance(), window->guiManager);
  kxOOP_release(copy);
}

}  // namespace
