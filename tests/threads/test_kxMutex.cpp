/*
 * Tests kxMutex through its C calls. While the lock is held, tryLock from another thread fails,
 * and four threads counting under the lock reach 80000. Misuse returns error codes instead of
 * blocking, and a mutex can be released while locked. The Mutex holder releases its mutex when the
 * test ends.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <thread>
#include <vector>

#include "kxMutex.h"
#include "kxTestLocks.h"

namespace {

struct Mutex {
  kxMutex* m = kxMutex_ctor(nullptr, true);
  ~Mutex() { kxOOP_release(m); }
};

// Tries on a new thread, which is joined before returning, and unlocks any lock it took so the
// caller's state is unchanged.
bool tryLockElsewhere(kxMutex* m) {
  bool taken = false;
  std::thread([&] {
    taken = kxMutex_tryLock(m);
    if (taken) kxMutex_unlock(m);
  }).join();
  return taken;
}

}  // namespace

TEST(kxMutex, TryLockFailsWhileAnotherThreadHoldsIt) {
  Mutex mutex;
  ASSERT_EQ(kxMutex_lock(mutex.m), 0);
  EXPECT_FALSE(tryLockElsewhere(mutex.m));
  ASSERT_EQ(kxMutex_unlock(mutex.m), 0);
  EXPECT_TRUE(tryLockElsewhere(mutex.m));
}

TEST(kxMutex, LockedSectionsExcludeEachOther) {
  Mutex mutex;
  EXPECT_EQ(kxTestCountUnderLock(mutex.m, kxMutex_lock<>, kxMutex_unlock<>), 80000);
}

TEST(kxMutex, MisuseIsRefusedInsteadOfHanging) {
  Mutex mutex;
  EXPECT_EQ(kxMutex_unlock(mutex.m), EPERM);
  ASSERT_EQ(kxMutex_lock(mutex.m), 0);
  EXPECT_EQ(kxMutex_lock(mutex.m), EDEADLK);
  EXPECT_FALSE(kxMutex_tryLock(mutex.m));
  int unlockedElsewhere = 0;
  std::thread([&] { unlockedElsewhere = kxMutex_unlock(mutex.m); }).join();
  EXPECT_EQ(unlockedElsewhere, EPERM);
  EXPECT_FALSE(tryLockElsewhere(mutex.m));
}

TEST(kxMutex, DestroyReleasesTheHoldersLock) {
  kxMutex* held = kxMutex_ctor(nullptr, true);
  ASSERT_EQ(kxMutex_lock(held), 0);
  kxOOP_release(held);
  kxMutex* idle = kxMutex_ctor(nullptr, true);
  kxOOP_release(idle);
  // Built with false, the mutex answers lock with EINVAL and tryLock with false.
  kxMutex* bare = kxMutex_ctor(nullptr, false);
  EXPECT_EQ(kxMutex_lock(bare), EINVAL);
  EXPECT_FALSE(kxMutex_tryLock(bare));
  kxOOP_release(bare);
}
