/*
 * Checks that kxutilsClassInit registers every listed class, that kxSettings can be built by name
 * and released, that kxutilsMain returns true, and that kxutilsClassFree unregisters all of them.
 */
#include <gtest/gtest.h>

#include "kxTestFreshProcess.h"
#include "kxBaseClass.h"
#include "kxOOP.h"
#include "kxutils.h"

TEST(kxutils, RegistersAndFreesItsClassesByName) {
  if (kxTest_ranInFreshProcess()) return;  // the module's classes go for good
  const char* names[] = {"kxCompressDecompress", "kxFileEdit",      "kxParser", "kxSettings", "kxJSON",
                         "kxGridFileWriter",     "kxGridFileReader"};
  kxutilsClassInit();
  for (const char* name : names) EXPECT_TRUE(kxOOP_isClassRegistered(name)) << name;
  kxBaseClass* settings = kxOOP_newFromName("kxSettings");
  ASSERT_NE(settings, nullptr);
  kxOOP_release(settings);
  EXPECT_TRUE(kxutilsMain());
  kxutilsClassFree();
  for (const char* name : names) EXPECT_FALSE(kxOOP_isClassRegistered(name)) << name;
}
