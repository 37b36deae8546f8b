// A bare 320 x 240 window titled "Kestrix cursor" for the whole-program test of the mouse cursor
// the toolkit draws itself. It prints each line flushed at once: "frame X Y" once a frame showing
// the cursor at a new position (X, Y) is on the screen (at the start of the frame after it), "frame
// outside" once a frame painted while the pointer is off the window is, "press X Y" for a left
// press on the pad that fills the window, "key C" for each character typed, "dialog open" and
// "dialog answered N" around a modal dialog the key d opens, and "exit N" before it ends with
// status N (0 when the window is closed or Ctrl+Q is pressed, even while the dialog runs).
#include <cstdio>

#include "kxDemoKit.h"
#include "kxDialog.h"
#include "kxGuiApplication.h"
#include "kxGuiManager.h"
#include "kxKeyEvent.h"
#include "kxMainWindow.h"
#include "kxMouseCursor.h"
#include "kxMouseEvent.h"
#include "kxString.h"
#include "kxos.h"

namespace {

kxMainWindow* window = nullptr;
// Where the last frame painted the cursor; x -1 while the pointer was off the window.
kxPoint printed{-2, -2};
kxPoint painted{-2, -2};

// The window layer shows a frame after its end: it is said at the next frame's start, which an
// idle window would not run unless asked.
void noteFrame(kxObject*) {
  if (!kxGuiManager_isFramePainted(window->guiManager)) return;
  painted = window->guiManager->pointerOver ? kxPoint{kxMouseCursor_getPosX(), kxMouseCursor_getPosY()} : kxPoint{-1, -1};
  kxOS_wakeMainLoop();
}

void sayFrame(kxObject*) {
  if (painted.x == printed.x && painted.y == printed.y) return;
  printed = painted;
  if (printed.x == -1) {
    std::printf("frame outside\n");
  } else {
    std::printf("frame %d %d\n", printed.x, printed.y);
  }
  std::fflush(stdout);
}

void sayPress(kxObject*, kxEvent* event) {
  auto* mouse = kxOOP_cast<kxMouseEvent>(event);
  if (!mouse) return;
  std::printf("press %d %d\n", mouse->x, mouse->y);
  std::fflush(stdout);
}

void runDialog() {
  kxDialog* dialog = kxDialog_ctor(nullptr, true);
  if (!dialog) return;
  kxWidget_setSize(dialog, kxSize{160, 90});
  std::printf("dialog open\n");
  std::fflush(stdout);
  std::printf("dialog answered %d\n", kxDialog_exec(dialog));
  std::fflush(stdout);
  kxOOP_release(dialog);
}

void sayKey(kxObject*, kxEvent* event) {
  auto* key = kxOOP_cast<kxKeyEvent>(event);
  if (!key || key->character <= ' ' || key->character > '~') return;
  std::printf("key %c\n", key->character);
  std::fflush(stdout);
  if (key->character == 'd') runDialog();
}

}  // namespace

int main(int argc, char** argv) {
  kxDemo_startModules();
  kxGuiApplication* app = kxGuiApplication_ctor(nullptr, true);
  if (!app || !kxApplication_init(app, argc, argv)) return kxDemo_fail(kxDemoNoApplication);
  window = kxMainWindow_ctor(nullptr, true);
  kxWindow_setTitle(window, kxString_newString("Kestrix cursor"));
  if (!kxMainWindow_init(window, 0, 0, 320, 240, 1)) return kxDemo_fail(kxDemoNoWindow);
  kxWidget* pad = kxWidget_ctor(nullptr, true);
  kxRect all{0, 0, 320, 240};
  kxWidget_setRect(pad, &all);
  kxTree_addChild(window, pad);
  kxWidget_setFocusable(pad, true);
  kxWidget_requestFocus(pad);
  kxObject* listener = kxObject_ctor(nullptr, true);
  kxSigSlot_connect(window->guiManager, "sigEndLoop", listener, "painted", &noteFrame);
  kxSigSlot_connect(window->guiManager, "sigBeginLoop", listener, "frame", &sayFrame);
  kxSigSlot_connect(pad, "mousePressed", listener, "press", &sayPress);
  kxSigSlot_connect(pad, "keyPress", listener, "key", &sayKey);
  int status = kxApplication_run(app);  // cleans the object engine up: nothing is released after it
  std::printf("exit %d\n", status);
  std::fflush(stdout);
  return status;
}
