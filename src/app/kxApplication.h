// kxApplication: the process's application object, reachable through kxApplication_getApplication.
// It keeps the command line, starts the engine and the translations under the executable's name,
// owns the application's settings file in the home folder, the timer registry and the main loop,
// and runs the background work (due timers, then pending tasks) at every peek. Init-callback
// classes registered by name run once the plug-ins' pre-initialisation is done.
// Signal: "sigLocaleChanged" with the locale kxString.
#pragma once

#include "kxModuleInfo.h"
#include "kxTree.h"

struct kxApplication;
struct kxSettings;
struct kxString;
struct kxTimer;
struct kxTimersThread;

struct kxApplication_VT : kxTree_VT {
  bool (*init)(kxApplication* self, kxInt32 argc, char** argv);
  int (*run)(kxApplication* self);
  void (*mainLoop)(kxApplication* self);
  void (*terminate)(kxApplication* self, kxInt32 exitCode);
  void (*peek)(kxApplication* self);
  bool (*isRunning)(kxApplication* self);
  void (*quit)(kxApplication* self);
  void (*localeChanged)(kxApplication* self, kxString* locale);
  void (*initModuleInfo)(kxApplication* self, kxModuleInfo* info);
};

struct kxApplication_CT : kxObject_CT {
  kxApplication* (*getApplication)(kxClassRecord* record);
  kxInt32 (*getArgc)(kxClassRecord* record);
  char** (*getArgv)(kxClassRecord* record);
  void (*installTimer)(kxClassRecord* record, kxTimer* timer);
  kxSettings* (*getSettings)(kxClassRecord* record);
  bool (*getSettingsPath)(kxClassRecord* record, kxString* out);
  bool (*setLocale)(kxClassRecord* record, kxString* locale);
  void (*getLocale)(kxClassRecord* record, kxString* out);
  kxModuleInfo* (*getModuleInfo)(kxClassRecord* record);
  bool (*registerApplicationInitCb)(kxClassRecord* record, const char* className);
};

struct kxApplication : kxTree {
  bool running;
  kxInt32 exitCode;
  // Owned.
  kxTimersThread* timers;

  static void classInit(kxClassRecord* record);
  static void classDestroy(kxClassRecord* record);
  static bool create(kxApplication* self);
  static void destroy(kxApplication* self);
  static bool init(kxApplication* self, kxInt32 argc, char** argv);
  static int run(kxApplication* self);
  static void mainLoop(kxApplication* self);
  static void terminate(kxApplication* self, kxInt32 exitCode);
  static void peek(kxApplication* self);
  static bool isRunning(kxApplication* self);
  static void quit(kxApplication* self);
  static void localeChanged(kxApplication* self, kxString* locale);
  static void initModuleInfo(kxApplication* self, kxModuleInfo* info);

  static kxApplication* getApplication(kxClassRecord* record);
  static kxInt32 getArgc(kxClassRecord* record);
  static char** getArgv(kxClassRecord* record);
  static void installTimer(kxClassRecord* record, kxTimer* timer);
  static kxSettings* getSettings(kxClassRecord* record);
  static bool getSettingsPath(kxClassRecord* record, kxString* out);
  static bool setLocale(kxClassRecord* record, kxString* locale);
  static void getLocale(kxClassRecord* record, kxString* out);
  static kxModuleInfo* getModuleInfo(kxClassRecord* record);
  static bool registerApplicationInitCb(kxClassRecord* record, const char* className);
};

KX_CLASS(kxApplication, kxTree, kxApplication_VT, kxApplication_CT)

// Starts the engine and translations under argv[0]'s file name ("unknown" without arguments),
// reads the locale from the settings; false only when the engine refuses to start.
KX_VIRTUAL(kxApplication, init)
// Runs mainLoop until terminate, then the engine's clean-up (which releases this object); returns
// the code given to the last terminate.
KX_VIRTUAL(kxApplication, run)
// One turn of the loop; the base terminates with 0.
KX_VIRTUAL(kxApplication, mainLoop)
// Ends the loop with the code run returns, and shuts the timer registry down.
KX_VIRTUAL(kxApplication, terminate)
// Ticks due timers, then runs pending tasks.
KX_VIRTUAL(kxApplication, peek)
KX_VIRTUAL(kxApplication, isRunning)
// terminate(0).
KX_VIRTUAL(kxApplication, quit)
// Nothing in the base.
KX_VIRTUAL(kxApplication, localeChanged)
// Nothing in the base; subclasses fill the record before it is used.
KX_VIRTUAL(kxApplication, initModuleInfo)

// The class functions, called through kxApplication's table.

// The application, or null before one is created; not referenced for the caller.
kxApplication* kxApplication_getApplication();
// As stored by init; 0 and null before.
kxInt32 kxApplication_getArgc();
char** kxApplication_getArgv();
// Installs the timer in the application's registry; nothing without an application.
void kxApplication_installTimer(kxTimer* timer);
// The application's settings, made and opened on the first call; owned by the class. Left
// unopened when the executable's name or the home folder cannot be had or the path is too long.
kxSettings* kxApplication_getSettings();
// Sets out to the settings folder; false, out untouched, when it cannot be told.
bool kxApplication_getSettingsPath(kxString* out);
// Switches the translations, then tells the application (localeChanged, "sigLocaleChanged");
// false, nothing told, when the locale is refused or null.
bool kxApplication_setLocale(kxString* locale);
// Sets out to the current locale code; nothing for null.
void kxApplication_getLocale(kxString* out);
// The application's module-info record, owned by the class.
kxModuleInfo* kxApplication_getModuleInfo();
// Appends a registered class's name to the init callbacks; false for an unknown or listed name.
bool kxApplication_registerApplicationInitCb(const char* className);
// The plug-in manager's loaded callback: runs each init-callback class's preInit with the
// application (data); a false preInit ends the process with status 1. Nothing for null data.
void kxApplication_pluginLoadedCb(void* data);
