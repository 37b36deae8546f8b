// kxReadWriteLock: shared readers or one exclusive writer over a system reader/writer lock. The
// lock remembers its writer and counts its readers, so that an unlock with nothing held is refused
// (EPERM) instead of upsetting the system lock's counts.
#pragma once

#include <pthread.h>

#include "kxBaseClass.h"

#define kxReadWriteLock_METHODS(X, C)                                                                 \
  X(C, OVERRIDE, create)                                                                              \
  X(C, OVERRIDE, destroy)                                                                             \
  /* Blocks until shared access is granted: 0, or the system's error number (EDEADLK for the writer   \
     itself, EINVAL before create). */                                                                \
  X(C, NEW, int, readLock)                                                                            \
  /* Releases the caller's write access, else one shared access: 0, or EPERM when neither is held. */ \
  X(C, NEW, int, unlock)                                                                              \
  /* Blocks until exclusive access is granted: 0, or the system's error number (EDEADLK when the      \
     caller holds the lock already). */                                                               \
  X(C, NEW, int, writeLock)                                                                           \
  /* True when exclusive access was granted without waiting. */                                       \
  X(C, NEW, bool, tryWriteLock)                                                                       \
  /* True when shared access was granted without waiting. */                                          \
  X(C, NEW, bool, tryReadLock)
struct kxReadWriteLock : kxBaseClass {
  KX_MEMBERS(kxReadWriteLock, kxBaseClass)
  pthread_rwlock_t lock;
  // The writer's thread while writerHeld is set; both are read and written atomically.
  pthread_t writer;
  kxUInt8 writerHeld;
  kxInt32 readers;
  // Set once the system lock exists; an object released before its create ran has none.
  kxUInt8 ready;
};

KX_CLASS(kxReadWriteLock)
