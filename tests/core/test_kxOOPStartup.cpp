/*
 * Checks engine start and end and the class registry. The first kxOOP_Init opens a log named after
 * its argument in the working directory and prints the same banner to stdout; a later call returns
 * 1 but opens no other log. kxOOP_CleanUp frees every registered class once, running the instance
 * and class destroy hooks, and classes remain constructible afterwards. Other tests query parents,
 * children, hierarchies and aliases, and look up resource hooks by symbol name in the program
 * image, using the exported kxr_kxtestInitResourceData as the hook.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "kxLc.h"
#include "kxOOPStartup.h"
#include "kxResourceManager.h"
#include "kxStringArray.h"
#include "kxStringSet.h"
#include "kxTestClasses.h"
#include "kxTestFreshProcess.h"
#include "kxTestTempTree.h"

namespace {

// Counts runs of the exported hook so a test can tell whether initResource found it.
int testHookCalls = 0;
const kxUInt8 hookPixel[4] = {0, 255, 0, 255};
// The hook registers this one image; the test later checks the resource manager returns this very
// object by its name.
const kxResourceImageData hookImage{"@/images/test_hook.png", 4, 1, 1, 32, hookPixel};

}  // namespace

// This program's own resource hook, exported and found by name as a unit's hook is.
extern "C" __attribute__((visibility("default"), used)) void kxr_kxtestInitResourceData() {
  // extern "C" keeps the symbol name unmangled and default visibility exports it, so a lookup by
  // name finds it; "used" keeps it although nothing calls it directly.
  ++testHookCalls;
  kxResourceManager_addResourceImage(&hookImage);
}

namespace {

// Reads the whole file into a string; a missing file yields an empty string.
std::string contentsOf(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Copies the array's strings in index order.
std::vector<std::string> namesIn(kxStringArray* array) {
  std::vector<std::string> names;
  for (kxInt32 i = 0; i < kxContainer_getSize(array); ++i) {
    names.push_back(kxString_get(static_cast<kxString*>(kxArray_getAt(array, i))));
  }
  return names;
}

}  // namespace

TEST(EngineStartup, FirstInitOpensTheLogAndWritesTheBanner) {
  if (kxTest_ranInFreshProcess()) return;  // the engine starts once per process
  kxTestTempTree dir;
  // Working in a temporary tree makes the log file land there and vanish with it.
  ASSERT_EQ(chdir(dir.root().c_str()), 0);
  testing::internal::CaptureStdout();
  EXPECT_EQ(kxOOP_Init("kestrix"), 1);
  // A second init with another name still returns 1, but opens no other.log, as the access check
  // shows.
  EXPECT_EQ(kxOOP_Init("other"), 1);
  std::string printed = testing::internal::GetCapturedStdout();
  std::string logged = contentsOf(dir.root() + "/kestrix.log");
  EXPECT_EQ(logged,
            "kxog: #\n"
            "kxog: # Kestrix OOP Engine started - Version 1.3.40\n"
            "kxog: # Copyright (c) the Kestrix authors\n"
            "kxog: # Logging: kestrix\n"
            "kxog: # \n\n"
            "kxog: # Running Release Version\n\n");
  // Stdout gets exactly the text written to the log.
  EXPECT_EQ(printed, logged);
  EXPECT_NE(access((dir.root() + "/other.log").c_str(), F_OK), 0);
  kxOOP_CleanUp();
}

TEST(EngineStartup, CleanUpFreesEveryClassAndRunsItsHooks) {
  if (kxTest_ranInFreshProcess()) return;  // the engine ends once per process
  kxTestTempTree dir;
  ASSERT_EQ(chdir(dir.root().c_str()), 0);
  kxOOP_Init("kestrix");
  // Making and releasing one circle registers its class and runs one instance destroy.
  kxOOP_release(kxTestCircle_ctor(nullptr, true));
  ASSERT_GT(kxOOP_getClassesCount(), 0);
  kxOOP_CleanUp();
  EXPECT_EQ(kxOOP_getClassesCount(), 0);
  EXPECT_EQ(kxOOP_getClasseslist(), nullptr);
  EXPECT_EQ(kxTestCount.instanceDestroys, 1);
  EXPECT_EQ(kxTestCount.classDestroys, 1);
  // A second clean-up finds nothing left, so the class hook count stays 1.
  kxOOP_CleanUp();  // runs once
  EXPECT_EQ(kxTestCount.classDestroys, 1);
  // A freed class stays constructible.
  kxTestCircle* again = kxTestCircle_ctor(nullptr, true);
  EXPECT_EQ(kxTestShape_area(again), 0);
  kxOOP_release(again);
}

TEST(EngineStartup, ClassQueries) {
  kxOOP_release(kxTestSquare_ctor(nullptr, true));
  kxOOP_release(kxTestCircle_ctor(nullptr, true));
  kxString* parent = kxString_ctor(nullptr, true);
  // A failed lookup, for the root class or an unknown name, leaves the output string as it was.
  EXPECT_TRUE(kxOOP_getParentClassName("kxTestSquare", parent));
  EXPECT_STREQ(kxString_get(parent), "kxTestShape");
  EXPECT_FALSE(kxOOP_getParentClassName("kxBaseClass", parent));
  EXPECT_FALSE(kxOOP_getParentClassName("kxNoSuchClass", parent));
  EXPECT_STREQ(kxString_get(parent), "kxTestShape");

  kxStringSet* names = kxStringSet_ctor(nullptr, true);
  EXPECT_FALSE(kxOOP_getChildrenClassesList("kxNoSuchClass", names, true));
  EXPECT_EQ(kxContainer_getSize(names), 0);
  // kxTestShape has three names in the set; with false, kxBaseClass itself is not among the names
  // found.
  EXPECT_TRUE(kxOOP_getChildrenClassesList("kxTestShape", names, true));
  EXPECT_EQ(kxContainer_getSize(names), 3);
  EXPECT_NE(kxSet_find(names, kxString_newString("kxTestCircle")), nullptr);
  EXPECT_TRUE(kxOOP_getChildrenClassesList("kxBaseClass", names, false));
  EXPECT_EQ(kxSet_find(names, kxString_newString("kxBaseClass")), nullptr);

  kxStringArray* chain = kxStringArray_ctor(nullptr, true);
  // parent is a kxString object, so its chain runs from kxBaseClass down to kxString.
  kxOOP_getClassHierarchy(parent, chain);
  EXPECT_EQ(namesIn(chain), (std::vector<std::string>{"kxBaseClass", "kxString"}));

  const char* unnamed = "kxTestSquare";  // no test gives it an alias
  // Without an alias, getClassAlias returns the very pointer passed in; an unknown class gives a
  // fixed text.
  EXPECT_EQ(kxOOP_getClassAlias(unnamed), unnamed);
  EXPECT_STREQ(kxOOP_getClassAlias("kxNoSuchClass"), "unknow class");
  const char* asked = "kxTestShape";
  kxOOP_setClassAlias("kxTestShape", "Shape");
  EXPECT_STREQ(kxOOP_getClassAlias(asked), "Shape");
  // The class table's own getClassAlias answers the same alias.
  EXPECT_STREQ(kxCT<kxBaseClass>()->getClassAlias(kxBaseClassClass_Instance(), asked), "Shape");
  EXPECT_STREQ(kxOOP_getVersion(), "1.3.40");
  for (kxBaseClass* o : std::initializer_list<kxBaseClass*>{parent, names, chain}) kxOOP_release(o);
}

TEST(EngineStartup, ResourceHooksAreFoundInTheProgramImage) {
  int before = testHookCalls;
  EXPECT_TRUE(kxOOP_initResource("kxtest", "", true));
  // The part after the dot is cut, so "kxtest.bin" finds the same hook and it runs a second time.
  EXPECT_TRUE(kxOOP_initResource("kxtest.bin", "", true));  // the extension is cut
  EXPECT_EQ(testHookCalls, before + 2);
  EXPECT_EQ(kxResourceManager_getResourceImage(hookImage.name), &hookImage);
  // A name with no hook still succeeds and runs nothing, so the count stays at two more.
  EXPECT_TRUE(kxOOP_initResource("kxnothing.bin", "", true));  // no hook: still true
  EXPECT_EQ(testHookCalls, before + 2);
  // An unopenable library path fails, as does a 200-character name.
  EXPECT_FALSE(kxOOP_initResource("/no/such/library", ".so", false));
  EXPECT_FALSE(kxOOP_initResource(std::string(200, 'x').c_str(), "", true));
}
