/*
 * Tests of kxApplication and kxBaseEventLoop. A test subclass counts loop turns, terminates on the
 * third with finalCode and notes locale changes in events; a test init callback notes whether it
 * was given the current application. Each test gets a fresh temporary home folder, set as HOME and
 * as the current folder. The tests that init or run the application call kxTest_ranInFreshProcess
 * first and return at once when it is true.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "kxTestFreshProcess.h"
#include "kxTestScopedEnv.h"
#include "kxApplication.h"
#include "kxApplicationInitCB.h"
#include "kxBaseEventLoop.h"
#include "kxPluginManager.h"
#include "kxSettings.h"
#include "kxString.h"
#include "kxapp.h"
#include "kxos.h"

namespace fs = std::filesystem;

namespace {

// Shared with the test classes above; SetUp resets events and loops, while finalCode is set only
// by the test that checks run's return code.
std::string events;
int loops = 0;
kxInt32 finalCode = 0;

}  // namespace

// An application whose loop ends at its third turn with the code 7, and which notes locale changes.
#define kxTestApp_METHODS(X, C) \
  X(C, OVERRIDE, mainLoop)      \
  X(C, OVERRIDE, localeChanged)
struct kxTestApp : kxApplication {
  KX_MEMBERS(kxTestApp, kxApplication)
};
KX_CLASS(kxTestApp)
KX_DEFINE_CLASS(kxTestApp)
void kxTestApp::mainLoop(kxTestApp* self) {
  // Without terminate, run calls mainLoop again; on the third call terminate ends run with
  // finalCode.
  if (++loops == 3) kxApplication_terminate(self, finalCode);
}
void kxTestApp::localeChanged(kxTestApp*, kxString* locale) {
  events += std::string("changed:") + kxString_get(locale);
}

// An init callback that notes the application it was given.
#define kxTestInitCB_METHODS(X, C) X(C, OVERRIDE, preInit)
struct kxTestInitCB : kxApplicationInitCB {
  KX_MEMBERS(kxTestInitCB, kxApplicationInitCB)
};
KX_CLASS(kxTestInitCB)
KX_DEFINE_CLASS(kxTestInitCB)
bool kxTestInitCB::preInit(kxTestInitCB* self) {
  // The callback's application field is compared with the current application, so the test sees
  // whether it received the right one.
  events += self->application == kxApplication_getApplication() ? "preInit:app" : "preInit:none";
  return true;
}

namespace {

void onLocale(kxSigSlot*, kxString* locale) { events += std::string(" signal:") + kxString_get(locale); }

// Each test runs with a home folder of its own as the current folder (the engine's log file goes
// there); the tests that start the application, or end the engine through run, have a process of
// their own as well, since the application's settings and the engine live once per process.
struct AppTest : ::testing::Test {
  fs::path home;
  // Read when the fixture is built, before SetUp changes folder, so TearDown can go back there
  // before removing home.
  fs::path previousFolder = fs::current_path();
  std::unique_ptr<kxTestScopedEnv> homeVariable;
  char name[kxOS_ExecNameSize] = {};
  void SetUp() override {
    kxappClassInit();
    events.clear();
    loops = 0;
    // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable array and not a
    // string literal.
    char pattern[] = "/tmp/kxhome_XXXXXX";
    home = mkdtemp(pattern);
    homeVariable = std::make_unique<kxTestScopedEnv>("HOME", home.c_str());
    fs::current_path(home);
    kxOS_getExecName(name);
  }
  void TearDown() override {
    fs::current_path(previousFolder);
    fs::remove_all(home);
  }
  // The settings path is home, then a folder named "." + exec name + "1", then exec name + ".ini";
  // an executable named tests gives home/.tests1/tests.ini.
  fs::path settingsFile() { return home / (std::string(".") + name + "1") / (std::string(name) + ".ini"); }
};

TEST_F(AppTest, NoApplicationBeforeTheFirstIsCreated) {
  EXPECT_EQ(kxApplication_getApplication(), nullptr);
  kxApplication* app = kxApplication_ctor(nullptr, true);
  // getApplication returns the application just created and goes back to null once it is released.
  EXPECT_EQ(kxApplication_getApplication(), app);
  kxOOP_release(app);
  EXPECT_EQ(kxApplication_getApplication(), nullptr);
}

TEST_F(AppTest, BaseApplicationMakesOneLoopTurnAndReturnsZero) {
  if (kxTest_ranInFreshProcess()) return;
  kxApplication* app = kxApplication_ctor(nullptr, true);
  char arg0[] = "/opt/Setup";
  char* argv[] = {arg0, nullptr};
  ASSERT_TRUE(kxApplication_init(app, 1, argv));
  // The name is the last part of argv[0], "Setup", and the module name is its lower-case form
  // "setup".
  EXPECT_STREQ(kxString_get(kxObject_getName(app)), "Setup");
  EXPECT_STREQ(kxApplication_getModuleInfo()->moduleName, "setup");
  EXPECT_EQ(kxApplication_getModuleInfo()->owner, app);
  EXPECT_EQ(kxApplication_run(app), 0);
}

TEST_F(AppTest, RunReturnsTheCodeGivenToTerminate) {
  if (kxTest_ranInFreshProcess()) return;
  finalCode = 7;
  kxApplication* app = kxTestApp_ctor(nullptr, true);
  // Three loop turns end with the code given to terminate.
  EXPECT_EQ(kxApplication_run(app), 7);
  EXPECT_EQ(loops, 3);
}

TEST_F(AppTest, InitWithoutArgumentsNamesTheApplicationUnknown) {
  if (kxTest_ranInFreshProcess()) return;
  kxApplication* app = kxApplication_ctor(nullptr, true);
  ASSERT_TRUE(kxApplication_init(app, 0, nullptr));
  // With no arguments the name falls back to "unknown".
  EXPECT_STREQ(kxString_get(kxObject_getName(app)), "unknown");
  EXPECT_EQ(kxApplication_getArgc(), 0);
  EXPECT_EQ(kxApplication_run(app), 0);
}

TEST_F(AppTest, FirstSettingsCallCreatesTheFolderAndAnEmptyFile) {
  if (kxTest_ranInFreshProcess()) return;
  kxApplication* app = kxApplication_ctor(nullptr, true);
  ASSERT_TRUE(kxApplication_init(app, 0, nullptr));
  // init leaves an empty settings file, and getSettings returns the same object on every call.
  EXPECT_TRUE(fs::is_regular_file(settingsFile()));
  EXPECT_EQ(fs::file_size(settingsFile()), 0u);
  EXPECT_EQ(kxApplication_getSettings(), kxApplication_getSettings());
  kxString* locale = kxString_ctor(nullptr, true);
  kxApplication_getLocale(locale);
  // With nothing stored, the locale is "en-us", and the settings path is the folder that holds the
  // file.
  EXPECT_STREQ(kxString_get(locale), "en-us");
  ASSERT_TRUE(kxApplication_getSettingsPath(locale));
  EXPECT_EQ(fs::path(kxString_get(locale)), settingsFile().parent_path());
  kxOOP_release(locale);
  EXPECT_EQ(kxApplication_run(app), 0);
}

TEST_F(AppTest, StoredLocaleIsSetByInit) {
  if (kxTest_ranInFreshProcess()) return;
  kxApplication* app = kxApplication_ctor(nullptr, true);
  kxString* value = kxString_newString("fr-fr");
  // The locale is stored under section app/gui, key locale, before init runs, so init picks up
  // "fr-fr".
  ASSERT_TRUE(kxSettings_writeString(kxApplication_getSettings(), "app/gui", "locale", value));
  ASSERT_TRUE(kxApplication_init(app, 0, nullptr));
  kxString* locale = kxString_ctor(nullptr, true);
  kxApplication_getLocale(locale);
  EXPECT_STREQ(kxString_get(locale), "fr-fr");
  kxOOP_release(locale);
  EXPECT_EQ(kxApplication_run(app), 0);
}

TEST_F(AppTest, SetLocaleTellsTheApplicationBeforeTheSignal) {
  // With no application created, setLocale still succeeds but nothing is noted.
  EXPECT_TRUE(kxApplication_setLocale(kxString_newString("de-de")));
  EXPECT_EQ(events, "");
  kxApplication* app = kxTestApp_ctor(nullptr, true);
  kxSigSlot* receiver = kxObject_ctor(nullptr, true);
  kxSigSlot_connect(app, "sigLocaleChanged", receiver, "onLocale", &onLocale);
  EXPECT_TRUE(kxApplication_setLocale(kxString_newString("fr-fr")));
  // localeChanged runs before the signal's receiver, giving this order in events.
  EXPECT_EQ(events, "changed:fr-fr signal:fr-fr");
  // A locale text such as "../x" is refused.
  EXPECT_FALSE(kxApplication_setLocale(kxString_newString("../x")));
  kxOOP_release(receiver);
  kxOOP_release(app);
}

TEST_F(AppTest, InitCallbackRunsOnceAfterPreInitialisation) {
  if (kxTest_ranInFreshProcess()) return;
  // ensureRegistered makes the class known by name; registering the same name again, or a name
  // with no class, fails.
  kxClassEngine<kxTestInitCB>::ensureRegistered();
  kxApplication* app = kxApplication_ctor(nullptr, true);
  EXPECT_TRUE(kxApplication_registerApplicationInitCb("kxTestInitCB"));
  EXPECT_FALSE(kxApplication_registerApplicationInitCb("kxTestInitCB"));
  EXPECT_FALSE(kxApplication_registerApplicationInitCb("kxNoSuchClass"));
  // The call returns false here, yet preInit has run once with the current application.
  EXPECT_FALSE(kxPluginManager_findAndLoadPlugins(0, nullptr));
  EXPECT_EQ(events, "preInit:app");
  kxOOP_release(app);
}

TEST_F(AppTest, PeekWithoutTasksModuleOnlyTicksTimers) {
  kxApplication* app = kxApplication_ctor(nullptr, true);
  kxApplication_peek(app);
  // After peek, quit leaves the application not running.
  kxApplication_quit(app);
  EXPECT_FALSE(kxApplication_isRunning(app));
  kxOOP_release(app);
}

TEST(BaseEventLoop, StartSetsRunningAndStopClearsIt) {
  kxappClassInit();
  kxBaseEventLoop* loop = kxBaseEventLoop_ctor(nullptr, true);
  // start returns false yet still marks the loop running.
  EXPECT_FALSE(kxBaseEventLoop_start(loop));
  EXPECT_TRUE(kxBaseEventLoop_isRunning(loop));
  kxBaseEventLoop_stop(loop);
  EXPECT_FALSE(kxBaseEventLoop_isRunning(loop));
  kxOOP_release(loop);
}

}  // namespace
