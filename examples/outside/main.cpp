// A window with one button, built against the installed framework. It says on its first frame
// whether it found the kestrix image fonts and the toolkit's built-in images; with
// KXOUTSIDE_QUIT_AFTER_FIRST_FRAME=1 it then quits, with status 0 when it found both.
#include <cstdio>
#include <cstdlib>

#include "kxGuiApplication.h"
#include "kxGuiManager.h"
#include "kxImage.h"
#include "kxMainWindow.h"
#include "kxPushButton.h"
#include "kxString.h"
#include "kxapp.h"
#include "kxassets.h"
#include "kxcolor.h"
#include "kxfonts.h"
#include "kxgraphics.h"
#include "kxgui.h"
#include "kximage.h"
#include "kxos.h"
#include "kxutils.h"

namespace {

// main sets assetsFound before the loop starts, and firstFrame reads it to choose the exit status.
// The connection to firstFrame is never removed, so frameReported makes later signals return at
// once.
bool assetsFound = false;
bool frameReported = false;

// Each module's classes are registered before kxguiMain runs, and main calls this before it
// touches the font path or the application.
void startModules() {
  kxcolorClassInit();
  kximageClassInit();
  kxgraphicsClassInit();
  kxappClassInit();
  kxosClassInit();
  kxutilsClassInit();
  kxassetsClassInit();
  kxfontsClassInit();
  kxguiClassInit();
  kxguiMain();
}

// Both checks always run and are printed together, and the result is true only if both succeed.
// The probe image is released as soon as its presence is known.
bool findAssets() {
  bool font = kxGuiApplication_getFont() != nullptr;
  kxImage* icon = kxImage_loadImage("@/images/kxgui_bm_mini_16x16.png");
  bool images = icon != nullptr;
  kxOOP_release(icon);
  std::printf("kxoutside: font \"kestrix\" 14 %s, built-in images %s\n", font ? "found" : "MISSING",
              images ? "found" : "MISSING");
  return font && images;
}

void firstFrame(kxMainWindow*) {
  if (frameReported) return;
  frameReported = true;
  std::printf("kxoutside: first frame\n");
  std::fflush(stdout);
  const char* quit = std::getenv("KXOUTSIDE_QUIT_AFTER_FIRST_FRAME");
  // Only a value starting with '1' quits, so "10" also does; the exit status is 0 when both assets
  // were found and 1 otherwise.
  if (quit && *quit == '1') kxApplication_terminate(kxApplication_getApplication(), assetsFound ? 0 : 1);
}

}  // namespace

int main(int argc, char** argv) {
  startModules();
  kxGuiApplication_addFontPath(kxString_newString(KXOUTSIDE_FONT_DIR));
  kxGuiApplication* app = kxGuiApplication_ctor(nullptr, true);
  if (!app || !kxApplication_init(app, argc, argv)) {
    std::fprintf(stderr, "kxoutside: the application could not start\n");
    return 1;
  }
  // This runs only after a successful init.
  assetsFound = findAssets();
  kxMainWindow* window = kxMainWindow_ctor(nullptr, true);
  if (!window || !kxMainWindow_init(window, 0, 0, 320, 120, 1)) {
    std::fprintf(stderr, "kxoutside: cannot open the window\n");
    return 1;
  }
  kxWindow_setTitle(window, kxString_newString("Kestrix outside"));
  if (kxPushButton* button = kxPushButton_ctor(nullptr, true)) {
    kxBaseButton_setText(button, kxString_newString("Built outside the tree"));
    // The button spans x 20 to 300, leaving a 20-unit margin on each side of the 320-wide window.
    kxRect rect{20, 40, 280, 30};
    kxWidget_setRect(button, &rect);
    kxTree_addChild(window, button);
  }
  kxSigSlot_connect(kxGuiApplication_getGuiManager(), "sigEndLoop", window, "firstFrame", &firstFrame);
  // main returns whatever kxApplication_run returns.
  return kxApplication_run(app);
}
