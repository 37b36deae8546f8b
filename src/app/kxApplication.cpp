/*
 * Holds the single application object and its process-wide state in file-scope variables: the
 * command line, the settings created lazily behind a reference, the names of the init-callback
 * classes and the module-info record. init checks the temporary folder, starts the engine, names
 * the module, loads the translations and reads the locale through getSettings. run then turns
 * mainLoop until terminate clears running, and after that cleans the engine up. peek and
 * kxApplication_getNextWorkDue reach the timer registry through the application's field and the
 * task manager by its class name. The plug-in loaded callback, which create installs, runs preInit
 * for each registered init-callback class.
 */
#include "kxApplication.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kxApplicationInitCB.h"
#include "kxAsyncManager.h"
#include "kxCu.h"
#include "kxDm.h"
#include "kxOOPStartup.h"
#include "kxPluginManager.h"
#include "kxReference.h"
#include "kxSettings.h"
#include "kxString.h"
#include "kxStringArray.h"
#include "kxTempFolder.h"
#include "kxTimersThread.h"
#include "kxi18n.h"
#include "kxos.h"

KX_DEFINE_CLASS(kxApplication)

namespace {

constexpr const char* kxApplication_GuiSection = "app/gui";

// Not referenced. create and init set it, while destroy and classDestroy clear it.
kxApplication* application = nullptr;
kxInt32 argCount = 0;
char** argValues = nullptr;
kxReference* settingsRef = nullptr;
kxStringArray* initCallbacks = nullptr;
kxModuleInfo moduleInfo = {"", "", 0, 0, "null", "null", "null", "null", 0, "", 1, 0, 0, nullptr, nullptr};

// init replaces moduleName with a heap copy from moduleNameOf, and this frees it again.
void freeModuleName() {
  kxm_free(const_cast<char*>(moduleInfo.moduleName));
  moduleInfo.moduleName = nullptr;
}

// A lower-case copy of the name without its extension, owned by the caller; null when out of
// memory.
char* moduleNameOf(const char* name) {
  // size counts the terminator. If kxCu_cutFileExt drops ".EXE", then "Tool.EXE" becomes "tool".
  auto size = static_cast<kxInt32>(std::strlen(name) + 1);
  auto* copy = static_cast<char*>(kxm_alloc(size));
  if (!copy) return nullptr;
  std::memcpy(copy, name, static_cast<std::size_t>(size));
  kxCu_cutFileExt(copy);
  for (char* c = copy; *c; c++) *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  return copy;
}

// The settings folder of the executable's name in folder (kxOS_PathBufferSize bytes); false when
// the name or home folder cannot be had or the path would not fit. name receives the name.
bool settingsFolder(char* folder, char* name) {
  char home[kxOS_PathBufferSize];
  if (!kxOS_getExecName(name) || !kxOS_getUserDirectory(home)) return false;
  // For example, home "/home/u", name "app" and settingsNumber 2 give "/home/u/.app2". A return of
  // kxOS_PathBufferSize or more means the path was truncated, so it is refused.
  int length = std::snprintf(folder, kxOS_PathBufferSize, "%s/.%s%d", home, name, moduleInfo.settingsNumber);
  if (length < 0 || static_cast<std::size_t>(length) >= kxOS_PathBufferSize) return false;
  kxCu_fixPath(folder);
  return true;
}

void openSettings(kxSettings* settings) {
  char name[kxOS_ExecNameSize];
  char folder[kxOS_PathBufferSize];
  if (!settingsFolder(folder, name)) return;
  kxDm_makeDir(folder);
  char file[kxOS_PathBufferSize];
  // The file path is passed as ".app2/app.ini" for the example above, without the home part that
  // the folder has.
  int length = std::snprintf(file, sizeof file, ".%s%d/%s.ini", name, moduleInfo.settingsNumber, name);
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof file) return;
  kxSettings_open(settings, 3, file);
}

// The task manager is reached by name, so that applications without the task module still poll.
void runTasks() {
  // The class is looked up on every call, so a task manager registered later is still found.
  kxClassRecord* record = kxOOP_findClass("kxAsyncManager");
  if (record) static_cast<kxAsyncManager_CT*>(record->classFunctions)->run(record);
}

