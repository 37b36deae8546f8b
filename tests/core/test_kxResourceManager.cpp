/*
 * Checks the resource registry, which maps an image name to a caller-owned kxResourceImageData
 * record and returns the same pointer on lookup. All records are static and share one pixel array,
 * so pointer equality shows the registry neither copies records nor copies pixels. The tests cover
 * exact-name matching, which of two registrations under one name stays, and null or nameless
 * input. They also cover the registry's absence before the class is first set up and after it is
 * freed by name, the latter in a child process. The last test checks the ordering functions of the
 * resource data map.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "kxResourceDataMap.h"
#include "kxResourceManager.h"
#include "kxString.h"
#include "kxTestFreshProcess.h"

namespace {

// Two pixels of four bytes each. Every record below points at this one array.
const kxUInt8 twoPixels[8] = {255, 0, 0, 255, 0, 0, 255, 128};

// bytesPerRow 8 and width 2, which TheFirstRegistrationOfANameStays reads back to tell this record
// from sameName.
const kxResourceImageData redBlue{"@/images/test_redblue.png", 8, 2, 1, 32, twoPixels};
// Same name as redBlue but other sizes, so a lookup shows which registration stayed.
const kxResourceImageData sameName{"@/images/test_redblue.png", 4, 1, 1, 32, twoPixels};
const kxResourceImageData cursor{"@/images/cursors/test_cursor.png", 4, 1, 2, 32, twoPixels};
// A record with no name, which must not be registered under any text.
const kxResourceImageData nameless{nullptr, 4, 1, 1, 32, twoPixels};

}  // namespace

TEST(ResourceManager, FindsARecordOnlyUnderItsExactName) {
  kxResourceManager_addResourceImage(&redBlue);
  kxResourceManager_addResourceImage(&cursor);
  EXPECT_EQ(kxResourceManager_getResourceImage("@/images/test_redblue.png"), &redBlue);
  EXPECT_EQ(kxResourceManager_getResourceImage("@/images/cursors/test_cursor.png"), &cursor);
  // A different case, a trailing space, a missing extension, a missing prefix, empty text and an
  // unknown name all miss, so only the whole exact name matches.
  for (const char* other : {"@/images/TEST_REDBLUE.png", "@/images/test_redblue.png ", "@/images/test_redblue",
                            "test_redblue.png", "", "@/images/unknown.png"}) {
    SCOPED_TRACE(other);
    EXPECT_EQ(kxResourceManager_getResourceImage(other), nullptr);
  }
  EXPECT_EQ(kxResourceManager_getResourceImage(nullptr), nullptr);
}

TEST(ResourceManager, TheFirstRegistrationOfANameStays) {
  kxResourceManager_addResourceImage(&redBlue);
  kxResourceManager_addResourceImage(&sameName);
  kxResourceManager_addResourceImage(&redBlue);
  // redBlue was added before and after sameName. Width 2 and row bytes 8, rather than sameName's 1
  // and 4, show the first registration was kept.
  const kxResourceImageData* found = kxResourceManager_getResourceImage(redBlue.name);
  ASSERT_EQ(found, &redBlue);
  EXPECT_EQ(found->width, 2u);
  EXPECT_EQ(found->bytesPerRow, 8u);
  EXPECT_EQ(found->pixels, twoPixels);  // the pixels are never copied
}

TEST(ResourceManager, NullRecordsAndNamelessRecordsAreIgnored) {
  kxResourceManager_addResourceImage(nullptr);
  kxResourceManager_addResourceImage(&nameless);
  EXPECT_EQ(kxResourceManager_getResourceImage(""), nullptr);
}

TEST(ResourceManager, BeforeTheClassIsSetUpThereIsNoRegistry) {
  if (kxTest_ranInFreshProcess()) return;  // the class is set up once per process
  kxClassRecord* record = kxResourceManagerClass_Instance();
  // Calls go through the class record directly, before any kxResourceManager_ call, so no registry
  // exists yet. The add is dropped and the lookup returns null.
  kxResourceManager::addResourceImage(record, &cursor);
  EXPECT_EQ(kxResourceManager::getResourceImage(record, cursor.name), nullptr);
  EXPECT_EQ(kxResourceManager_getResourceImage(cursor.name), nullptr);  // set up now, but empty
  kxResourceManager_addResourceImage(&cursor);
  EXPECT_EQ(kxResourceManager_getResourceImage(cursor.name), &cursor);
}

// Runs in a child process, so the clean-up does not reach the other tests.
TEST(ResourceManagerDeathTest, AfterTheCleanUpNothingIsFoundOrAdded) {
  // The child registers redBlue, frees the class by name and then tries to add cursor. It exits
  // with 0 only if redBlue was found before the free and neither record is found after it.
  EXPECT_EXIT(
      {
        kxResourceManager_addResourceImage(&redBlue);
        bool registered = kxResourceManager_getResourceImage(redBlue.name) == &redBlue;
        kxFreeClass("kxResourceManager");
        kxResourceManager_addResourceImage(&cursor);
        bool gone =
            !kxResourceManager_getResourceImage(redBlue.name) && !kxResourceManager_getResourceImage(cursor.name);
        std::exit(registered && gone ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(ResourceDataMap, ComparesNamesByTextAndValuesAsUnsignedNumbers) {
  kxString* a = kxString_newString("@/images/a.png");
  kxString* b = kxString_newString("@/images/b.png");
  // Names compare by their text, giving -1, 0 or 1. A separate string with the same text compares
  // equal, and a null name sorts first.
  EXPECT_EQ(kxResourceDataMap_key_compare_func(a, b), -1);
  EXPECT_EQ(kxResourceDataMap_key_compare_func(b, a), 1);
  EXPECT_EQ(kxResourceDataMap_key_compare_func(a, kxString_newString("@/images/a.png")), 0);
  EXPECT_EQ(kxResourceDataMap_key_compare_func(nullptr, a), -1);

  const kxUInt64 small = 1;
  const kxUInt64 large = UINT64_MAX;
  // Values compare as unsigned 64-bit numbers, so UINT64_MAX sorts after 1 rather than reading as
  // -1.
  EXPECT_EQ(kxResourceDataMap_value_compare_func(&small, &large), -1);
  EXPECT_EQ(kxResourceDataMap_value_compare_func(&large, &small), 1);
  EXPECT_EQ(kxResourceDataMap_value_compare_func(&large, &large), 0);
  // The _ptr variant compares the pointer values themselves as unsigned, so UINTPTR_MAX sorts
  // after 1.
  const void* low = reinterpret_cast<const void*>(std::uintptr_t{1});
  const void* high = reinterpret_cast<const void*>(UINTPTR_MAX);
  EXPECT_EQ(kxResourceDataMap_value_compare_func_ptr(low, high), -1);
  EXPECT_EQ(kxResourceDataMap_value_compare_func_ptr(high, low), 1);
  EXPECT_EQ(kxResourceDataMap_value_compare_func_ptr(low, low), 0);
}
