// kxReadWriteLock: shared readers or one exclusive writer over a system reader/writer lock. The
// lock remembers its writer and counts its readers, so that an unlock with nothing held is refused
// (EPERM) instead of upsetting the system lock's counts.
#pragma once

#include <pthread.h>

#include "kxBaseClass.h"

struct kxReadWriteLock;

struct kxReadWriteLock_VT : kxBaseClass_VT {
  int (*readLock)(kxReadWriteLock* self);
  int (*unlock)(kxReadWriteLock* self);
  int (*writeLock)(kxReadWriteLock* self);
  bool (*tryWriteLock)(kxReadWriteLock* self);
  bool (*tryReadLock)(kxReadWriteLock* self);
};

struct kxReadWriteLock : kxBaseClass {
  pthread_rwlock_t lock;
  // The writer's thread while writerHeld is set; both are read and written atomically.
  pthread_t writer;
  kxUInt8 writerHeld;
  kxInt32 readers;
  // Set once the system lock exists; an object released before its create ran has none.
  kxUInt8 ready;

  static bool create(kxReadWriteLock* self);
  static void destroy(kxReadWriteLock* self);
  static int readLock(kxReadWriteLock* self);
  static int unlock(kxReadWriteLock* self);
  static int writeLock(kxReadWriteLock* self);
  static bool tryWriteLock(kxReadWriteLock* self);
  static bool tryReadLock(kxReadWriteLock* self);
};

KX_CLASS(kxReadWriteLock, kxBaseClass, kxReadWriteLock_VT, kxClassFunctions)

// Blocks until shared access is granted: 0, or the system's error number (EDEADLK for the writer
// itself, EINVAL before create).
KX_VIRTUAL(kxReadWriteLock, readLock)
// Releases the caller's write access, else one shared access: 0, or EPERM when neither is held.
KX_VIRTUAL(kxReadWriteLock, unlock)
// Blocks until exclusive access is granted: 0, or the system's error number (EDEADLK when the
// caller holds the lock already).
KX_VIRTUAL(kxReadWriteLock, writeLock)
// True when exclusive access was granted without waiting.
KX_VIRTUAL(kxReadWriteLock, tryWriteLock)
// True when shared access was granted without waiting.
KX_VIRTUAL(kxReadWriteLock, tryReadLock)