bool tasksPending() {
  kxClassRecord* record = kxOOP_findClass("kxAsyncManager");
  return record && static_cast<kxAsyncManager_CT*>(record->classFunctions)->hasPending(record);
}

void runInitCallback(const char* className, kxApplication* app) {
  kxBaseClass* object = kxOOP_newFromName(className);
  auto* callback = kxOOP_cast<kxApplicationInitCB>(object);
  if (!object) return;
  bool ok = true;
  // An object that is not an init callback is created and released without running anything.
  if (callback) {
    kxApplicationInitCB_setApplication(callback, app);
    ok = kxApplicationInitCB_preInit(callback);
  }
  kxOOP_release(object);
  // The process exits only after the object has been released.
  if (!ok) std::exit(1);
}

// Every temporary of the program lies in the temporary folder: without a usable one the program
// says so and ends before it makes anything, rather than lose its clipboard or write elsewhere.
void requireTempFolder(const char* program) {
  const std::string failure = kxTempFolder_failureLine(program, kxTempFolder_LongestOwnName);
  // An empty failure line means the temporary folder is usable.
  if (failure.empty()) return;
  std::fputs(failure.c_str(), stderr);
  std::exit(1);
}

}  // namespace

void kxApplication::classInit(kxClassRecord*) {
  settingsRef = nullptr;
  // An existing list is kept, so names registered before a repeated classInit survive it.
  if (!initCallbacks) initCallbacks = kxStringArray_ctor(nullptr, true);
}

void kxApplication::classDestroy(kxClassRecord*) {
  kxApplication* app = application;
  // The global is cleared before the release, so getApplication gives null while the object is
  // being torn down.
  application = nullptr;
  kxOOP_release(app);
  kxOOP_releaseField(settingsRef);
  kxOOP_releaseField(initCallbacks);
}

bool kxApplication::create(kxApplication* self) {
  if (!kxFields_create(self)) return false;
  kxOS_initTimer();
  self->running = false;
  self->exitCode = 0;
  // Set here already, so getApplication works before init runs.
  application = self;
  kxPluginManager_setPluginLoadedCb(&kxApplication_pluginLoadedCb, self);
  return true;
}

void kxApplication::destroy(kxApplication* self) {
  freeModuleName();
  // Cleared only when this object is still the registered application.
  if (application == self) application = nullptr;
  kxFields_destroy(self);
}

bool kxApplication::init(kxApplication* self, kxInt32 argc, char** argv) {
  argCount = argc;
  argValues = argv;
  const char* name = argc >= 1 && argv && argv[0] ? kxCu_extractFileName(argv[0], nullptr) : "unknown";
  requireTempFolder(name);
  if (!kxOOP_Init(name)) return false;
  // The subclass fills the record first. init then sets owner and replaces moduleName after
  // freeing the previous one.
  kxApplication_initModuleInfo(self, &moduleInfo);
  moduleInfo.owner = self;
  freeModuleName();
  moduleInfo.moduleName = moduleNameOf(name);
  char appDirectory[kxOS_PathBufferSize];
  kxi18n_initLocaleEnv(kxOS_getAppDirectory(appDirectory));
  kxi18n_init(name);
  kxString* locale = kxString_ctor(nullptr, true);
  // This first call to getSettings creates and opens the settings. Without a stored locale,
  // "en-us" is used.
  kxSettings_readString(kxApplication_getSettings(), kxApplication_GuiSection, "locale", locale, "en-us");
  kxi18n_setLocale(kxString_get(locale));
  kxOOP_release(locale);
  kxOOP_initResource(name, "", true);
  kxObject_setName(self, kxString_newString(name));
  self->running = false;
  self->exitCode = 0;
  application = self;
  return true;
}

int kxApplication::run(kxApplication* self) {
  self->running = true;
  while (self->running) kxApplication_mainLoop(self);
  kxInt32 code = self->exitCode;
  kxOOP_CleanUp();
  return code;
}

