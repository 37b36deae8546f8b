// The desktop window under the test display: it opens with the drawable size the manager asked
// for and queues that size for the first frame, hides the desktop's cursor over itself, runs
// frames through the manager, queues a quit for its close button, and closes. It sleeps while
// idle, yet keeps the frame's promise: whoever listens to the frame's signals gets a frame at
// every tick.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "kxDialog.h"
#include "kxEvent.h"
#include "kxGLTest.h"
#include "kxGuiDefaults.h"
#include "kxGuiManager.h"
#include "kxMainWindow.h"
#include "kxMouseEvent.h"
#include "kxOSWindow.h"
#include "kxObject.h"
#include "kxPtrList.h"
#include "kxPushButton.h"
#include "kxSizeEvent.h"
#include "kxTestHangLimit.h"
#include "kxWidget.h"
#include "kxWidgetPaintTest.h"
#include "kxapp.h"
#include "kxgui.h"
#include "kxos.h"

namespace {

int frames = 0;
int quits = 0;

TEST(OSWindow, OpensRunsFramesQueuesQuitOnCloseAndCloses) {
  kxappClassInit();
  kxguiClassInit();
  kxGuiManager* manager = kxGuiManager_ctor(nullptr, true);
  kxWidget* root = kxWidget_ctor(nullptr, true);
  kxObject* counter = kxObject_ctor(nullptr, true);
  // The first frames ask for the next one: an idle window runs none unasked.
  kxSigSlot_connect(manager, "sigIdle", counter, "count", +[](kxObject*) {
    if (++frames < 3) kxOS_wakeMainLoop();
  });
  kxSigSlot_connect(root, "quitted", counter, "quit", +[](kxObject*, kxEvent*) { ++quits; });
  kxGuiManager_setMainWidget(manager, root);
  frames = quits = 0;
  ASSERT_TRUE(kxGuiManager_init(manager, 0, 0, 500, 450, 0));
  EXPECT_EQ(manager->geometry.w, 500);  // content scale 1 under the test display
  EXPECT_EQ(manager->geometry.h, 450);
  EXPECT_EQ(kxWidget_getRect(root)->w, 500);
  kxOSWindow_setWindowTitle(manager, "kestrix window");
  auto* window = static_cast<GLFWwindow*>(manager->platformWindow);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(glfwGetInputMode(window, GLFW_CURSOR), GLFW_CURSOR_HIDDEN);  // only the drawn cursor shows
  while (frames < 3) ASSERT_TRUE(kxOSWindow_osLoop(manager));
  glfwSetWindowShouldClose(window, GLFW_TRUE);
  // GLFW calls the close callback from the desktop's close request; call it as the desktop would.
  GLFWwindowclosefun close = glfwSetWindowCloseCallback(window, nullptr);
  glfwSetWindowCloseCallback(window, close);
  close(window);
  int before = frames;
  while (frames == before) ASSERT_TRUE(kxOSWindow_osLoop(manager));
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(glfwWindowShouldClose(window));  // the toolkit decides when to close
  kxOSWindow_quit(manager);
  EXPECT_FALSE(kxOSWindow_osLoop(manager));
  kxOOP_release(manager);
  kxOOP_release(root);
  kxOOP_release(counter);
  if (GLFWwindow* shared = kxGLTest::window()) glfwMakeContextCurrent(shared);
}

// The desktop reports no resize for the size a window opens at; the first frame hears it all
// the same, from the main widget, as it hears every later size.
TEST(OSWindow, TheFirstFrameHearsTheSizeTheWindowOpensAt) {
  kxappClassInit();
  kxguiClassInit();
  kxGuiManager* manager = kxGuiManager_ctor(nullptr, true);
  kxWidget* root = kxWidget_ctor(nullptr, true);
  kxGuiManager_setMainWidget(manager, root);
  ASSERT_TRUE(kxGuiManager_init(manager, 0, 0, 500, 450, 0));
  ASSERT_EQ(kxContainer_getSize(manager->queue), 1);
  auto* size = kxOOP_cast<kxSizeEvent>(static_cast<kxBaseClass*>(kxList_getFront(manager->queue)));
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(kxEvent_getType(size), kxEventType_Size);
  EXPECT_EQ(kxEvent_getSource(size), root);
  EXPECT_EQ(size->width, 500);
  EXPECT_EQ(size->height, 450);
  kxOSWindow_quit(manager);
  kxOOP_release(manager);
  kxOOP_release(root);
  if (GLFWwindow* shared = kxGLTest::window()) glfwMakeContextCurrent(shared);
}

// Absurd sizes open a window all the same: a default side for nothing or less, at most the
// screen's side (the test display's is 1280 x 1024) for more than any screen has.
TEST(OSWindow, AbsurdSizesOpenAWindowNoLargerThanTheScreen) {
  kxappClassInit();
  kxguiClassInit();
  const struct {
    kxInt32 w, h;
    kxInt32 minW, maxW, minH, maxH;
  } cases[] = {
      {0, -7, 400, 400, 400, 400},
      {-2147483647 - 1, 300, 400, 400, 300, 300},
      {2147483647, 2147483647, 1, 1280, 1, 1024},
      {100000, 90, 1, 1280, 90, 90},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    kxGuiManager* manager = kxGuiManager_ctor(nullptr, true);
    ASSERT_TRUE(kxGuiManager_init(manager, 0, 0, c.w, c.h, 0));
    EXPECT_GE(manager->geometry.w, c.minW);
    EXPECT_LE(manager->geometry.w, c.maxW);
    EXPECT_GE(manager->geometry.h, c.minH);
    EXPECT_LE(manager->geometry.h, c.maxH);
    kxOSWindow_quit(manager);
    kxOOP_release(manager);
  }
  if (GLFWwindow* shared = kxGLTest::window()) glfwMakeContextCurrent(shared);
}

// ---- the frame's promise ------------------------------------------------------------------------

int framesHeard = 0;
int windowFrames = 0;
int endLoops = 0;
kxDialog* actingDialog = nullptr;
const kxOSWindowClient* managerClient = nullptr;
kxOSWindowClient countingClient{};

// Wakes the loop every 20 ms once the deadline passed, so that a window that stalls ends its
// test instead of hanging it; tells whether it had to.
class kxLoopRescue {
 public:
  explicit kxLoopRescue(double seconds)
      : thread_([this, seconds] {
          auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
          while (!over_) {
            if (std::chrono::steady_clock::now() >= deadline) {
              rescued_ = true;
              kxOS_wakeMainLoop();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
          }
        }) {}
  ~kxLoopRescue() { stop(); }
  // True once the deadline passed.
  bool due() const { return rescued_; }
  // Ends the watch; true when the loop had to be woken.
  bool stop() {
    over_ = true;
    if (thread_.joinable()) thread_.join();
    return rescued_;
  }

 private:
  std::atomic<bool> over_{false};
  std::atomic<bool> rescued_{false};
  std::thread thread_;
};

// A main window opened through the real window layer, as a program opens it, with the frames it
// runs counted where the window layer runs them; nothing listens to the frame's signals.
class FramePromise : public kxOpenWindowTest {
 protected:
  void SetUp() override {
    kxOpenWindowTest::SetUp();
    if (HasFatalFailure()) return;
    manager = main->guiManager;
    managerClient = kxOSWindow_setClient(nullptr);
    countingClient = *managerClient;
    countingClient.runFrame = [](kxGuiManager* m) {
      ++windowFrames;
      return managerClient->runFrame(m);
    };
    kxOSWindow_setClient(&countingClient);
    listener = kxObject_ctor(nullptr, true);
    framesHeard = windowFrames = endLoops = 0;
  }
  void TearDown() override {
    if (managerClient) kxOSWindow_setClient(managerClient);
    kxOOP_release(listener);
    kxOpenWindowTest::TearDown();
  }
  // Passes of the window's loop for the wall-clock span, a sleeping window woken at its end;
  // answers how many.
  int runFor(double seconds) {
    int passes = 0;
    for (kxLoopRescue alarm(seconds); !alarm.due(); ++passes) kxOSWindow_osLoop(manager);
    return passes;
  }
  // Runs the window until nothing more is wanted (at most 60 passes).
  void settle() {
    for (int i = 0; i < 60 && kxGuiManager_isFrameWanted(manager); ++i) kxOSWindow_osLoop(manager);
  }
  void pushMouse(kxInt32 type, int x, int y) {
    kxMouseEvent* e = kxMouseEvent_ctor(nullptr, true);
    kxMouseEvent_mouseEvent(e, nullptr, type, 0, kxMouseButton_Left, x, y);
    kxGuiManager_pushEvent(manager, e);
  }

