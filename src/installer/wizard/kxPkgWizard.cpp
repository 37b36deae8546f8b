#include "kxPkgWizard.h"

#include <cstdlib>
#include <string>

#include "kxApplication.h"
#include "kxGuiApplication.h"
#include "kxLc.h"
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

// The package's colour scheme, unless it names none; the decorator field is the wizard's to apply.
void setUpAppearance(kxPkgFormat* package) {
  kxLc_log("kxpkg: setting up appearance\n");
  const std::string scheme = kxString_get(package->colorScheme);
  if (scheme == "None" || scheme == "Default") return;
  if (kxPalette* palette = kxPalette_newFromColorScheme(scheme.c_str())) {
    kxGuiApplication_setPalette(palette);
    kxOOP_release(palette);
  }
}

kxGuiApplication* makeApplication(int argc, char** argv) {
  kxLc_log("kxpkg: init application\n");
  kxGuiApplication* application = kxGuiApplication_ctor(nullptr, true);
  if (application && !kxApplication_init(application, argc, argv)) {
    kxOOP_release(application);
    return nullptr;
  }
  // The installer's own texts, whatever the program file is called.
  kxi18n_init("kxpkg");
  return application;
}

// A failed installation ends the program with 1 however the wizard is left; so does a window lost
// without a quit, which the application's run reports.
int statusAtEnd(kxPkgMainWindow* window, int runStatus) {
  if (runStatus != 0) return runStatus;
  kxString* message = kxString_ctor(nullptr, true);
  kxPkgInstaller_getMessage(window->pkgInstaller, message);
  const bool failed = message && !kxString_isEmpty(message);
  kxOOP_release(message);
  return failed ? 1 : 0;
}

int runWizard(kxPkgMainWindow* window, kxGuiApplication* application) {
  kxLc_log("kxpkg: scanning for plugins\n");
  kxPluginManager_findAndLoadPlugins(kxApplication_getArgc(), kxApplication_getArgv());
  kxLc_log("kxpkg: starting up...\n");
  kxPkgMainWindow_start(window);
  const int status = statusAtEnd(window, kxApplication_run(application));
  kxPkgInstaller_cancel(window->pkgInstaller);
  kxThread_join(window->pkgInstaller);
  return status;
}

}  // namespace

int kxPkgWizard_launch(kxPkgFormat* package, const char* resourceDir, int argc, char** argv, kxString*,
                       kxDataStream*, kxFile*) {
  kxGuiApplication* application = makeApplication(argc, argv);
  if (!application) {
    kxpkg_sayStartupFailure("kxpkg: the application could not start\n");
    return 1;
  }
  setUpAppearance(package);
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
