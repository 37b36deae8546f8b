/*
 * Tests kxReadWriteLock. Two readers hold it together and keep a writer out, while a writer keeps
 * out both kinds, and write sections exclude each other under kxTestCountUnderLock. Unlock with
 * nothing held gives EPERM, and a lock can be released while held. The elsewhere helper makes each
 * contended attempt from a separate thread.
 */
#include <gtest/gtest.h>

#include <barrier>
#include <cerrno>
#include <thread>
#include <vector>

#include "kxReadWriteLock.h"
#include "kxTestLocks.h"

namespace {

struct Lock {
  kxReadWriteLock* l = kxReadWriteLock_ctor(nullptr, true);
  ~Lock() { kxOOP_release(l); }
};

// Runs the attempt on another thread and answers its result; a granted access is given back.
bool elsewhere(kxReadWriteLock* l, bool (*attempt)(kxReadWriteLock*)) {
  bool granted = false;
  std::thread([&] {
    granted = attempt(l);
    if (granted) kxReadWriteLock_unlock(l);
  }).join();
  return granted;
}

// These wrappers give the try calls the plain function signature that elsewhere takes.
bool tryRead(kxReadWriteLock* l) { return kxReadWriteLock_tryReadLock(l); }
bool tryWrite(kxReadWriteLock* l) { return kxReadWriteLock_tryWriteLock(l); }

}  // namespace

TEST(kxReadWriteLock, ReadersShareAndKeepWritersOut) {
  Lock lock;
  // Each barrier waits for three threads, the two readers and the test. The checks therefore run
  // while both readers hold the lock, and neither reader lets go until done is passed.
  std::barrier<> bothReading(3);
  std::barrier<> done(3);
  std::vector<std::thread> readers;
  for (int r = 0; r < 2; ++r) {
    readers.emplace_back([&] {
      kxReadWriteLock_readLock(lock.l);
      bothReading.arrive_and_wait();
      done.arrive_and_wait();
      kxReadWriteLock_unlock(lock.l);
    });
  }
  bothReading.arrive_and_wait();
  EXPECT_FALSE(kxReadWriteLock_tryWriteLock(lock.l));
  EXPECT_TRUE(elsewhere(lock.l, tryRead));
  done.arrive_and_wait();
  for (std::thread& r : readers) r.join();
  // Once both readers have unlocked and been joined, a writer gets in.
  EXPECT_TRUE(elsewhere(lock.l, tryWrite));
}

TEST(kxReadWriteLock, WriterExcludesEveryone) {
  Lock lock;
  ASSERT_EQ(kxReadWriteLock_writeLock(lock.l), 0);
  EXPECT_FALSE(elsewhere(lock.l, tryRead));
  EXPECT_FALSE(elsewhere(lock.l, tryWrite));
  EXPECT_EQ(kxReadWriteLock_unlock(lock.l), 0);
  EXPECT_TRUE(elsewhere(lock.l, tryWrite));
}

TEST(kxReadWriteLock, WriteSectionsExcludeEachOther) {
  Lock lock;
  EXPECT_EQ(kxTestCountUnderLock(lock.l, kxReadWriteLock_writeLock<>, kxReadWriteLock_unlock<>), 80000);
}

TEST(kxReadWriteLock, UnlockWithNothingHeldIsRefused) {
  Lock lock;
  EXPECT_EQ(kxReadWriteLock_unlock(lock.l), EPERM);
  ASSERT_EQ(kxReadWriteLock_readLock(lock.l), 0);
  EXPECT_EQ(kxReadWriteLock_unlock(lock.l), 0);
  EXPECT_EQ(kxReadWriteLock_unlock(lock.l), EPERM);
  ASSERT_TRUE(kxReadWriteLock_tryWriteLock(lock.l));
  // A read request from the thread that holds the write lock gets EDEADLK instead of blocking.
  EXPECT_EQ(kxReadWriteLock_readLock(lock.l), EDEADLK);
  EXPECT_EQ(kxReadWriteLock_unlock(lock.l), 0);
  EXPECT_TRUE(elsewhere(lock.l, tryWrite));
}

TEST(kxReadWriteLock, DestroyReleasesTheHoldersLock) {
  kxReadWriteLock* written = kxReadWriteLock_ctor(nullptr, true);
  ASSERT_EQ(kxReadWriteLock_writeLock(written), 0);
  kxOOP_release(written);
  kxReadWriteLock* read = kxReadWriteLock_ctor(nullptr, true);
  ASSERT_EQ(kxReadWriteLock_readLock(read), 0);
  kxOOP_release(read);
  // Built with false, the lock answers readLock with EINVAL and tryWriteLock with false.
  kxReadWriteLock* bare = kxReadWriteLock_ctor(nullptr, false);
  EXPECT_EQ(kxReadWriteLock_readLock(bare), EINVAL);
  EXPECT_FALSE(kxReadWriteLock_tryWriteLock(bare));
  kxOOP_release(bare);
}
