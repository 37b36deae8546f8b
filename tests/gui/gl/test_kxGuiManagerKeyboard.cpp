// The on-screen keyboard on a device without a hardware keyboard, the device's answers stood in
// for through the device functions: it appears over the bottom third of the window when a line
// editor takes the focus, stays for presses on it and on the editor, types into the editor and
// goes when another widget takes the focus. On the desktop there is none. The pixel scale is
// fixed once per process, so each scale runs in a process of its own; the window is opened
// through the window layer, events are pushed and frames run by the manager's loop.
#include "kxTestFreshProcess.h"
#include "kxapp.h"
#include "kxgui.h"
#include "../kxGuiTestTree.h"
#include "kxDeviceSpecs.h"
#include "kxGuiDefaults.h"
#include "kxGuiManager.h"
#include "kxLineEdit.h"
#include "kxMainWindow.h"
#include "kxMouseEvent.h"
#include "kxOSWindow.h"
#include "kxPushButton.h"
#include "kxString.h"
#include "kxVirtualKeyboard.h"
#include "kxWidgetPaintTest.h"

namespace {

double keyboardScale = 1.0;
double keyboardScaleQuery() { return keyboardScale; }
const kxDeviceAnswers kTabletAnswers = {false, false, true};

class OnScreenKeyboard : public kxGLTest {
 protected:
  // A 400 x 300 window (device pixels) holding a line editor and a focusable widget beside it.
  void start(double scale) {
    keyboardScale = scale;
    kxWidgetPaintTest_startAtScale(&keyboardScaleQuery);
    kxds_setAnswers(&kTabletAnswers);
    main = kxMainWindow_ctor(nullptr, true);
    ASSERT_TRUE(kxMainWindow_init(main, 0, 0, 400, 300, 1));
    manager = main->guiManager;
    editor = kxLineEdit_ctor(nullptr, true);
    place(editor, {10, 10, 80, 24});
    other = kxWidget_ctor(nullptr, true);
    kxWidget_setFocusable(other, true);
    place(other, {100, 10, 60, 24});
    frame();
  }
  void TearDown() override {
    kxds_setAnswers(nullptr);
    if (manager) kxOSWindow_quit(manager);
    kxOOP_release(main);
    kxGuiDefaults_release();
    restoreContext();
    kxGLTest::TearDown();
  }
  void place(kxWidget* widget, kxRect rect) {
    kxWidget_setRect(widget, &rect);
    kxTree_addChild(main, widget);
  }
  void frame() { kxGuiManager_loop(manager); }
  // A click at the middle of the widget, in device pixels as the window layer pushes it, and the
  // frame that dispatches it, then one more for what it queued.
  void click(kxWidget* widget) {
    kxPoint at = kxWidget_getAbsolutePos(widget);
    kxInt32 x = static_cast<kxInt32>((at.x + kxWidget_getWidth(widget) / 2) * keyboardScale);
    kxInt32 y = static_cast<kxInt32>((at.y + kxWidget_getHeight(widget) / 2) * keyboardScale);
    for (kxInt32 type : {kxEventType_MouseMove, kxEventType_MousePress, kxEventType_MouseRelease}) {
      kxMouseEvent* e = kxMouseEvent_ctor(nullptr, true);
      kxMouseEvent_mouseEvent(e, nullptr, type, 0, kxMouseButton_Left, x, y);
      kxGuiManager_pushEvent(manager, e);
    }
    frame();
    frame();
  }
  bool keyboardShown(kxWidget* keyboard) {
    return kxWidget_isVisible(keyboard) && kxWidget_parentWidget(keyboard) == main;
  }
  void run(double scale) {
    start(scale);
    kxWidget* keyboard = kxGuiManager_getVirtualKeyboard(manager);
    ASSERT_NE(kxOOP_cast<kxVirtualKeyboard>(keyboard), nullptr);
    EXPECT_FALSE(keyboardShown(keyboard));

    click(editor);
    ASSERT_TRUE(keyboardShown(keyboard));
    const kxInt32 w = static_cast<kxInt32>(400 / scale), h = static_cast<kxInt32>(300 / scale);
    EXPECT_EQ(*kxWidget_getRect(keyboard), (kxRect{0, h - h / 3, w, h / 3}));
    EXPECT_EQ(kxTree_getChildAt(main, kxTree_getChildCount(main) - 1), keyboard);  // on top

    kxWidget* q = kxOOP_cast<kxWidget>(kxTree_getChildAt(static_cast<kxVirtualKeyboard*>(keyboard)->rows[0], 0));
    ASSERT_NE(kxOOP_cast<kxPushButton>(q), nullptr);
    click(q);
    click(q);
    EXPECT_STREQ(kxString_get(kxLineEdit_getText(editor)), "qq");
    EXPECT_TRUE(keyboardShown(keyboard));
    EXPECT_EQ(kxWidget_getInputFocusedWidget(), editor);

    click(editor);
    EXPECT_TRUE(keyboardShown(keyboard));
    EXPECT_EQ(kxWidget_getInputFocusedWidget(), editor);

    click(other);
    EXPECT_FALSE(kxWidget_isVisible(keyboard));
    EXPECT_EQ(kxWidget_parentWidget(keyboard), nullptr);
    EXPECT_EQ(kxWidget_getInputFocusedWidget(), other);

    click(editor);
    EXPECT_TRUE(keyboardShown(keyboard));  // and again, the same keyboard
    EXPECT_EQ(kxGuiManager_getVirtualKeyboard(manager), keyboard);

    kxds_setAnswers(nullptr);  // a device with a keyboard has none
    EXPECT_EQ(kxGuiManager_getVirtualKeyboard(manager), nullptr);
  }

  kxMainWindow* main = nullptr;
  kxGuiManager* manager = nullptr;
  kxLineEdit* editor = nullptr;
  kxWidget* other = nullptr;
};

TEST_F(OnScreenKeyboard, AtScaleOne) {
  if (kxTest_ranInFreshProcess()) return;
  run(1.0);
}

TEST_F(OnScreenKeyboard, AtScaleTwo) {
  if (kxTest_ranInFreshProcess()) return;
  run(2.0);
}

// The desktop has a keyboard: a line editor taking the focus shows none.
TEST(OnScreenKeyboardDesktop, NoneIsMadeOrShownWhereTheDeviceHasAKeyboard) {
  kxappClassInit();
  kxguiClassInit();
  EXPECT_TRUE(kxDeviceSpecs_hasKeyboard());
  kxGuiManager* manager = kxGuiManager_ctor(nullptr, true);
  kxWidget* root = kxWidget_ctor(nullptr, true);
  kxGuiManager_setMainWidget(manager, root);
  kxLineEdit* editor = kxLineEdit_ctor(nullptr, true);
  kxTree_addChild(root, editor);
  kxGuiManager_slotFocusWidgetChanged(manager, editor);
  kxGuiManager_showVirtualKeyboard(manager);
  EXPECT_EQ(kxGuiManager_getVirtualKeyboard(manager), nullptr);
  EXPECT_EQ(kxTree_getChildCount(root), 1);
  kxOOP_release(manager);
  kxOOP_release(root);
}

}  // namespace
