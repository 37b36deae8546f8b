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

// Stops a running installation and joins its thread, so that no worker code runs while the
// process exits.
void stopInstallation(kxPkgInstaller* installer) {
  if (!installer) return;
  kxPkgInstaller_cancel(installer);
  kxThread_join(installer);
}

// A failed installation ends the program with 1 however the wizard is left. Asked once the
// installation has stopped: the files it puts in place as it stops may fail too.
int leavingStatus(kxPkgInstaller* installer) { return kxPkgInstaller_hasFailed(installer) ? 1 : 0; }

int runWizard(kxPkgMainWindow* window, kxGuiApplication* application) {
  kxLc_log("kxpkg: scanning for plugins\n");
  kxPluginManager_findAndLoadPlugins(kxApplication_getArgc(), kxApplication_getArgv());
  kxLc_log("kxpkg: starting up...\n");
  kxPkgMainWindow_start(window);
  // A window lost without a quit ends the program with 1, which the application's run reports.
  const int runStatus = kxApplication_run(application);
  stopInstallation(window->pkgInstaller);
  return runStatus != 0 ? runStatus : leavingStatus(window->pkgInstaller);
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
  stopInstallation(kxPkgInstaller_getInstance());
  gExit(status);
}

void kxPkgWizard_leave() {
  kxPkgInstaller* installer = kxPkgInstaller_getInstance();
  stopInstallation(installer);
  gExit(leavingStatus(installer));
}

kxPkgWizard_ExitFn kxPkgWizard_setExitFn(kxPkgWizard_ExitFn function) {
  kxPkgWizard_ExitFn previous = gExit;
  gExit = function ? function : &std::exit;
  return previous;
}

int kxmain(int argc, char** argv) { return kxpkg_run(argc, argv, nullptr, &kxPkgWizard_launch); }
