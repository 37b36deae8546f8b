// A real desktop window: a 500 x 450 main window opened through init, a 200 x 100 dialog run with
// exec over it, its frames painted by the nested loop and read back before they are shown.
#include <GLFW/glfw3.h>

#include <functional>

#include "../kxGuiTestTree.h"
#include "kxDialog.h"
#include "kxGLTest.h"
#include "kxGuiDefaults.h"
#include "kxGuiManager.h"
#include "kxKeyEvent.h"
#include "kxKeys.h"
#include "kxMainWindow.h"
#include "kxMenu.h"
#include "kxMouseEvent.h"
#include "kxOSWindow.h"
#include "kxPalette.h"
#include "kxString.h"
#include "kxWidgetPaintTest.h"
#include "kxapp.h"
#include "kxgui.h"
#include "kxos.h"

namespace {

std::function<void()> dialogAfterPaint;

class MainWindowDialog : public kxOpenWindowTest {
 protected:
  void SetUp() override {
    kxOpenWindowTest::SetUp();
    if (HasFatalFailure()) return;
    listener = kxObject_ctor(nullptr, true);
    // While a test watches frames it asks for the next one: an idle window runs none unasked.
    kxSigSlot_connect(
        main->guiManager, "sigEndLoop", listener, "afterPaint", +[](kxObject*) {
          if (!dialogAfterPaint) return;
          dialogAfterPaint();
          kxOS_wakeMainLoop();
        });
  }
  void TearDown() override {
    dialogAfterPaint = nullptr;
    kxOOP_release(listener);
    kxOpenWindowTest::TearDown();
  }
  void pushKey(kxInt32 code) {
    kxKeyEvent* e = kxKeyEvent_ctor(nullptr, true);
    kxKeyEvent_keyEvent(e, kxEventType_KeyPress, 0, code, -1);
    kxGuiManager_pushEvent(main->guiManager, e);
  }
  static kxGLPixel role(kxInt32 r) {
    const kxByteColor* c = kxPalette_getColor(kxGuiDefaults_getPalette(), r);
    return {c->r, c->g, c->b, 255};
  }

  kxObject* listener = nullptr;
};

TEST_F(MainWindowDialog, TheMainWindowTakesTheDrawableAndTheDialogOpensCentredOverIt) {
  EXPECT_EQ(kxWidget_getSize(main), (kxSize{500, 450}));  // pixel scale 1 under the test display
  kxDialog* dialog = kxDialog_ctor(nullptr, true);
  kxWidget_setSize(dialog, kxSize{200, 100});
  int painted = 0;
  kxGLPixel titleBar{}, background{}, outside{};
  dialogAfterPaint = [&] {
    if (++painted != 3) return;
    titleBar = pixel(150 + 140, 175 + 5);
    background = pixel(150 + 100, 175 + 60);
    outside = pixel(100, 100);
    screenshot("", 500, 450);
    kxDialog_done(dialog, 7);
  };
  EXPECT_EQ(kxDialog_exec(dialog), 7);
  EXPECT_EQ(kxWidget_getPos(dialog), (kxPoint{150, 175}));
  EXPECT_EQ(kxWidget_parentWidget(dialog), main);
  EXPECT_EQ(titleBar, role(kxPaletteRole_TitleActive));
  EXPECT_EQ(background, role(kxPaletteRole_Background));
  EXPECT_EQ(outside, role(kxPaletteRole_Background));
  EXPECT_FALSE(kxWidget_isVisible(dialog));
}

TEST_F(MainWindowDialog, EscapeAndReturnPressedInTheRealWindowAnswerZeroAndOne) {
  kxDialog* dialog = kxDialog_ctor(nullptr, true);
  kxWidget_setSize(dialog, kxSize{200, 100});
  pushKey(kxKey_Escape);
  EXPECT_EQ(kxDialog_exec(dialog), 0);
  pushKey(kxKey_Return);
  EXPECT_EQ(kxDialog_exec(dialog), 1);
}

// A quit made in a frame of a dialog opened inside another dialog closes the window: the inner
// loop ends, then the outer one, neither running frames for the window that is gone; a dialog
// run after that answers at once. Should a loop spin, the frames it runs end the dialogs.
TEST_F(MainWindowDialog, AQuitInsideNestedDialogsEndsEveryLoopWithoutFramesForTheClosedWindow) {
  kxDialog* dialogs[3];
  for (kxDialog*& d : dialogs) {
    d = kxDialog_ctor(nullptr, true);
    kxWidget_setSize(d, kxSize{200, 100});
  }
  int stage = 0, framesAfterQuit = 0, inner = -1;
  dialogAfterPaint = [&] {
    if (stage == 0) {
      stage = 1;
      inner = kxDialog_exec(dialogs[1]);
    } else if (stage == 1) {
      stage = 2;
      kxOSWindow_quit(main->guiManager);
    } else if (++framesAfterQuit > 50) {
      for (kxDialog* d : dialogs) kxDialog_done(d, 9);
    }
  };
  EXPECT_EQ(kxDialog_exec(dialogs[0]), 0);
  EXPECT_EQ(inner, 0);
  EXPECT_EQ(framesAfterQuit, 0);
  EXPECT_TRUE(main->guiManager->windowClosed);
  EXPECT_EQ(kxDialog_exec(dialogs[2]), 0);
  EXPECT_EQ(framesAfterQuit, 0);
}

TEST_F(MainWindowDialog, APressOnAWindowIconOpensItsTitleMenuAboveEverything) {
  kxWindow* window = kxWindow_ctor(nullptr, true);
  kxTree_addChild(main, window);
  kxRect r{60, 60, 260, 180};
  kxWidget_setRect(window, &r);
  for (kxInt32 type : {kxEventType_MouseMove, kxEventType_MousePress, kxEventType_MouseRelease}) {
    kxMouseEvent* e = kxMouseEvent_ctor(nullptr, true);
    kxMouseEvent_mouseEvent(e, nullptr, type, 0, kxMouseButton_Left, 70, 70);
    kxGuiManager_pushEvent(main->guiManager, e);
  }
  int painted = 0;
  kxGLPixel menuFace{};
  kxPoint menuAt{};
  dialogAfterPaint = [&] {
    if (++painted != 2) return;
    menuAt = kxWidget_getPos(window->titleMenu);
    menuFace = pixel(menuAt.x + 60, menuAt.y + 30);
    screenshot("", 500, 450);
  };
  while (painted < 2) ASSERT_TRUE(kxOSWindow_osLoop(main->guiManager));
  EXPECT_EQ(kxMenu_getCurrentMenu(), window->titleMenu);
  EXPECT_EQ(menuAt, (kxPoint{63, 60 + kxWindow_titleHeight(window) + 3}));
  EXPECT_EQ(menuFace, role(kxPaletteRole_ButtonFace));
  kxWidget_close(window->titleMenu);
}

}  // namespace
