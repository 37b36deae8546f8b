// The toolkit example: starts the modules, the GUI application (whose settings file's "app/gui"
// section names the colour scheme and decorator) and a 500 x 450 main window, then runs until the
// window is closed, Ctrl+Q is pressed or the menu's Quit is chosen (exit status 0). Where no
// window can be opened (no display, no OpenGL), or there is no home folder for its settings, it
// says why and exits with status 1. With KX_SERVICE_MODE=1 in its environment it draws the
// inspection overlay over the widget under the mouse.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kxBaseDecorator.h"
#include "kxExampleWindow.h"
#include "kxGuiApplication.h"
#include "kxGuiManager.h"
#include "kxPalette.h"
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

// The image fonts generated in the build folder, two levels above the program.
void addBuildFonts() {
  kxString* folder = kxString_ctor(nullptr, true);
  if (!folder) return;
  kxOS_getExecutablePath(folder);
  if (!kxString_isEmpty(folder)) {
    std::string fonts = std::string(kxString_get(folder)) + "/../../fonts/kff";
    kxGuiApplication_addFontPath(kxString_newString(fonts.c_str()));
  }
  kxOOP_release(folder);
}

}  // namespace

int main(int argc, char** argv) {
  // The settings file lies in the home folder; without one it would be written at the file-system
  // root or into a folder named after the unexpanded reference.
  char home[kxOS_PathBufferSize];
  if (!kxOS_getUserDirectory(home)) {
    std::fprintf(stderr, "kxexample: no home folder: HOME is unset or empty and the password database gives the user none\n");
    return 1;
  }
  startModules();
  addBuildFonts();
  kxGuiApplication* app = kxGuiApplication_ctor(nullptr, true);
  if (!app || !kxApplication_init(app, argc, argv)) {
    std::fprintf(stderr, "kxexample: the application could not start\n");
    return 1;
  }
  kxExampleWindow_say("look \"%s\" with decorator %s", kxString_get(kxObject_getName(kxGuiApplication_getPalette())),
                      kxOOP_objectClassName(kxGuiApplication_getDecorator()));
  kxExampleWindow* window = kxExampleWindow_ctor(nullptr, true);
  if (!window || !kxMainWindow_init(window, 0, 0, 500, 450, 1)) {
    std::fprintf(stderr, "kxexample: cannot open the window (the line above says why)\n");
    return 1;
  }
  if (const char* mode = std::getenv("KX_SERVICE_MODE"); mode && std::strcmp(mode, "1") == 0) {
    kxGuiManager_setEnableGuiServiceMode(window->guiManager, true);
  }
  int status = kxApplication_run(app);
  kxExampleWindow_say("exit %d", status);
  return status;
}
