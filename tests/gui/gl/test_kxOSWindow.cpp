// The desktop window under the test display: it opens with the drawable size the manager asked
// for, hides the desktop's cursor over itself, runs frames through the manager, queues a quit for its close button, and closes.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "kxEvent.h"
#include "kxGLTest.h"
#include "kxGuiManager.h"
#include "kxOSWindow.h"
#include "kxObject.h"
#include "kxWidget.h"
#include "kxapp.h"
#include "kxgui.h"

namespace {

int frames = 0;
int quits = 0;

TEST(OSWindow, OpensRunsFramesQueuesQuitOnCloseAndCloses) {
  kxappClassInit();
  kxguiClassInit();
  kxGuiManager* manager = kxGuiManager_ctor(nullptr, true);
  kxWidget* root = kxWidget_ctor(nullptr, true);
  kxObject* counter = kxObject_ctor(nullptr, true);
  kxSigSlot_connect(manager, "sigIdle", counter, "count", +[](kxObject*) { ++frames; });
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

}  // namespace
