/*
 * Tests the plugin manager against a temporary folder made for each test: a test fills the folder
 * with files, registers it as a search path, calls kxPluginManager_findAndLoadPlugins and inspects
 * the resulting plugin list. Tests that need a real plugin copy kxtest_plugin.so. It records each
 * call it receives in a string that is read back through its exported kxTestPluginLog, and
 * environment variables can make it fail a phase. A process-wide loaded callback counts into
 * loadedCalls, and TearDown clears it and frees the plugins so no test sees another's state.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "kxLibrary.h"
#include "kxPlugin.h"
#include "kxPluginManager.h"
#include "kxPtrList.h"
#include "kxapp.h"

namespace fs = std::filesystem;

namespace {

int loadedCalls = 0;
// Adds the int behind data, so a callback registered with &one counts its calls; SetUp resets the
// count to zero.
void countLoaded(void* data) { loadedCalls += *static_cast<int*>(data); }

struct PluginTest : ::testing::Test {
  fs::path folder;
  void SetUp() override {
    kxappClassInit();
    loadedCalls = 0;
    char pattern[] = "/tmp/kxplugins_XXXXXX";
    // mkdtemp replaces the XXXXXX in place and returns that same buffer, so pattern must be a
    // writable array; the result is copied into folder before the array goes out of scope.
    folder = mkdtemp(pattern);
  }
  void TearDown() override {
    // The callback is process-wide and its data lives on this test's stack.
    kxPluginManager_setPluginLoadedCb(nullptr, nullptr);
    kxPluginManager_freePlugins();
    fs::remove_all(folder);
  }
  void writeText(const fs::path& path) { std::ofstream(path) << "not a library\n"; }
  kxInt32 pluginCount() { return kxContainer_getSize(kxPluginManager_getPluginList()); }
};

TEST_F(PluginTest, BrokenAndEntrylessLibrariesAreSkipped) {
  // A text file that cannot load sits next to a real shared library that loads but has none of the
  // plugin entry points. Neither ends up in the list, findAndLoadPlugins reports false, and the
  // loaded callback still runs once.
  writeText(folder / "x.so");
  fs::copy_file("/usr/lib/x86_64-linux-gnu/libz.so.1", folder / "plug.so");
  int one = 1;
  kxPluginManager_setPluginLoadedCb(&countLoaded, &one);
  kxPluginManager_addPluginsPath(folder.c_str());
  EXPECT_FALSE(kxPluginManager_findAndLoadPlugins(0, nullptr));
  EXPECT_EQ(pluginCount(), 0);
  EXPECT_EQ(loadedCalls, 1);
}

TEST_F(PluginTest, NoPluginsStillRunsTheLoadedCallbackOnce) {
  int one = 1;
  kxPluginManager_setPluginLoadedCb(&countLoaded, &one);
  EXPECT_EQ(kxPluginManager_getPluginLoadedCb(), &countLoaded);
  // A search path that does not exist is not treated as an error here: nothing loads, so the
  // result is false, yet the loaded callback is still called once.
  kxPluginManager_addPluginsPath((folder / "missing").c_str());
  EXPECT_FALSE(kxPluginManager_findAndLoadPlugins(0, nullptr));
  EXPECT_EQ(loadedCalls, 1);
}

#ifdef KX_TEST_PLUGIN_DIR
// The test plug-in copied into the folder under the given file name.
void installPlugin(const fs::path& folder, const char* name, fs::perms perms = fs::perms::owner_all) {
  fs::path target = folder / name;
  fs::create_directories(target.parent_path());
  fs::copy_file(fs::path(KX_TEST_PLUGIN_DIR) / "kxtest_plugin.so", target);
  fs::permissions(target, perms);
}

std::string callsOf(kxPlugin* plugin) {
  using LogFn = const char* (*)();
  // Resolves the log through the plugin's own library handle; "?" stands for a library without the
  // symbol, so the comparison fails instead of calling a null pointer.
  auto log = reinterpret_cast<LogFn>(kxLibrary_resolveSymbol(plugin->library, "kxTestPluginLog"));
  return log ? log() : "?";
}

kxPlugin* pluginAt(kxInt32 i) { return static_cast<kxPlugin*>(kxList_getAt(kxPluginManager_getPluginList(), i)); }

TEST_F(PluginTest, PluginRunsEveryPhaseAndKeepsTheManagersName) {
  // The file sits in a subfolder and has a capitalized stem, yet it is found. The manager sets the
  // module name to the lower-cased stem "alpha", links the info back to the plugin and leaves
  // text32 empty; "NPIO" is the log after a full load.
  installPlugin(folder, "sub/Alpha.so");
  kxPluginManager_addPluginsPath(folder.c_str());
  EXPECT_TRUE(kxPluginManager_findAndLoadPlugins(0, nullptr));
  ASSERT_EQ(pluginCount(), 1);
  kxPlugin* plugin = pluginAt(0);
  EXPECT_EQ(callsOf(plugin), "NPIO");
  EXPECT_STREQ(plugin->info->moduleName, "alpha");
  EXPECT_EQ(plugin->info->owner, plugin);
  EXPECT_STREQ(plugin->info->text32, "");
}

TEST_F(PluginTest, FailedPreInitDropsOnlyThatPluginAndRunsEachPreInitOnce) {
  // The test plugin reads this variable and fails pre-init only in p2, and the variable is removed
  // again after loading. Each of the two survivors shows the log of a full load, so pre-init ran
  // once for each and was not repeated after p2 dropped out.
  setenv("KX_TEST_PLUGIN_FAIL_PREINIT", "p2", 1);
  installPlugin(folder, "p1.so");
  installPlugin(folder, "p2.so");
  installPlugin(folder, "p3.so");
  kxPluginManager_addPluginsPath(folder.c_str());
  EXPECT_TRUE(kxPluginManager_findAndLoadPlugins(0, nullptr));
  unsetenv("KX_TEST_PLUGIN_FAIL_PREINIT");
  ASSERT_EQ(pluginCount(), 2);
  for (kxInt32 i = 0; i < 2; i++) EXPECT_EQ(callsOf(pluginAt(i)), "NPIO");
}

TEST_F(PluginTest, FailedInitDropsThePluginAndTheOthersGoOn) {
  // Only p1 fails init; it is dropped from the list while p2 still completes every phase.
  setenv("KX_TEST_PLUGIN_FAIL_INIT", "p1", 1);
  installPlugin(folder, "p1.so");
  installPlugin(folder, "p2.so");
  kxPluginManager_addPluginsPath(folder.c_str());
  EXPECT_TRUE(kxPluginManager_findAndLoadPlugins(0, nullptr));
  unsetenv("KX_TEST_PLUGIN_FAIL_INIT");
  ASSERT_EQ(pluginCount(), 1);
  EXPECT_EQ(callsOf(pluginAt(0)), "NPIO");
}

TEST_F(PluginTest, UpperCaseExtensionAndUntrustedFilesAreNotLoaded) {
  // None of the three loads: a.SO because the extension match is case-sensitive, b.so because
  // others may write to it, and open/c.so because its folder, opened to everyone below, may be
  // written by anyone.
  installPlugin(folder, "a.SO");
  installPlugin(folder, "b.so", fs::perms::owner_all | fs::perms::others_write);
  installPlugin(folder, "open/c.so");
  fs::permissions(folder / "open", fs::perms::all);
  kxPluginManager_addPluginsPath(folder.c_str());
  EXPECT_FALSE(kxPluginManager_findAndLoadPlugins(0, nullptr));
}

TEST_F(PluginTest, FreePluginsCallsFreeAndKeepsTheLibraryMapped) {
  installPlugin(folder, "a.so");
  kxPluginManager_addPluginsPath(folder.c_str());
  ASSERT_TRUE(kxPluginManager_findAndLoadPlugins(0, nullptr));
  kxLibrary* library = pluginAt(0)->library;
  using LogFn = const char* (*)();
  // The log function is resolved before the plugins are freed. Calling it afterwards works only
  // while the library is still mapped, and the trailing "F" shows the free entry ran after the
  // four load phases.
  auto log = reinterpret_cast<LogFn>(kxLibrary_resolveSymbol(library, "kxTestPluginLog"));
  kxPluginManager_freePlugins();
  EXPECT_EQ(pluginCount(), 0);
  EXPECT_STREQ(log(), "NPIOF");
}
#endif

}  // namespace
