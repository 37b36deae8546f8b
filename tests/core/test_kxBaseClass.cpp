/*
 * Tests the root object's lifetime and identity operations: reference counts against the release
 * rule, cloning and assignment of fields versus header state, unique ids with their change
 * callback and the observer set made on demand, and the span-skipping copy used by clones. Objects
 * are built with kxTestShape_ctor and end through kxOOP_release, kxBaseClass_unRef or
 * kxBaseClass_destroy. The shared kxTestCount records how many objects reached destruction. The
 * file-level uidChanges vector collects every call of recordUidChange.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kxCloneUnread.h"
#include "kxCu.h"
#include "kxPtrSet.h"
#include "kxTestClasses.h"

namespace {

struct UidChange {
  kxUid oldUid, newUid;
};
// Shared by every test in this file and filled only when an object's uid change callback fires;
// UidsAndCallbacks expects it to stay empty while the object has no observers.
std::vector<UidChange> uidChanges;
void recordUidChange(kxBaseClass*, kxUid oldUid, kxUid newUid) { uidChanges.push_back({oldUid, newUid}); }

}  // namespace

TEST(BaseClass, ReferenceCountingAndDeath) {
  kxTestShape* shape = kxTestShape_ctor(nullptr, true);
  // ref answers the new count and unRef answers the count it found before dropping one. Here ref
  // goes 0 to 1 and then 1 to 2, unRef answers 2 and leaves 1, and the final unRef answers 1 and
  // destroys the object.
  EXPECT_EQ(kxBaseClass_ref(shape), 1u);
  kxBaseClass_dealloc(shape);  // shared: nothing happens
  EXPECT_EQ(kxTestCount.destroyed, 0);
  EXPECT_EQ(kxBaseClass_ref(shape), 2u);
  EXPECT_EQ(kxBaseClass_unRef(shape), 2u);
  EXPECT_EQ(kxTestCount.destroyed, 0);
  EXPECT_EQ(kxBaseClass_unRef(shape), 1u);
  EXPECT_EQ(kxTestCount.destroyed, 1);
}

TEST(BaseClass, UnRefOfAnUnreferencedObjectIsRefused) {
  kxTestShape* shape = kxTestShape_ctor(nullptr, true);
  testing::internal::CaptureStdout();
  // With a count of zero, unRef answers 0 and prints an error. It neither decrements nor destroys,
  // so the object still has to be freed with kxOOP_release.
  EXPECT_EQ(kxBaseClass_unRef(shape), 0u);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("kxog: kxOOP -> Error"), std::string::npos);
  EXPECT_EQ(shape->refCount, 0u);
  EXPECT_EQ(kxTestCount.destroyed, 0);
  kxOOP_release(shape);
  EXPECT_EQ(kxTestCount.destroyed, 1);
}

TEST(BaseClass, ReleaseRule) {
  kxTestShape* owned = kxTestShape_ctor(nullptr, true);
  // An unreferenced object is destroyed by its first release. A shape given two refs survives one
  // release and is destroyed by the second; a null pointer is accepted.
  kxOOP_release(owned);
  EXPECT_EQ(kxTestCount.destroyed, 1);

  kxTestShape* shared = kxTestShape_ctor(nullptr, true);
  kxBaseClass_ref(shared);
  kxBaseClass_ref(shared);
  kxOOP_release(shared);
  EXPECT_EQ(kxTestCount.destroyed, 1);
  kxOOP_release(shared);
  EXPECT_EQ(kxTestCount.destroyed, 2);
  kxOOP_release(nullptr);
}

TEST(BaseClass, CloneCopiesFieldsAndUidButNotTheHeaderState) {
  kxTestShape* shape = kxTestShape_ctor(nullptr, true);
  shape->side = 7;
  kxBaseClass_setUid(shape, 42);
  kxBaseClass_ref(shape);
  kxBaseClass_setUidChangedCb(shape, &recordUidChange);

  // newop gives storage that clone fills. The source was given a ref and a callback first so the
  // copy can show that neither is carried over.
  kxTestShape* copy = kxTestShape_newop();
  EXPECT_EQ(kxBaseClass_clone(shape, copy), copy);
  EXPECT_EQ(copy->uid, 42u);
  EXPECT_EQ(copy->side, 7);
  EXPECT_EQ(copy->refCount, 0u);
  EXPECT_EQ(copy->observerSet, nullptr);
  EXPECT_EQ(kxBaseClass_getUidChangedCb(copy), nullptr);
  // With a null destination, clone answers null instead of making a copy.
  EXPECT_EQ(kxBaseClass_clone(shape, nullptr), nullptr);
  EXPECT_TRUE(kxBaseClass_isEqual(shape, copy));  // adapted through the thunk
  // Both objects keep uid 42, so the false answer shows that isEqual compares the shape's own
  // fields.
  copy->side = 8;
  EXPECT_FALSE(kxBaseClass_isEqual(shape, copy));

  kxOOP_release(copy);
  kxOOP_release(shape);
}

// Declared spans of the source are zero in the copy, overlapping ones included; a span outside the
// source, or one whose declaration has ended, changes nothing.
TEST(BaseClass, CloneCopyLeavesOutTheSpansDeclaredInItsSource) {
  char source[32];
  char other[8] = {};
  for (int i = 0; i < 32; ++i) source[i] = static_cast<char>('a' + i % 26);
  // The string is prefilled with '?' so that the zeros checked below can only have come from the
  // copy.
  std::string copied(32, '?');
  {
    const kxCloneUnread first(source + 4, source + 8);
    const kxCloneUnread overlapping(source + 6, source + 12);
    const kxCloneUnread elsewhere(other, other + sizeof other);
    kxCloneUnread::copy(copied.data(), source, sizeof source);
  }
  std::string expected(source, sizeof source);
  // first covers [4,8) and overlapping covers [6,12); together they form [4,12), which is 8 zero
  // bytes starting at offset 4.
  expected.replace(4, 8, 8, '\0');
  EXPECT_EQ(copied, expected);
  kxCloneUnread::copy(copied.data(), source, sizeof source);
  EXPECT_EQ(copied, std::string(source, sizeof source));
}

TEST(BaseClass, AssignKeepsTheDestinationHeader) {
  kxTestShape* a = kxTestShape_ctor(nullptr, true);
  kxTestShape* b = kxTestShape_ctor(nullptr, true);
  kxBaseClass_setUid(a, 5);
  kxBaseClass_ref(b);
  // assign copies a's fields into b but keeps b's header: b's uid stays 0 although a's is 5, and
  // b's reference count stays 1.
  EXPECT_TRUE(kxBaseClass_assign(b, a));
  EXPECT_EQ(b->uid, 0u);
  EXPECT_EQ(b->refCount, 1u);
  kxOOP_release(a);
  kxOOP_release(b);
}

TEST(BaseClass, UidsAndCallbacks) {
  kxTestShape* shape = kxTestShape_ctor(nullptr, true);
  EXPECT_EQ(kxBaseClass_getUid(shape), 0u);
  EXPECT_EQ(kxBaseClass_setUidChangedCb(shape, &recordUidChange), nullptr);
  EXPECT_EQ(kxBaseClass_getUidChangedCb(shape), &recordUidChange);
  kxBaseClass_setUid(shape, 9);  // no observers: the callback stays silent
  EXPECT_TRUE(uidChanges.empty());
  EXPECT_EQ(kxBaseClass_getUid(shape), 9u);
  kxBaseClass_generateUid(shape);
  // generateUid replaces the uid with a fresh value, which is expected to be above the 9 set just
  // before.
  EXPECT_GT(kxBaseClass_getUid(shape), 9u);
  EXPECT_EQ(shape->observerSet, nullptr);  // made on first request, then kept
  // The first request makes the set; each later request answers the same set.
  kxPtrSet* observers = kxBaseClass_getObserverSet(shape);
  EXPECT_NE(observers, nullptr);
  EXPECT_EQ(kxBaseClass_getObserverSet(shape), observers);
  kxOOP_release(shape);
}

TEST(BaseClass, GeneratedUidsIncreaseByOneWithinASecond) {
  // Two ids taken within one second of time() must be consecutive. An attempt in which the clock
  // moved is retried, up to three times; if all three attempts straddle a tick, nothing is
  // checked.
  for (int attempt = 0; attempt < 3; ++attempt) {
    time_t before = time(nullptr);
    kxUid first = kxCu_genUniqueId();
    kxUid second = kxCu_genUniqueId();
    if (time(nullptr) != before) continue;  // the clock ticked between the calls
    EXPECT_EQ(second, first + 1);
    return;
  }
}

TEST(BaseClass, ObjectsBuiltInCallerMemoryEndWithDestroy) {
  alignas(kxTestShape) unsigned char storage[sizeof(kxTestShape)];
  // With caller storage, the ctor builds in place and answers that same address, and create still
  // sets the default side of 3.
  kxTestShape* shape = kxTestShape_ctor(storage, true);
  EXPECT_EQ(static_cast<void*>(shape), storage);
  EXPECT_EQ(shape->side, 3);
  // The object ends through destroy, which the shared counter records as one destruction.
  kxBaseClass_destroy(shape);
  EXPECT_EQ(kxTestCount.destroyed, 1);
}
