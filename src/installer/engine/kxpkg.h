// The installer's module functions and its start-up: the framework's modules, the package
// appended to the executable, the destination, and the resources the installer's own interface
// needs, unpacked into a private folder (0700) below the temporary folder that is removed when
// the process ends (and, when it was killed, by the next run). Every failure before the interface
// exists logs a line, writes it on standard error too and ends with 1.
#pragma once

struct kxDataStream;
struct kxFile;
struct kxPkgFormat;
struct kxString;

// Registers the installer's classes unless registered already; never fails.
void kxpkgClassInit();
// Unregisters them by name; unknown names are ignored.
void kxpkgClassFree();
// The module's start-up work: none. Always true.
bool kxpkgMain();

// The resource hook the application looks up by the executable's name; it registers nothing.
extern "C" void kxr_kxpkgInitResourceData();
// True once the resource hook ran.
bool kxpkg_resourceHookRan();

// Replaces a destination that is exactly "UserAppDir", "AppDir" or "UserDir" by its folder; a
// text naming an existing installation ("ExistingApp...") stays for checkExistingApp. False for
// anything else, or when the folder cannot be told.
bool kxpkg_resolveDestination(kxString* destination);

// Says why start-up fails: logs the formatted line (cut as the log cuts its entries) and writes it
// whole on standard error too, where whoever started the program looks for the reason it ended.
void kxpkg_sayStartupFailure(const char* format, ...) __attribute__((format(printf, 1, 2)));

// What runs once start-up succeeded: the interface. It gets the package description, the
// folder of the unpacked resources, the arguments, the executable's path and the stream over
// the open executable; everything stays owned by start-up. Its result is the exit status.
using kxpkg_Launcher = int (*)(kxPkgFormat* package, const char* resourceDir, int argc, char** argv, kxString* exePath,
                               kxDataStream* stream, kxFile* file);

// Starts every module, then reads the package of setupPath (null: the running executable),
// resolves the destination and unpacks the resources; then runs launch (none: 0). 1 after any
// start-up failure, with its line in the log and on standard error; otherwise what launch returns.
int kxpkg_run(int argc, char** argv, const char* setupPath, kxpkg_Launcher launch);

// The installer body: kxpkg_run over the running executable with the wizard as its launcher
// (kxPkgWizard.cpp). The exit status.
int kxmain(int argc, char** argv);
