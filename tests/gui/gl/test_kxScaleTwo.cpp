// The toolkit on a desktop of pixel scale 2, the scale given by a stand-in for the desktop: the
// main window holds the drawable's device pixels yet answers half of them, its children are laid
// out, hit and opened in those logical units, and everything is drawn at doubled places with the
// image fonts made for scale 2. The scale is fixed once per process when the font module starts,
// so each test runs in a process of its own; frames run through the GUI manager's loop.
#include <functional>
#include <string>

#include "kxTestFreshProcess.h"
#include "../kxGuiTestTree.h"
#include "kxAction.h"
#include "kxBaseDecorator.h"
#include "kxDialog.h"
#include "kxFontManager.h"
#include "kxGLTest.h"
#include "kxGuiDefaults.h"
#include "kxGuiManager.h"
#include "kxMainWindow.h"
#include "kxMenu.h"
#include "kxMessageBox.h"
#include "kxMouseEvent.h"
#include "kxPainter.h"
#include "kxPalette.h"
#include "kxPopupWidget.h"
#include "kxPushButton.h"
#include "kxScreen.h"
#include "kxString.h"
#include "kxToolTip.h"
#include "kxToolTipWidget.h"
#include "kxWidgetPaintTest.h"
#include "kxWindow.h"
#include "kxapp.h"
#include "kxfonts.h"
#include "kxgraphics.h"
#include "kxgui.h"
#include "kximage.h"

namespace {

double scaleTwo() { return 2.0; }

std::function<void()> afterFrameScaleTwo;
int clicks = 0;

class ScaleTwo : public kxGLTest {
 protected:
  // Starts the toolkit as a program on such a desktop does, its main window holding the test
  // window's 640 x 480 device pixels as the window layer leaves them.
  void start() {
    kxWidgetPaintTest_startAtScale(&scaleTwo);
    main = kxMainWindow_ctor(nullptr, true);
    kxPainter* painter = kxPainter_ctor(nullptr, true);
    painter->width = painter->logicalWidth = kWidth;
    painter->height = painter->logicalHeight = kHeight;
    kxPainter_setPixelScale(painter, kxScreen_getPixelScale());
    kxGuiManager_setPainter(main->guiManager, painter);  // handed over
    kxRect drawable{0, 0, kWidth, kHeight};
    kxWidget_setRect(main, &drawable);
    listener = kxObject_ctor(nullptr, true);
    kxSigSlot_connect(
        main->guiManager, "sigEndLoop", listener, "afterFrame", +[](kxObject*) {
          if (afterFrameScaleTwo) afterFrameScaleTwo();
        });
  }
  void TearDown() override {
    afterFrameScaleTwo = nullptr;
    kxOOP_release(listener);
    kxOOP_release(main);
    kxGuiDefaults_release();
    kxGLTest::TearDown();
  }
  void frame() { kxGuiManager_loop(main->guiManager); }
  // A mouse event at a device position, as the window layer pushes it.
  void pushMouse(kxInt32 type, int x, int y) {
    kxMouseEvent* e = kxMouseEvent_ctor(nullptr, true);
    kxMouseEvent_mouseEvent(e, nullptr, type, 0, kxMouseButton_Left, x, y);
    kxGuiManager_pushEvent(main->guiManager, e);
  }
  static kxGLPixel role(kxInt32 r) {
    const kxByteColor* c = kxPalette_getColor(kxGuiDefaults_getPalette(), r);
    return {c->r, c->g, c->b, 255};
  }

