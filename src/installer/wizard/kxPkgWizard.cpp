#include "kxPkgWizard.h"

#include <cstdlib>
#include <string>

#include "kxApplication.h"
#include "kxBaseDecorator.h"
#include "kxFontManager.h"
#include "kxGuiDefaults.h"
#include "kxGuiManager.h"
#include "kxLc.h"
#include "kxOSWindow.h"
#include "kxPalette.h"
#include "kxPkgFormat.h"
#include "kxPkgInstaller.h"
#include "kxPkgMainWindow.h"
#include "kxPluginManager.h"
#include "kxString.h"
#include "kxi18n.h"
#include "kxpkg.h"

namespace {

kxPkgWizard_ExitFn gExit = &std::exit;

// The installer's look: its image fonts and TrueType fonts, the default font, the decorator and
// the package's colour scheme unless it names none.
void setUpLook(kxPkgFormat* package, const std::string& resources) {
  kxFontManager_registerFontHandler("kxImageFontHandler");
  kxFontManager_registerFontHandler("kxTTFFontHandler");
  for (const char* kind : {"kff", "ttf"}) {
    const std::string path = resources + "/fonts/" + kind;
    kxLc_log("kxpkg: %s font path: %s\n", kind, path.c_str());
    kxFontManager_loadFonts(path.c_str());
  }
  if (kxFont* font = kxFontManager_getFont("kestrix", "14", "n")) kxGuiDefaults_setFont(font);
  if (!kxGuiDefaults_getDecorator()) kxGuiDefaults_setDecorator(kxBaseDecorator_newDecoratorFromName("kestrix"));
  kxLc_log("kxpkg: setting up appearance\n");
  const std::string scheme = kxString_get(package->colorScheme);
  if (scheme == "None" || scheme == "Default") return;
  if (kxPalette* palette = kxPalette_newFromColorScheme(scheme.c_str())) {
    kxGuiDefaults_setPalette(palette);
    kxOOP_release(palette);
  }
}

kxApplication* makeApplication(int argc, char** argv) {
  kxLc_log("kxpkg: init application\n");
  kxApplication* application = kxApplication_ctor(nullptr, true);
  if (application && !kxApplication_init(application, argc, argv)) {
    kxOOP_release(application);
    return nullptr;
  }
  // The installer's own texts, whatever the program file is called.
  kxi18n_init("kxpkg");
  return application;
}

// The status of a wizard that ended without one of its own ends.
int statusAtQuit(kxPkgMainWindow* window, bool displayGone) {
  if (displayGone) {
    kxLc_log("kxpkg: the installer's window is gone\n");
    return 1;
  }
  kxPkgInstaller* installer = window->pkgInstaller;
  kxString* message = kxString_ctor(nullptr, true);
  kxPkgInstaller_getMessage(installer, message);
  const bool failed = message && !kxString_isEmpty(message);
  kxOOP_release(message);
  return failed ? 1 : 0;
}

int runWizard(kxPkgMainWindow* window, kxApplication* application) {
  kxLc_log("kxpkg: scanning for plugins\n");
  kxPluginManager_findAndLoadPlugins(kxApplication_getArgc(), kxApplication_getArgv());
  kxLc_log("kxpkg: starting up...\n");
  kxPkgMainWindow_start(window);
  application->running = true;
  bool windowOpen = true;
  while (application->running && (windowOpen = kxOSWindow_osLoop(window->guiManager))) {
  }
  const int status = statusAtQuit(window, !windowOpen);
  kxPkgInstaller_cancel(window->pkgInstaller);
  kxThread_join(window->pkgInstaller);
  return status;
}

}  // namespace

int kxPkgWizard_launch(kxPkgFormat* package, const char* resourceDir, int argc, char** argv, kxString*,
                       kxDataStream*, kxFile*) {
  kxApplication* application = makeApplication(argc, argv);
  if (!application) return 1;
  setUpLook(package, resourceDir);
  kxLc_log("kxpkg: preparing main window\n");
  kxPkgMainWindow* window = kxPkgMainWindow_ctor(nullptr, true);
  if (!window) return 1;
  kxPkgMainWindow_setData(window, resourceDir, package);
  kxLc_log("kxpkg: init main window\n");
  const int status = kxPkgMainWindow_init(window, 0, 0, kxPkgMainWindow_Width, kxPkgMainWindow_Height, 1)
                         ? runWizard(window, application)
                         : 1;
  kxOOP_release(window);
  return status;
}

void kxPkgWizard_exit(int status) {
  if (kxPkgInstaller* installer = kxPkgInstaller_getInstance()) {
    kxPkgInstaller_cancel(installer);
    kxThread_join(installer);
  }
  gExit(status);
}

kxPkgWizard_ExitFn kxPkgWizard_setExitFn(kxPkgWizard_ExitFn function) {
  kxPkgWizard_ExitFn previous = gExit;
  gExit = function ? function : &std::exit;
  return previous;
}

int kxmain(int argc, char** argv) { return kxpkg_run(argc, argv, nullptr, &kxPkgWizard_launch); }
