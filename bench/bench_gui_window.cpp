// The desktop window's costs, one run: processor time of an open window untouched but for a
// "sigIdle" listener, which is promised a frame at every tick (after its first frames), frames per second of an empty 500 x 450 window repainted every frame, and how many
// frames pass between an injected key press and its widget's signal. Run under a display
// (xvfb-run).
#include <ctime>
#include <cstdio>

#include "kxGuiManager.h"
#include "kxKeyEvent.h"
#include "kxKeys.h"
#include "kxOSWindow.h"
#include "kxObject.h"
#include "kxWidget.h"
#include "kxapp.h"
#include "kxgui.h"

namespace {

int frames = 0;
int keys = 0;

double seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

// Runs the window for the wall-clock span, every frame painted when asked; answers the
// processor seconds it used.
double run(kxGuiManager* manager, double span, bool paintEveryFrame = false) {
  double cpu = seconds(CLOCK_PROCESS_CPUTIME_ID);
  for (double end = seconds(CLOCK_MONOTONIC) + span; seconds(CLOCK_MONOTONIC) < end;) {
    if (paintEveryFrame) kxGuiManager_requestRepaint(manager);
    kxOSWindow_osLoop(manager);
  }
  return seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu;
}

}  // namespace

int main() {
  kxappClassInit();
  kxguiClassInit();
  kxGuiManager* manager = kxGuiManager_ctor(nullptr, true);
  kxWidget* root = kxWidget_ctor(nullptr, true);
  kxObject* counter = kxObject_ctor(nullptr, true);
  kxSigSlot_connect(manager, "sigIdle", counter, "count", +[](kxObject*) { ++frames; });
  kxSigSlot_connect(root, "keyPress", counter, "key", +[](kxObject*, kxEvent*) { ++keys; });
  kxGuiManager_setMainWidget(manager, root);
  if (!kxGuiManager_init(manager, 0, 0, 500, 450, 0)) return 1;
  kxWidget_setFocusable(root, true);
  kxWidget_requestFocus(root);

  run(manager, 0.5);  // the first frames and the renderer's start-up are not idleness
  double cpu = run(manager, 5.0);
  std::printf("untouched window with a sigIdle listener, 5 s: %.3f s of processor time (%.2f%% of one core)\n", cpu, cpu / 5.0 * 100);
  frames = 0;
  run(manager, 2.0, true);
  std::printf("empty 500x450 window painted every frame: %.1f frames per second\n", frames / 2.0);

  kxKeyEvent* key = kxKeyEvent_ctor(nullptr, true);
  kxKeyEvent_keyEvent(key, kxEventType_KeyPress, 0, kxKey_Unknow, 'k');
  kxGuiManager_pushEvent(manager, key);
  int before = frames;
  while (keys == 0) kxOSWindow_osLoop(manager);
  std::printf("injected key press to widget signal: %d frame(s) after the push (1 = the next frame)\n",
              frames - before);
  kxWidget_releaseFocus(root);
  kxOSWindow_quit(manager);
  kxOOP_release(manager);
  kxOOP_release(root);
  kxOOP_release(counter);
  return 0;
}
