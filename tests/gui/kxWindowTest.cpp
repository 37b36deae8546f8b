/*
 * Fixture for window tests: a real GUI manager over a 500 by 450 root. Raw mouse and key events go
 * into its queue, dragBy runs a drag, and a font is made on first use and changed in place.
 */
#include "kxWindowTest.h"

void kxWindowTest::SetUp() {
  manager = kxGuiManager_ctor(nullptr, true);
  root = make(nullptr, {0, 0, 500, 450});
  kxGuiManager_setMainWidget(manager, root);
}

void kxWindowTest::TearDown() {
  if (kxWidget* focus = kxWidget_getInputFocusedWidget()) kxWidget_releaseFocus(focus);
  pushMouse(kxEventType_MouseMove, -5, -5);  // leaves whatever the test hovered
  frame();
  kxOOP_release(manager);
  kxOOP_release(root);
  kxOOP_release(font_);
  kxGuiTest::TearDown();
}

void kxWindowTest::pushMouse(kxInt32 type, int x, int y, kxUInt32 button) {
  kxMouseEvent* e = kxMouseEvent_ctor(nullptr, true);
  kxMouseEvent_mouseEvent(e, nullptr, type, 0, button, x, y);
  kxGuiManager_pushEvent(manager, e);
}

void kxWindowTest::pushKey(kxInt32 type, kxInt32 code) {
  kxKeyEvent* e = kxKeyEvent_ctor(nullptr, true);
  kxKeyEvent_keyEvent(e, type, 0, code, -1);
  kxGuiManager_pushEvent(manager, e);
}

// Runs a frame after each step, so hover, press, motion and release arrive in separate frames;
// dragBy(10,10,5,0) releases at (15,10).
void kxWindowTest::dragBy(int x, int y, int dx, int dy) {
  pushMouse(kxEventType_MouseMove, x, y);
  frame();
  pushMouse(kxEventType_MousePress, x, y);
  frame();
  pushMouse(kxEventType_MouseMove, x + dx, y + dy);
  frame();
  pushMouse(kxEventType_MouseRelease, x + dx, y + dy);
  frame();
}

// Only one font is made, and each call changes its height, so a pointer from an earlier call sees
// the new height; TearDown releases it.
kxFont* kxWindowTest::fontOfHeight(kxInt32 height) {
  if (!font_) font_ = kxFont_ctor(nullptr, true);
  font_->height = height;
  return font_;
}
