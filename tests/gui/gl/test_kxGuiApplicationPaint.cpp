// A started application in a real 500 x 450 main window: the colour scheme named in the settings
// fills the whole frame (a name that is no scheme leaves the default one), and the desktop's close
// request ends run with status 0.
#include <GLFW/glfw3.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "kxTestFreshProcess.h"
#include "kxTestScopedEnv.h"
#include "kxGLTest.h"
#include "kxGuiApplication.h"
#include "kxGuiManager.h"
#include "kxMainWindow.h"
#include "kxOSWindow.h"
#include "kxPalette.h"
#include "kxSettings.h"
#include "kxString.h"
#include "kxassets.h"
#include "kxfonts.h"
#include "kxgraphics.h"
#include "kxgui.h"
#include "kximage.h"

namespace fs = std::filesystem;

namespace {

struct Look {
  const char* theme;   // the settings' "theme"; null leaves the key out
  const char* scheme;  // the scheme that must fill the frame
};

std::ostream& operator<<(std::ostream& out, const Look& look) { return out << (look.theme ? look.theme : "(none)"); }

std::function<void()> afterPaint;

// Each test has a home folder of its own for the settings file; the tests that start the
// application run in a process of their own.
class GuiApplicationWindow : public kxGLTest {
 protected:
  void SetUp() override {
    kxGLTest::SetUp();
    char pattern[] = "/tmp/kxguilook_XXXXXX";
    home = mkdtemp(pattern);
    homeVariable = std::make_unique<kxTestScopedEnv>("HOME", home.c_str());
    fs::current_path(home);
  }
  void TearDown() override {
    fs::current_path(previousFolder);
    fs::remove_all(home);
    kxGLTest::TearDown();
  }
  // Starts the modules and an application; the caller writes the settings first.
  static kxGuiApplication* newApplication() {
    kximageClassInit();
    kxgraphicsClassInit();
    kxassetsClassInit();
    kxfontsClassInit();
    kxguiClassInit();
    return kxGuiApplication_ctor(nullptr, true);
  }
  fs::path home;
  fs::path previousFolder = fs::current_path();
  std::unique_ptr<kxTestScopedEnv> homeVariable;
};

class GuiApplicationLook : public GuiApplicationWindow, public testing::WithParamInterface<Look> {};

TEST_P(GuiApplicationLook, TheSchemeFillsTheWholeFrame) {
  if (kxTest_ranInFreshProcess()) return;
  kxGuiApplication* app = newApplication();
  if (GetParam().theme) {
    kxSettings_writeString(kxApplication_getSettings(), "app/gui", "theme", kxString_newString(GetParam().theme));
  }
  ASSERT_TRUE(kxApplication_init(app, 0, nullptr));
  fs::current_path(previousFolder);  // the screenshot goes beside the others
  kxMainWindow* main = kxMainWindow_ctor(nullptr, true);
  ASSERT_EQ(kxGuiApplication_getMainWindow(), main);
  ASSERT_TRUE(kxMainWindow_init(main, 0, 0, 500, 450, 1));
  ASSERT_EQ(kxGuiApplication_getGuiManager(), main->guiManager);
  kxGuiApplication_setMouseCursorVisible(false);  // the pointer's image is not part of the look

  kxByteColor colours[kxPalette_roleCount];
  ASSERT_TRUE(kxPalette_getColorScheme(GetParam().scheme, colours));
  const kxGLPixel background{colours[0].r, colours[0].g, colours[0].b, 255};
  int painted = 0, others = -1;
  kxObject* listener = kxObject_ctor(nullptr, true);
  afterPaint = [&] {
    if (++painted != 1) return;
    others = 500 * 450 - count(0, 0, 500, 450, background);
    screenshot("", 500, 450);
  };
  kxSigSlot_connect(main->guiManager, "sigEndLoop", listener, "afterPaint", +[](kxObject*) { afterPaint(); });
  while (painted < 1) ASSERT_TRUE(kxOSWindow_osLoop(main->guiManager));
  EXPECT_EQ(others, 0) << "pixels not of the scheme's background " << background;
  EXPECT_STREQ(kxString_get(kxObject_getName(kxGuiApplication_getPalette())), GetParam().scheme);

  afterPaint = nullptr;
  kxApplication_terminate(app, 0);  // closes the desktop window
  EXPECT_FALSE(kxOSWindow_osLoop(main->guiManager));
  kxOOP_release(listener);
  kxOOP_release(app);  // and with it the main window
  restoreContext();
}

TEST_F(GuiApplicationWindow, TheDesktopsCloseRequestEndsRunWithZero) {
  if (kxTest_ranInFreshProcess()) return;
  kxGuiApplication* app = newApplication();
  ASSERT_TRUE(kxApplication_init(app, 0, nullptr));
  fs::current_path(previousFolder);
  kxMainWindow* main = kxMainWindow_ctor(nullptr, true);
  ASSERT_TRUE(kxMainWindow_init(main, 0, 0, 500, 450, 1));
  auto* window = static_cast<GLFWwindow*>(main->guiManager->platformWindow);
  ASSERT_NE(window, nullptr);
  // GLFW calls the close callback from the desktop's close request; call it as the desktop would.
  GLFWwindowclosefun close = glfwSetWindowCloseCallback(window, nullptr);
  glfwSetWindowCloseCallback(window, close);
  close(window);
  EXPECT_EQ(kxApplication_run(app), 0);  // the quit is handled in the next frame
}

INSTANTIATE_TEST_SUITE_P(Schemes, GuiApplicationLook,
                         testing::Values(Look{nullptr, "kestrix"}, Look{"Windows 10", "Windows 10"},
                                         Look{"Solarized", "kestrix"}));

}  // namespace
