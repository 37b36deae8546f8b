// kxApplication: the process's application object, reachable through kxApplication_getApplication.
// It keeps the command line, starts the engine and the translations under the executable's name,
// owns the application's settings file in the home folder, the timer registry and the main loop,
// and runs the background work (due timers, then pending tasks) at every peek. Init-callback
// classes registered by name run once the plug-ins' pre-initialisation is done.
// Signal: "sigLocaleChanged" with the locale kxString.
#pragma once

#include "kxModuleInfo.h"
#include "kxTree.h"

struct kxSettings;
struct kxString;
struct kxTimer;
struct kxTimersThread;

#define kxApplication_METHODS(X, C)                                                                   \
  X(C, CLASS_HOOK, classInit)                                                                         \
  X(C, CLASS_HOOK, classDestroy)                                                                      \
  X(C, OVERRIDE, create)                                                                              \
  X(C, OVERRIDE, destroy)                                                                             \
  /* Starts the engine and translations under argv[0]'s file name ("unknown" without arguments),      \
     reads the locale from the settings; false only when the engine refuses to start. First, without  \
     a usable temporary folder (kxTempFolder.h), it says so on standard error and ends the process    \
     with 1. */                                                                                       \
  X(C, NEW, bool, init, kxInt32 argc, char** argv)                                                    \
  /* Runs mainLoop until terminate, then the engine's clean-up (which releases this object); returns  \
     the code given to the last terminate. */                                                         \
  X(C, NEW, int, run)                                                                                 \
  /* One turn of the loop; the base terminates with 0. */                                             \
  X(C, NEW, void, mainLoop)                                                                           \
  /* Ends the loop with the code run returns, and shuts the timer registry down. */                   \
  X(C, NEW, void, terminate, kxInt32 exitCode)                                                        \
  /* Ticks due timers, then runs pending tasks. */                                                    \
  X(C, NEW, void, peek)                                                                               \
  X(C, NEW, bool, isRunning)                                                                          \
  /* terminate(0). */                                                                                 \
  X(C, NEW, void, quit)                                                                               \
  /* Nothing in the base. */                                                                          \
  X(C, NEW, void, localeChanged, kxString* locale)                                                    \
  /* Nothing in the base; subclasses fill the record before it is used. */                            \
  X(C, NEW, void, initModuleInfo, kxModuleInfo* info)                                                 \
  /* The application, or null before one is created; not referenced for the caller. */                \
  X(C, CLASS_FN, C*, getApplication)                                                                  \
  /* As stored by init; 0 and null before. */                                                         \
  X(C, CLASS_FN, kxInt32, getArgc)                                                                    \
  X(C, CLASS_FN, char**, getArgv)                                                                     \
  /* Installs the timer in the application's registry; nothing without an application. */             \
  X(C, CLASS_FN, void, installTimer, kxTimer* timer)                                                  \
  /* The application's settings, made and opened on the first call; owned by the class. Left          \
     unopened when the executable's name or the home folder cannot be had or the path is too long. */ \
  X(C, CLASS_FN, kxSettings*, getSettings)                                                            \
  /* Sets out to the settings folder; false, out untouched, when it cannot be told. */                \
  X(C, CLASS_FN, bool, getSettingsPath, kxString* out)                                                \
  /* Switches the translations, then tells the application (localeChanged, "sigLocaleChanged");       \
     false, nothing told, when the locale is refused or null. */                                      \
  X(C, CLASS_FN, bool, setLocale, kxString* locale)                                                   \
  /* Sets out to the current locale code; nothing for null. */                                        \
  X(C, CLASS_FN, void, getLocale, kxString* out)                                                      \
  /* The application's module-info record, owned by the class. */                                     \
  X(C, CLASS_FN, kxModuleInfo*, getModuleInfo)                                                        \
  /* Appends a registered class's name to the init callbacks; false for an unknown or listed name. */ \
  X(C, CLASS_FN, bool, registerApplicationInitCb, const char* className)                              \
  /* (locale code): the current locale changed. */                                                    \
  X(C, SIGNAL, "sigLocaleChanged", kxString*)

#define kxApplication_FIELDS(X, C) \
  /* Owned. */                     \
  X(C, OWN, kxTimersThread, timers)
struct kxApplication : kxTree {
  KX_MEMBERS(kxApplication, kxTree)
  KX_FIELDS(kxApplication)
  bool running;
  kxInt32 exitCode;
};

KX_CLASS(kxApplication)

// Microseconds until the application's next background work: 0 when a task is pending or a timer
// is due, the time to the next running timer, -1 when there is none or no application (timers
// then never run). A sleeping loop wakes by then.
kxInt64 kxApplication_getNextWorkDue();

// The plug-in manager's loaded callback: runs each init-callback class's preInit with the
// application (data); a false preInit ends the process with status 1. Nothing for null data.
void kxApplication_pluginLoadedCb(void* data);