  kxGuiManager* manager = nullptr;
  kxObject* listener = nullptr;
};

// The window layer's timer ticks 60 times a second; the listener hears a frame at each tick
// (the bounds leave room for a busy machine), and once it is gone the window sleeps again.
TEST_F(FramePromise, ASigIdleListenerHearsAFrameAtEveryTickAndTheWindowSleepsOnceItLeaves) {
  settle();
  kxSigSlot_connect(manager, "sigIdle", listener, "count", +[](kxObject*) { ++framesHeard; });
  runFor(1.0);
  EXPECT_GE(framesHeard, 30);
  EXPECT_LE(framesHeard, 70);
  kxSigSlot_disconnectReceiver(manager, "sigIdle", listener);
  settle();
  EXPECT_FALSE(kxGuiManager_isFrameWanted(manager));
  windowFrames = 0;
  // Asleep but for what the desktop may still send (focus changes): at the timer's rate the
  // window would run about 18 frames.
  EXPECT_LE(runFor(0.3), 3);
  EXPECT_LE(windowFrames, 3);
}

// Code that acts two frames after a dialog opened (it counts "sigEndLoop") is promised those
// frames, so the dialog's exec returns without any input coming.
TEST_F(FramePromise, ADialogThatActsTwoEndLoopsAfterExecOpensItReturns) {
  settle();
  actingDialog = kxDialog_ctor(nullptr, true);
  kxWidget_setSize(actingDialog, kxSize{120, 80});
  kxSigSlot_connect(manager, "sigEndLoop", listener, "act", +[](kxObject*) {
    if (++endLoops == 2 && actingDialog) kxDialog_done(actingDialog, 7);
  });
  kxLoopRescue rescue(kxTestHangLimit.count());
  EXPECT_EQ(kxDialog_exec(actingDialog), 7);
  EXPECT_FALSE(rescue.stop()) << "exec returned only once the stalled window was woken";
  kxSigSlot_disconnectReceiver(manager, "sigEndLoop", listener);
  kxTree_deleteChild(main, actingDialog);
  actingDialog = nullptr;
}

// A click asks for an answer two frames later; the pointer stays on the button, so no input
// comes to wake the window: the answer comes from the frames promised to the listener.
TEST_F(FramePromise, AnAnswerTwoFramesAfterAClickComesWhileThePointerRestsOnTheButton) {
  kxPushButton* button = kxPushButton_ctor(nullptr, true);
  kxBaseButton_setText(button, kxString_newString("Ask"));
  kxRect place{20, 20, 100, 30};
  kxWidget_setRect(button, &place);
  kxTree_addChild(main, button);
  settle();
  kxSigSlot_connect(button, "click", listener, "ask", +[](kxObject* self) {
    endLoops = 0;
    kxSigSlot_connect(kxGuiManager_getInstance(), "sigEndLoop", self, "answer", +[](kxObject* me) {
      if (++endLoops < 2) return;
      ++framesHeard;  // the answer
      kxSigSlot_disconnectReceiver(kxGuiManager_getInstance(), "sigEndLoop", me);
    });
  });
  for (kxInt32 type : {kxEventType_MouseMove, kxEventType_MousePress, kxEventType_MouseRelease}) pushMouse(type, 50, 35);
  kxLoopRescue rescue(kxTestHangLimit.count());
  while (framesHeard == 0) kxOSWindow_osLoop(manager);
  EXPECT_FALSE(rescue.stop()) << "the answer came only once the stalled window was woken";
}

}  // namespace
