// kxMutex: a plain mutual-exclusion lock over a system mutex. It is not recursive; the system
// mutex checks errors, so a second lock by the holder and an unlock by a thread that does not
// hold it fail with an error number instead of hanging or corrupting the lock.
#pragma once

#include <pthread.h>

#include "kxBaseClass.h"

struct kxMutex;

struct kxMutex_VT : kxBaseClass_VT {
  int (*lock)(kxMutex* self);
  int (*unlock)(kxMutex* self);
  bool (*tryLock)(kxMutex* self);
};

struct kxMutex : kxBaseClass {
  pthread_mutex_t mutex;
  // Set once the system mutex exists; an object released before its create ran has none.
  kxUInt8 ready;

  static bool create(kxMutex* self);
  static void destroy(kxMutex* self);
  static int lock(kxMutex* self);
  static int unlock(kxMutex* self);
  static bool tryLock(kxMutex* self);
};

KX_CLASS(kxMutex, kxBaseClass, kxMutex_VT, kxClassFunctions)

// Blocks until the mutex is taken: 0, or the system's error number (EDEADLK when the caller holds
// it already, EINVAL before create).
KX_VIRTUAL(kxMutex, lock)
// Releases the mutex: 0, or the system's error number (EPERM when the caller does not hold it).
KX_VIRTUAL(kxMutex, unlock)
// True when the mutex was free and is now the caller's; false at once otherwise.
KX_VIRTUAL(kxMutex, tryLock)