void kxApplication::mainLoop(kxApplication* self) { kxApplication_terminate(self, 0); }

void kxApplication::terminate(kxApplication* self, kxInt32 exitCode) {
  self->running = false;
  self->exitCode = exitCode;
  // Applications without a timer registry only stop the loop.
  if (self->timers) kxTimersThread_shutDown(self->timers);
}

void kxApplication::peek(kxApplication* self) {
  if (self->timers) kxThread_run(self->timers);
  runTasks();
}

bool kxApplication::isRunning(kxApplication* self) { return self->running; }

kxInt64 kxApplication_getNextWorkDue() {
  if (!application || !application->timers) return -1;
  // A pending task makes the work due at once (0); otherwise the next due timer decides.
  return tasksPending() ? 0 : kxTimersThread_getNextDue();
}

void kxApplication::quit(kxApplication* self) { kxApplication_terminate(self, 0); }

void kxApplication::localeChanged(kxApplication*, kxString*) {}

void kxApplication::initModuleInfo(kxApplication*, kxModuleInfo*) {}

kxApplication* kxApplication::getApplication(kxClassRecord*) { return application; }

kxInt32 kxApplication::getArgc(kxClassRecord*) { return argCount; }

char** kxApplication::getArgv(kxClassRecord*) { return argValues; }

void kxApplication::installTimer(kxClassRecord*, kxTimer* timer) {
  if (application && application->timers) kxTimersThread_installTimer(application->timers, timer);
}

kxSettings* kxApplication::getSettings(kxClassRecord*) {
  // Later calls return the settings held by the reference, without opening them again.
  if (settingsRef) return static_cast<kxSettings*>(kxReference_getPtr(settingsRef));
  settingsRef = kxReference_ctor(nullptr, true);
  kxSettings* settings = kxSettings_ctor(nullptr, true);
  if (!settingsRef || !settings) {
    kxOOP_release(settings);
    return nullptr;
  }
  kxReference_setPtr(settingsRef, settings);
  // The settings are stored before openSettings, so they are returned even when openSettings
  // leaves them unopened.
  openSettings(settings);
  return settings;
}

bool kxApplication::getSettingsPath(kxClassRecord*, kxString* out) {
  char name[kxOS_ExecNameSize];
  char folder[kxOS_PathBufferSize];
  if (!out || !settingsFolder(folder, name)) return false;
  kxString_set(out, folder);
  return true;
}

bool kxApplication::setLocale(kxClassRecord*, kxString* locale) {
  if (!locale || !kxi18n_setLocale(kxString_get(locale))) return false;
  if (application) {
    // The localeChanged override runs before the signal's receivers.
    kxApplication_localeChanged(application, locale);
    kxSigSlot_emit<"sigLocaleChanged">(application, locale);
  }
  return true;
}

void kxApplication::getLocale(kxClassRecord*, kxString* out) {
  // Zeroed, so the buffer is terminated even when kxi18n_getLocale writes nothing.
  char code[16] = {};
  kxi18n_getLocale(code);
  if (out) kxString_set(out, code);
}

kxModuleInfo* kxApplication::getModuleInfo(kxClassRecord*) { return &moduleInfo; }

bool kxApplication::registerApplicationInitCb(kxClassRecord*, const char* className) {
  if (!initCallbacks || !className || !kxOOP_findClass(className)) return false;
  kxString* name = kxString_newString(className);
  // A name that is already listed is rejected, so each class runs its preInit once per loaded
  // callback.
  if (kxArray_find(initCallbacks, name)) return false;
  kxArray_pushBack(initCallbacks, name);
  return true;
}

void kxApplication_pluginLoadedCb(void* data) {
  if (!data || !initCallbacks) return;
  auto* app = static_cast<kxApplication*>(data);
  // The size is read again on every turn of the loop.
  for (kxInt32 i = 0; i < kxContainer_getSize(initCallbacks); i++) {
    runInitCallback(kxString_get(static_cast<kxString*>(kxArray_getAt(initCallbacks, i))), app);
  }
}