  kxMainWindow* main = nullptr;
  kxObject* listener = nullptr;
};

TEST_F(ScaleTwo, TheMainWindowAnswersLogicalUnitsItsChildrenAreDrawnTwiceAsLargeAndHitWhereTheyShow) {
  if (kxTest_ranInFreshProcess()) return;
  start();
  EXPECT_EQ(*kxWidget_getRect(main), (kxRect{0, 0, 640, 480}));
  EXPECT_EQ(kxWidget_getSize(main), (kxSize{320, 240}));
  EXPECT_EQ(kxWidget_getWidth(main), 320);
  EXPECT_EQ(kxWidget_getHeight(main), 240);
  EXPECT_EQ(kxWidget_getContentRect(main), (kxRect{0, 0, 320, 240}));
  kxPushButton* next = kxPushButton_ctor(nullptr, true);
  kxBaseButton_setText(next, kxString_newString("Next"));
  kxRect at{200, 200, 100, 30};
  kxWidget_setRect(next, &at);
  kxTree_addChild(main, next);
  clicks = 0;
  kxSigSlot_connect(next, "click", listener, "clicked", +[](kxObject*) { ++clicks; });
  frame();
  screenshot("", kWidth, kHeight);
  EXPECT_EQ(pixel(2 * 205, 2 * 205), role(kxPaletteRole_ButtonFace));
  EXPECT_EQ(pixel(2 * 295, 2 * 225), role(kxPaletteRole_ButtonFace));
  EXPECT_EQ(pixel(2 * 195, 2 * 205), role(kxPaletteRole_Background));
  // The text, in the font made for scale 2, stands in the middle of the doubled face.
  const kxGLPixel face = role(kxPaletteRole_ButtonFace);
  EXPECT_LT(count(2 * 230, 2 * 206, 2 * 40, 2 * 18, face), 2 * 40 * 2 * 18);
  // Device pixels come in; the click lands on the button drawn there and not beside it.
  for (kxPoint p : {kxPoint{2 * 190, 2 * 215}, kxPoint{2 * 250, 2 * 215}}) {
    pushMouse(kxEventType_MouseMove, p.x, p.y);
    pushMouse(kxEventType_MousePress, p.x, p.y);
    pushMouse(kxEventType_MouseRelease, p.x, p.y);
    frame();
  }
  EXPECT_EQ(clicks, 1);
}

// Everything that opens over the window stays inside its 320 x 240 logical units, drawn where its
// logical place doubled says.
TEST_F(ScaleTwo, DialogsMenusPopupsTipsAndMessageBoxesOpenInsideTheWindow) {
  if (kxTest_ranInFreshProcess()) return;
  start();
  const std::string longText =
      "Error writing: /home/someone/Applications/KestrelNotes/data/notes.txt to: /home/someone/Applications/KestrelNotes/data";
  struct Case {
    const char* what;
    std::function<kxRect()> open;
  };
  kxRect dialogPlace{}, boxPlace{};
  kxGLPixel dialogTitle{}, boxTitle{};
  const Case cases[] = {
      {"a dialog centred by exec",
       [&] {
         kxDialog* dialog = kxDialog_ctor(nullptr, true);
         kxWidget_setSize(dialog, kxSize{200, 100});
         afterFrameScaleTwo = [&, dialog] {
           if (!kxWidget_isVisible(dialog) || !kxGuiManager_isFramePainted(main->guiManager)) return;
           dialogPlace = kxGuiTest_placeOf(dialog);
           dialogTitle = pixel(2 * (dialogPlace.x + 100), 2 * (dialogPlace.y + 5));
           kxDialog_done(dialog, 1);
         };
         kxDialog_exec(dialog);
         afterFrameScaleTwo = nullptr;
         kxTree_deleteChild(main, dialog);
         return dialogPlace;
       }},
      {"a widget centred on the main window",
       [&] {
         kxWidget* child = kxWidget_ctor(nullptr, true);
         kxWidget_setSize(child, kxSize{100, 50});
         kxTree_addChild(main, child);
         kxWidget_centerToParent(child);
         kxRect place = kxGuiTest_placeOf(child);
         EXPECT_EQ(place, (kxRect{110, 95, 100, 50}));
         kxTree_deleteChild(main, child);
         return place;
       }},
      {"a menu opened near the corner",
       [&] {
         kxMenu* menu = kxMenu_ctor(nullptr, true);
         for (const char* text : {"Say hello", "Open dialog", "Quit"}) {
           kxAction* action = kxAction_ctor(nullptr, true);
           kxBaseElement_setText(action, kxString_newString(text));
           kxMenu_addItem(menu, action);
         }
         kxMenu_popupAt(menu, 300, 230);
         frame();
         kxRect place = kxGuiTest_placeOf(menu);
         kxWidget_close(menu);
         frame();
         kxOOP_release(menu);
         return place;
       }},
      {"a popup opened near the corner",
       [&] {
         kxPopupWidget* popup = kxPopupWidget_ctor(nullptr, true);
         kxWidget_setSize(popup, kxSize{120, 80});
         kxPopupWidget_popUp(popup, kxPoint{300, 230});
         frame();
         kxRect place = kxGuiTest_placeOf(popup);
         kxTree_deleteChild(main, popup);
         return place;
       }},
      {"a tip shown near the corner",
       [&] {
         pushMouse(kxEventType_MouseMove, 2 * 310, 2 * 235);  // a tip shows at the pointer
         frame();
         kxRect near{310, 235, 1, 1};
         kxToolTip_showText(&near, kxString_newString("Installs the application"));
         frame();
         kxRect place = kxGuiTest_placeOf(kxToolTip_getWidget());
         kxToolTip_hide();
         return place;
       }},
      {"a message box with two whole paths",
       [&] {
         afterFrameScaleTwo = [&] {
           if (!kxGuiManager_isFramePainted(main->guiManager)) return;
           for (kxInt32 i = kxTree_getChildCount(main) - 1; i >= 0; --i) {
             auto* box = kxOOP_cast<kxMessageBox>(kxTree_getChildAt(main, i));
             if (!box || !kxWidget_isVisible(box)) continue;
             boxPlace = kxGuiTest_placeOf(box);
             boxTitle = pixel(2 * (boxPlace.x + boxPlace.w / 2), 2 * (boxPlace.y + 5));
             screenshot(".box", kWidth, kHeight);
             kxDialog_done(box, 4);
           }
         };
         EXPECT_EQ(kxMessageBox_critical(nullptr, kxString_newString("Fatal error"), kxString_newString(longText.c_str()),
                                         kxMessageBoxButton_Ok),
                   4);
         afterFrameScaleTwo = nullptr;
         return boxPlace;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kxRect r = c.open();
    EXPECT_GT(r.w, 0);
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.w, 320) << r;
    EXPECT_LE(r.y + r.h, 240) << r;
  }
  EXPECT_EQ(dialogPlace, (kxRect{60, 70, 200, 100}));
  EXPECT_EQ(dialogTitle, role(kxPaletteRole_TitleActive));
  EXPECT_EQ(boxTitle, role(kxPaletteRole_TitleActive));
}

// The title bar's icon and buttons are images drawn for scale 2, one image pixel to one device
// pixel, so their hard edges stay hard: across an edge the colour goes from one side's to the
// other's through at most one pixel between, where an image blown up to twice its size blurs it
// over several.
TEST_F(ScaleTwo, TheTitleBarsIconAndButtonsKeepTheirEdgesSharp) {
  if (kxTest_ranInFreshProcess()) return;
  start();
  kxWindow* window = kxWindow_ctor(nullptr, true);
  kxRect at{20, 20, 200, 120};
  kxWidget_setRect(window, &at);
  kxTree_addChild(main, window);
  frame();
  screenshot("", 480, 200);
  // Pixels of device row y from x0 to x1 that are neither colour a nor colour b.
  auto between = [](int y, int x0, int x1, kxGLPixel a, kxGLPixel b) {
    int n = 0;
    for (int x = x0; x < x1; ++x) n += pixel(x, y) != a && pixel(x, y) != b;
    return n;
  };
  const kxGLPixel ink{219, 219, 219, 255}, blue{41, 120, 217, 255}, white{255, 255, 255, 255};
  // The icon, 22 x 22 at (4, 2): a row across the white stem of its letter, between blue.
  const int iconX = 2 * (20 + 4), iconY = 2 * (20 + 2);
  EXPECT_EQ(pixel(iconX + 8, iconY + 12), blue);
  EXPECT_EQ(pixel(iconX + 13, iconY + 12), white);
  EXPECT_LE(between(iconY + 12, iconX + 6, iconX + 22, blue, white), 2);
  // The maximise button, 16 x 16 at (200 - 41, 6): the outer edges of its frame are whole device
  // pixels, on the face of the button.
  const int maxX = 2 * (20 + 200 - 41), maxY = 2 * (20 + 6);
  const kxGLPixel face = pixel(maxX + 16, maxY + 16);
  EXPECT_NE(face, ink);
  EXPECT_EQ(pixel(maxX + 2, maxY + 16), ink);
  EXPECT_EQ(pixel(maxX + 29, maxY + 16), ink);
  EXPECT_LE(between(maxY + 16, maxX + 2, maxX + 30, face, ink), 2);
  // The close button, at (200 - 22, 6): its cross's strokes blur over no more than a pixel a side.
  const int closeX = 2 * (20 + 200 - 22), closeY = maxY;
  EXPECT_LE(between(closeY + 16, closeX + 2, closeX + 30, face, ink), 4);
  kxTree_deleteChild(main, window);
}

}  // namespace
