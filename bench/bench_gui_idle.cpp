// Processor time of an open window that nobody touches, one run: a 500 x 450 main window holding
// a few controls and a popup menu, left alone for 5 seconds after its first frames, then the
// same with one timer ticking twice a second (a blinking caret's pace), then while the mouse
// moves over it every frame. Prints the share of one core, how often the loop woke (passes), how
// many frames ran and how many were painted. An idle window should not wake at all.
// Run under a display (xvfb-run).
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include "kxAction.h"
#include "kxApplication.h"
#include "kxGuiManager.h"
#include "kxLabel.h"
#include "kxMenu.h"
#include "kxMouseEvent.h"
#include "kxOSWindow.h"
#include "kxPushButton.h"
#include "kxString.h"
#include "kxTimer.h"
#include "kxWidget.h"
#include "kxapp.h"
#include "kxgui.h"
#include "kxos.h"

namespace {

double seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

struct Sample {
  double cpu;
  int loops;
  int frames;
  int painted;
};

// Frames run so far, counted at the window layer: a listener of the frame's signals would be
// promised a frame at every tick and keep the window awake.
kxUInt64 framesRun = 0;
const kxOSWindowClient* managerClient = nullptr;
kxOSWindowClient countingClient{};

void countFrames() {
  managerClient = kxOSWindow_setClient(nullptr);
  countingClient = *managerClient;
  countingClient.runFrame = [](kxGuiManager* manager) {
    ++framesRun;
    return managerClient->runFrame(manager);
  };
  kxOSWindow_setClient(&countingClient);
}

// Runs the window for the wall-clock span, calling between(loop) before each pass. An idle window
// sleeps without end: a thread wakes it when the span is over, and that last pass is not counted.
template <class Between>
Sample run(kxGuiManager* manager, double span, Between&& between) {
  std::atomic<bool> over{false};
  std::thread alarm([&] {
    std::this_thread::sleep_for(std::chrono::duration<double>(span));
    over = true;
    kxOS_wakeMainLoop();
  });
  Sample s{seconds(CLOCK_PROCESS_CPUTIME_ID), 0, 0, 0};
  while (!over) {
    between(s.loops);
    kxUInt64 frames = framesRun;
    kxOSWindow_osLoop(manager);
    if (over) break;
    ++s.loops;
    s.frames += static_cast<int>(framesRun - frames);
    s.painted += kxGuiManager_isFramePainted(manager);
  }
  s.cpu = seconds(CLOCK_PROCESS_CPUTIME_ID) - s.cpu;
  alarm.join();
  return s;
}

void report(const char* what, const Sample& s, double span) {
  std::printf("%-34s %6.3f s of processor time over %.0f s (%5.2f%% of one core), %4d passes (%.1f a second), "
              "%4d frames, %4d painted\n",
              what, s.cpu, span, s.cpu / span * 100, s.loops, s.loops / span, s.frames, s.painted);
}

template <class W>
W* child(kxWidget* parent, kxRect rect) {
  W* w = kxClassEngine<W>::construct(nullptr, true);
  kxTree_addChild(parent, w);
  kxWidget_setRect(w, &rect);
  return w;
}

}  // namespace

int main() {
  kxappClassInit();
  kxguiClassInit();
  kxApplication* application = kxApplication_ctor(nullptr, true);  // runs the timers at every frame
  kxGuiManager* manager = kxGuiManager_ctor(nullptr, true);
  kxWidget* root = kxWidget_ctor(nullptr, true);
  kxGuiManager_setMainWidget(manager, root);
  if (!kxGuiManager_init(manager, 0, 0, 500, 450, 0)) return 1;
  countFrames();
  kxLabel_setText(child<kxLabel>(root, {20, 20, 200, 24}), kxString_newString("Ready to install"));
  kxBaseButton_setText(child<kxPushButton>(root, {380, 400, 100, 30}), kxString_newString("Next"));
  kxMenu* menu = kxMenu_ctor(nullptr, true);
  for (const char* text : {"Open", "Save", "Quit"}) {
    kxAction* action = kxAction_ctor(nullptr, true);
    kxBaseElement_setText(action, kxString_newString(text));
    kxMenu_addItem(menu, action);
  }
  kxMenu_popupAt(menu, 40, 60);

  const double span = 5.0;
  run(manager, 0.5, [](int) {});  // the first frames and the lazy layouts
  report("idle window", run(manager, span, [](int) {}), span);

  kxTimer* blink = kxTimer_ctor(nullptr, true);
  kxTimer_setTicks(blink, 500000);
  kxTimer_start(blink);
  report("idle window, a timer at 2 Hz", run(manager, span, [](int) {}), span);
  kxTimer_stop(blink);

  report("mouse moving every pass", run(manager, span, [&](int i) {
           kxMouseEvent* e = kxMouseEvent_ctor(nullptr, true);
           kxMouseEvent_mouseEvent(e, nullptr, kxEventType_MouseMove, 0, 0, 100 + i % 200, 200);
           kxGuiManager_pushEvent(manager, e);
         }), span);

  kxWidget_close(menu);
  kxOSWindow_quit(manager);
  kxOOP_release(menu);
  kxOOP_release(manager);
  kxOOP_release(root);
  kxOOP_release(application);
  return 0;
}
