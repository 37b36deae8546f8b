// The installer's wizard as a whole: its launch at the end of start-up (the look, the main
// window, the plug-ins, the frames until the installer ends) and the installer's own ends.
#pragma once

struct kxDataStream;
struct kxFile;
struct kxPkgFormat;
struct kxString;

// Start-up's launcher: makes the application with the installer's look (the fonts and
// translations unpacked into resourceDir, the package's colour scheme), opens the main window,
// loads the plug-ins and runs the wizard until it ends. The exit status: 1 when the window
// cannot be opened or the display goes away, else what the wizard's end gives (a closed window
// or Ctrl+Q: 0, or 1 after a failed installation). The worker is stopped and joined first.
int kxPkgWizard_launch(kxPkgFormat* package, const char* resourceDir, int argc, char** argv, kxString* exePath,
                       kxDataStream* stream, kxFile* file);
// Ends the installer with the status: a running installation is stopped and its thread joined
// first, so no worker code runs while the process exits.
void kxPkgWizard_exit(int status);
// Ends the installer as the user leaves it before Close (Cancel confirmed), stopping it as
// kxPkgWizard_exit does: with 1 once the installation has failed, also while it stopped, else 0.
void kxPkgWizard_leave();
// What ends the process (std::exit unless replaced); answers the previous function. Tests
// replace it to observe the ends.
using kxPkgWizard_ExitFn = void (*)(int status);
kxPkgWizard_ExitFn kxPkgWizard_setExitFn(kxPkgWizard_ExitFn function);
