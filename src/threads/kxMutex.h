// kxMutex: a plain mutual-exclusion lock over a system mutex. It is not recursive; the system
// mutex checks errors, so a second lock by the holder and an unlock by a thread that does not
// hold it fail with an error number instead of hanging or corrupting the lock.
#pragma once

#include <pthread.h>

#include "kxBaseClass.h"

#define kxMutex_METHODS(X, C)                                                                         \
  X(C, OVERRIDE, create)                                                                              \
  X(C, OVERRIDE, destroy)                                                                             \
  /* Blocks until the mutex is taken: 0, or the system's error number (EDEADLK when the caller holds  \
     it already, EINVAL before create). */                                                            \
  X(C, NEW, int, lock)                                                                                \
  /* Releases the mutex: 0, or the system's error number (EPERM when the caller does not hold it). */ \
  X(C, NEW, int, unlock)                                                                              \
  /* True when the mutex was free and is now the caller's; false at once otherwise. */                \
  X(C, NEW, bool, tryLock)
struct kxMutex : kxBaseClass {
  KX_MEMBERS(kxMutex, kxBaseClass)
  pthread_mutex_t mutex;
  // Set once the system mutex exists; an object released before its create ran has none.
  kxUInt8 ready;
};

KX_CLASS(kxMutex)
