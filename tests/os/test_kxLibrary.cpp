/*
 * Tests kxLibrary, a kxTree that loads a shared library, derives a name from its file, resolves
 * symbols and unloads the library on destruction unless told not to. The tests use libz and libbz2
 * as real libraries. The dynamic loader's own view, via isMapped, checks that each unload really
 * drops the mapping.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <string>

#include "kxTestFreshProcess.h"
#include "kxTestTempTree.h"
#include "kxLibrary.h"
#include "kxos.h"

namespace {

// True while the process has the library mapped; takes no reference of its own.
bool isMapped(const char* soname) {
  // RTLD_NOLOAD returns a handle only when the library is already loaded and adds a reference of
  // its own, which the dlclose balances.
  void* handle = dlopen(soname, RTLD_LAZY | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

struct Library {
  // RAII holder, so each test releases its object even when an ASSERT returns early.
  kxLibrary* lib = kxLibrary_ctor(nullptr, true);
  ~Library() { kxOOP_release(lib); }
};

}  // namespace

TEST(kxLibrary, CreatedEmpty) {
  Library l;
  EXPECT_FALSE(kxLibrary_isLoaded(l.lib));
  EXPECT_EQ(l.lib->name, nullptr);
  EXPECT_TRUE(l.lib->unloadOnDestroy);
  // With nothing loaded, a symbol lookup returns null, and the unload below is harmless.
  EXPECT_EQ(kxLibrary_resolveSymbol(l.lib, "zlibVersion"), nullptr);
  kxLibrary_unload(l.lib);
  EXPECT_FALSE(kxLibrary_isLoaded(l.lib));
}

TEST(kxLibrary, NameIsTheFileNameWithoutExtensionInLowerCase) {
  kxTestTempTree tree;
  const std::string path = tree.link("/lib/x86_64-linux-gnu/libz.so.1", "Plugins/MyPlug.so");
  Library l;
  ASSERT_TRUE(kxLibrary_load(l.lib, path.c_str()));
  // The name is lowercased with the last extension removed: "MyPlug.so" becomes "myplug".
  EXPECT_STREQ(l.lib->name, "myplug");
  auto version = reinterpret_cast<const char* (*)()>(kxLibrary_resolveSymbol(l.lib, "zlibVersion"));
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version()[0], '1');
  EXPECT_EQ(kxLibrary_resolveSymbol(l.lib, nullptr), nullptr);
}

TEST(kxLibrary, FailedLoadLeavesItEmpty) {
  Library l;
  ASSERT_TRUE(kxLibrary_load(l.lib, "libz.so.1"));
  // A failed load after a successful one leaves nothing loaded, not the previous library.
  EXPECT_FALSE(kxLibrary_load(l.lib, "/no/such/Plugin.so"));
  EXPECT_FALSE(kxLibrary_isLoaded(l.lib));
  EXPECT_EQ(l.lib->name, nullptr);
  EXPECT_FALSE(kxLibrary_load(l.lib, nullptr));
  EXPECT_FALSE(kxLibrary_isLoaded(l.lib));
}

TEST(kxLibrary, UnloadClosesAndAllowsAnotherLoad) {
  Library l;
  ASSERT_TRUE(kxLibrary_load(l.lib, "libz.so.1"));
  // Only the last dot part is removed, so "libz.so.1" gives "libz.so".
  EXPECT_STREQ(l.lib->name, "libz.so");
  kxLibrary_unload(l.lib);
  EXPECT_FALSE(kxLibrary_isLoaded(l.lib));
  EXPECT_EQ(l.lib->name, nullptr);
  EXPECT_EQ(kxLibrary_resolveSymbol(l.lib, "zlibVersion"), nullptr);
  // The unload dropped the only reference, so the loader no longer has libz mapped.
  EXPECT_FALSE(isMapped("libz.so.1"));
  ASSERT_TRUE(kxLibrary_load(l.lib, "libz.so.1"));
  EXPECT_NE(kxLibrary_resolveSymbol(l.lib, "zlibVersion"), nullptr);
}

TEST(kxLibrary, DestroyClosesUnlessToldNotTo) {
  kxLibrary* closing = kxLibrary_ctor(nullptr, true);
  ASSERT_TRUE(kxLibrary_load(closing, "libz.so.1"));
  kxOOP_release(closing);
  EXPECT_FALSE(isMapped("libz.so.1"));
  // Checks that libbz2 is not mapped yet, so the check after the release is meaningful.
  ASSERT_FALSE(isMapped("libbz2.so.1"));
  kxLibrary* keeping = kxLibrary_ctor(nullptr, true);
  ASSERT_TRUE(kxLibrary_load(keeping, "libbz2.so.1"));
  kxLibrary_setUnloadOnDestroy(keeping, false);
  kxOOP_release(keeping);
  ASSERT_TRUE(isMapped("libbz2.so.1"));
  // Drops the reference the object left behind, so that the process is as the test found it.
  void* kept = dlopen("libbz2.so.1", RTLD_LAZY | RTLD_NOLOAD);
  dlclose(kept);
  // Two closes: one for the NOLOAD reference just taken and one for the reference the object kept.
  dlclose(kept);
  EXPECT_FALSE(isMapped("libbz2.so.1"));
}

TEST(kxLibrary, AParentTreeUnloadsItsLibraryChild) {
  kxTree* parent = kxTree_ctor(nullptr, true);
  kxLibrary* child = kxLibrary_ctor(nullptr, true);
  ASSERT_TRUE(kxLibrary_load(child, "libz.so.1"));
  kxTree_addChild(parent, child);
  ASSERT_EQ(kxTree_getChildCount(parent), 1);
  // Releasing the parent tree releases its library child, which unloads libz.
  kxOOP_release(parent);
  EXPECT_FALSE(isMapped("libz.so.1"));
}

TEST(kxLibrary, CopiesHoldNoLibrary) {
  Library source;
  ASSERT_TRUE(kxLibrary_load(source.lib, "libz.so.1"));
  // A clone copies no library handle or name, and releasing it does not unload the source.
  auto* copy = static_cast<kxLibrary*>(kxBaseClass_clone(source.lib, kxLibrary_newop()));
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(kxLibrary_isLoaded(copy));
  EXPECT_EQ(copy->name, nullptr);
  kxOOP_release(copy);
  EXPECT_TRUE(kxLibrary_isLoaded(source.lib));
  EXPECT_NE(kxLibrary_resolveSymbol(source.lib, "zlibVersion"), nullptr);
}

TEST(kxLibrary, ModuleRegistersTheLibraryClass) {
  if (kxTest_ranInFreshProcess()) return;  // the module's classes go for good
  kxosClassInit();
  EXPECT_TRUE(kxOOP_isClassRegistered("kxLibrary"));
  EXPECT_TRUE(kxOOP_isClassOf("kxLibrary", "kxTree"));
  EXPECT_TRUE(kxosMain());
  // A second init followed by one free still leaves kxLibrary unregistered.
  kxosClassInit();
  kxosClassFree();
  EXPECT_FALSE(kxOOP_isClassRegistered("kxLibrary"));
}
