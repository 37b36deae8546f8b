/*
 * Tests the core module's start-up. kxcoreClassInit registers the module's classes, and kxcoreMain
 * then sets up the property types, the standard units and the property info of kxObject. A second
 * start-up must leave everything as it was, and kxcoreClassFree unregisters the module. Tests that
 * count or remove classes are guarded by kxTest_ranInFreshProcess, because class registration is
 * process-wide.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kxOOPStartup.h"
#include "kxProperty.h"
#include "kxPropertyInfo.h"
#include "kxStringSet.h"
#include "kxTestFreshProcess.h"
#include "kxUnitTypeManager.h"
#include "kxcore.h"

namespace {

// A few names from the module's class list, from the first to the last.
const char* const someCoreClasses[] = {
    "kxListItem",          "kxResourceManager", "kxPropertyType",     "kxTree",
    "kxUnitTypeManager",   "kxIntPropertyType", "kxTextPropertyType", "kxUidUInt64Map",
    "kxObserverLinkArray", "kxAvlTreeItem"};

}  // namespace

TEST(CoreModule, StartUpRegistersClassesTypesAndUnits) {
  if (kxTest_ranInFreshProcess()) return;  // counts the classes of a program that starts the core only
  kxcoreClassInit();
  kxcoreMain();
  EXPECT_EQ(kxOOP_getClassesCount(), 119);  // the module's 118 classes and the unit table's map
  // Sample names spread over the module's class list, each of which must be found after start-up.
  for (const char* name : someCoreClasses) EXPECT_TRUE(kxOOP_isClassRegistered(name)) << name;

  // The property-type lookup must return the very record of the general class lookup, not a copy.
  kxClassRecord* intType = kxProperty_getPropertyTypeClass("kxIntPropertyType");
  EXPECT_EQ(intType, kxOOP_findClass("kxIntPropertyType"));
  ASSERT_NE(intType, nullptr);

  kxString* symbol = kxString_ctor(nullptr, true);
  kxUnitTypeManager_getSymbol("angle", symbol);
  EXPECT_STREQ(kxString_get(symbol), "deg");
  EXPECT_DOUBLE_EQ(kxUnitTypeManager_convertToBase("angle", 180), 3.141592653589793);
  kxOOP_release(symbol);

  // kxObject's "name" property carries an alias, a category, short and long descriptions, and an
  // empty unit type, all of which kxcoreMain sets up.
  kxPropertyInfo* info = kxObject_getPropertyInfo("kxObject", "name");
  ASSERT_NE(info, nullptr);
  EXPECT_STREQ(kxString_get(kxVT(info)->getAlias(info)), "Name");
  EXPECT_STREQ(kxString_get(kxVT(info)->getCatAlias(info)), "General");
  EXPECT_STREQ(kxString_get(kxVT(info)->getShortDesc(info)), "Object name");
  EXPECT_STREQ(kxString_get(kxVT(info)->getDesc(info)), "Object name");
  EXPECT_EQ(kxString_length(kxVT(info)->getUnitType(info)), 0);
}

TEST(CoreModule, SecondStartUpChangesNothing) {
  kxcoreClassInit();
  kxcoreMain();
  // The count after a first start-up serves as the reference, so the test also holds when earlier
  // tests already started the module.
  kxInt32 count = kxOOP_getClassesCount();
  kxcoreClassInit();
  kxcoreMain();
  EXPECT_EQ(kxOOP_getClassesCount(), count);
  kxString* symbol = kxString_ctor(nullptr, true);
  kxUnitTypeManager_getSymbol("length", symbol);
  EXPECT_STREQ(kxString_get(symbol), "m");
  kxOOP_release(symbol);
}

TEST(CoreModule, ClassQueriesOverTheWholeModule) {
  kxcoreClassInit();
  kxStringSet* family = kxStringSet_ctor(nullptr, true);
  // With true the list includes the class itself as well as its descendants; kxString is not among
  // them.
  ASSERT_TRUE(kxOOP_getChildrenClassesList("kxContainer", family, true));
  for (const char* name :
       {"kxContainer", "kxArray", "kxStringArray", "kxSlotMap", "kxPropertyDataMap", "kxTreePtrList"}) {
    EXPECT_NE(kxSet_find(family, kxString_newString(name)), nullptr) << name;
  }
  EXPECT_EQ(kxSet_find(family, kxString_newString("kxString")), nullptr);
  kxOOP_release(family);
  EXPECT_TRUE(kxOOP_isClassOf("kxTree", "kxSigSlot"));
}

TEST(CoreModule, ClassFreeUnregistersTheModule) {
  if (kxTest_ranInFreshProcess()) return;  // the module's classes go for good
  kxcoreClassInit();
  kxcoreMain();
  kxcoreClassFree();
  for (const char* name : someCoreClasses) EXPECT_FALSE(kxOOP_isClassRegistered(name)) << name;
  EXPECT_EQ(kxOOP_getClassesCount(), 0);
  // A second free, after everything is unregistered, must be harmless.
  kxcoreClassFree();
}
