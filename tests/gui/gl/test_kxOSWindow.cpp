// The desktop window under the test display: it opens with the drawable size the manager asked
// for and queues that size for the first frame, hides the desktop's cursor over itself, runs
// frames through the manager, queues a quit for its close button, and closes.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>

#include "kxEvent.h"
#include "kxGLTest.h"
#include "kxGuiManager.h"
#include "kxOSWindow.h"
#include "kxObject.h"
#include "kxPtrList.h"
#include "kxSizeEvent.h"
#include "kxWidget.h"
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

}  // namespace
