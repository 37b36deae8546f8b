// The fixture of the window and dialog tests: a real GUI manager whose main widget is a plain
// 500 x 450 root, events pushed into its queue and frames run with its loop.
#pragma once

#include "kxFont.h"
#include "kxGuiManager.h"
#include "kxGuiTestTree.h"
#include "kxKeyEvent.h"
#include "kxMouseEvent.h"
#include "kxWindow.h"

class kxWindowTest : public kxGuiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  void pushMouse(kxInt32 type, int x, int y, kxUInt32 button = kxMouseButton_Left);
  void pushKey(kxInt32 type, kxInt32 code);
  void frame() { kxGuiManager_loop(manager); }
  // Moves to (x, y), presses, moves by (dx, dy) and releases, one frame each; window coordinates.
  void dragBy(int x, int y, int dx, int dy);
  // A font of that line height that never draws (the tests here only measure); owned by the fixture.
  kxFont* fontOfHeight(kxInt32 height);

  kxGuiManager* manager = nullptr;
  kxWidget* root = nullptr;

 private:
  kxFont* font_ = nullptr;
};
