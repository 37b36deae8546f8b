// A 460 x 300 window titled "Kestrix loop" for the whole-program test of the frame loop. An idle
// window sleeps until something wakes it, so each button starts a piece of news that only a
// wake-up can bring to the screen. Buttons along the top, 30 high at y 10:
//   "Ask" (x 10..110): a question box; Ask stays clickable beside it and opens a second box over
//     the first; when a box is answered the program quits through kxOSWindow_quit;
//   "Work" (x 120..220): a thread that works for 300 ms; its end is said in a frame;
//   "Later" (x 230..330): a single-shot timer of 300 ms;
//   "Slide" (x 340..440): a new page slides into the page stack below the buttons.
// It looks for its news in every frame the window runs, from the pulse of a widget that asks for
// no frame of its own, so that the window still sleeps when idle (a listener of the frame's
// signals would be promised a frame at every tick). It prints each line flushed at once: "ready"
// in the first frame, "box N open" once N question boxes are up, "answer A" after each box,
// "work done", "timer fired", "slid", and "exit S" before it ends with status S.
#include <chrono>
#include <cstdio>
#include <thread>

#include "kxDemoKit.h"
#include "kxGuiApplication.h"
#include "kxGuiManager.h"
#include "kxMainWindow.h"
#include "kxMessageBox.h"
#include "kxOSWindow.h"
#include "kxPushButton.h"
#include "kxString.h"
#include "kxThread.h"
#include "kxTimer.h"
#include "kxViewContainer.h"
#include "kxViewContainerManager.h"

// A widget whose pulse hears every frame that runs without keeping the window awake.
#define kxLoopDemoWatch_METHODS(X, C) \
  X(C, OVERRIDE, pulse)               \
  X(C, OVERRIDE, wantsEveryFrame)
struct kxLoopDemoWatch : kxWidget {
  KX_MEMBERS(kxLoopDemoWatch, kxWidget)
};
KX_CLASS(kxLoopDemoWatch)
KX_DEFINE_CLASS(kxLoopDemoWatch)

namespace {

kxMainWindow* window = nullptr;
kxObject* listener = nullptr;
kxThread* worker = nullptr;
kxTimer* later = nullptr;
kxViewContainerManager* stack = nullptr;
bool ready = false, working = false, sliding = false;
int boxesSaid = 0;

void say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

void addButton(const char* text, kxInt32 x, void (*slot)(kxObject*)) {
  kxPushButton* button = kxPushButton_ctor(nullptr, true);
  kxBaseButton_setText(button, kxString_newString(text));
  kxRect rect{x, 10, 100, 30};
  kxWidget_setRect(button, &rect);
  kxTree_addChild(window, button);
  kxSigSlot_connect(button, "click", listener, text, slot);
}

void onAsk(kxObject*) {
  kxInt32 answer = kxMessageBox_question(nullptr, kxString_newString("Question"), kxString_newString("Proceed?"),
                                         kxMessageBoxButton_Yes | kxMessageBoxButton_No);
  std::printf("answer %d\n", answer);
  std::fflush(stdout);
  kxOSWindow_quit(window->guiManager);
}

void onWork(kxObject*) {
  working = kxThread_execCb(worker, [](void*) { std::this_thread::sleep_for(std::chrono::milliseconds(300)); }, nullptr);
}

void onLater(kxObject*) { kxTimer_start(later); }

void onSlide(kxObject*) {
  kxViewContainer* page = kxViewContainer_ctor(nullptr, true);
  sliding = true;
  kxViewContainerManager_pushView(stack, page, 3);
  kxOOP_release(page);  // the stack holds it
}

kxInt32 visibleBoxes() {
  kxInt32 count = 0;
  for (kxInt32 i = 0; i < kxTree_getChildCount(window); ++i) {
    auto* box = kxOOP_cast<kxMessageBox>(kxTree_getChildAt(window, i));
    if (box && kxWidget_isVisible(box)) ++count;
  }
  return count;
}

// In each frame: what it shows, and the news it brought.
void afterFrame() {
  if (!ready) {
    ready = true;
    say("ready");
  }
  for (kxInt32 open = visibleBoxes(); boxesSaid < open;) {
    std::printf("box %d open\n", ++boxesSaid);
    std::fflush(stdout);
  }
  if (working && !kxThread_isRunning(worker)) {
    working = false;
    say("work done");
  }
  if (sliding && !stack->animating && kxViewContainerManager_getCurrentView(stack) != stack->root) {
    sliding = false;
    say("slid");
  }
}

void makeStack() {
  stack = kxViewContainerManager_ctor(nullptr, true);
  kxRect rect{10, 60, 440, 200};
  kxWidget_setRect(stack, &rect);
  kxTree_addChild(window, stack);
  kxViewContainerManager_addRootView(stack, kxViewContainer_ctor(nullptr, true));
}

}  // namespace

void kxLoopDemoWatch::pulse(kxLoopDemoWatch*) { afterFrame(); }
bool kxLoopDemoWatch::wantsEveryFrame(kxLoopDemoWatch*) { return false; }

int main(int argc, char** argv) {
  kxDemo_startModules();
  kxGuiApplication* app = kxGuiApplication_ctor(nullptr, true);
  if (!app || !kxApplication_init(app, argc, argv)) return kxDemo_fail(kxDemoNoApplication);
  kxDemo_setLook();
  window = kxMainWindow_ctor(nullptr, true);
  kxWindow_setTitle(window, kxString_newString("Kestrix loop"));
  if (!kxMainWindow_init(window, 0, 0, 460, 300, 1)) return kxDemo_fail(kxDemoNoWindow);
  listener = kxObject_ctor(nullptr, true);
  worker = kxThread_ctor(nullptr, true);
  later = kxTimer_ctor(nullptr, true);
  kxTimer_setTicks(later, 300000);
  kxTimer_setSingleShot(later, true);
  kxSigSlot_connect(later, "tick", listener, "fired", +[](kxObject*) { say("timer fired"); });
  addButton("Ask", 10, &onAsk);
  addButton("Work", 120, &onWork);
  addButton("Later", 230, &onLater);
  addButton("Slide", 340, &onSlide);
  makeStack();
  kxTree_addChild(window, kxLoopDemoWatch_ctor(nullptr, true));  // pulsed after the stack
  int status = kxApplication_run(app);  // cleans the object engine up: nothing is released after it
  std::printf("exit %d\n", status);
  std::fflush(stdout);
  return status;
}
