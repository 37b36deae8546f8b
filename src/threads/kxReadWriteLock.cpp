/*
 * Wraps a system reader/writer lock with its own bookkeeping: once the system grants access, the
 * writer's thread is recorded or the reader count raised. Unlock uses that record to pick which
 * hold it releases before calling pthread_rwlock_unlock. The bookkeeping fields are touched only
 * through atomic_ref, since several threads read and change them at once.
 */
#include "kxReadWriteLock.h"

#include <atomic>
#include <cerrno>

KX_DEFINE_CLASS(kxReadWriteLock)

namespace {

// Bookkeeping after the system granted access (result 0); the result is passed on.
int grantedRead(kxReadWriteLock* self, int result) {
  if (result == 0) std::atomic_ref<kxInt32>(self->readers).fetch_add(1);
  return result;
}

int grantedWrite(kxReadWriteLock* self, int result) {
  if (result == 0) {
    // The thread is stored before the flag, so a caller that sees the flag set also reads this
    // writer.
    std::atomic_ref<pthread_t>(self->writer).store(pthread_self());
    std::atomic_ref<kxUInt8>(self->writerHeld).store(1);
  }
  return result;
}

bool callerIsWriter(kxReadWriteLock* self) {
  return std::atomic_ref<kxUInt8>(self->writerHeld).load() &&
         pthread_equal(std::atomic_ref<pthread_t>(self->writer).load(), pthread_self());
}

// Takes one shared access off the count; false when none is counted.
bool dropReader(kxReadWriteLock* self) {
  std::atomic_ref<kxInt32> readers(self->readers);
  kxInt32 count = readers.load();
  // Retries on contention; a count found at zero stops the loop, so the count never drops below
  // zero and an extra unlock is refused.
  while (count > 0 && !readers.compare_exchange_weak(count, count - 1)) {
  }
  return count > 0;
}

}  // namespace

bool kxReadWriteLock::create(kxReadWriteLock* self) {
  if (!kxSuper<kxReadWriteLock>()->create(self)) return false;
  self->writerHeld = 0;
  self->readers = 0;
  // Create succeeds even when the system lock could not be made; ready then stays unset and each
  // operation returns EINVAL or false.
  self->ready = pthread_rwlock_init(&self->lock, nullptr) == 0;
  return true;
}

void kxReadWriteLock::destroy(kxReadWriteLock* self) {
  if (self->ready) {
    kxReadWriteLock_unlock(self);
    pthread_rwlock_destroy(&self->lock);
    self->ready = 0;
  }
  kxSuper<kxReadWriteLock>()->destroy(self);
}

int kxReadWriteLock::readLock(kxReadWriteLock* self) {
  return self->ready ? grantedRead(self, pthread_rwlock_rdlock(&self->lock)) : EINVAL;
}

int kxReadWriteLock::unlock(kxReadWriteLock* self) {
  if (!self->ready) return EINVAL;
  if (callerIsWriter(self)) {
    std::atomic_ref<kxUInt8>(self->writerHeld).store(0);
  } else if (!dropReader(self)) {
    return EPERM;
  }
  return pthread_rwlock_unlock(&self->lock);
}

int kxReadWriteLock::writeLock(kxReadWriteLock* self) {
  return self->ready ? grantedWrite(self, pthread_rwlock_wrlock(&self->lock)) : EINVAL;
}

bool kxReadWriteLock::tryWriteLock(kxReadWriteLock* self) {
  return self->ready && grantedWrite(self, pthread_rwlock_trywrlock(&self->lock)) == 0;
}

bool kxReadWriteLock::tryReadLock(kxReadWriteLock* self) {
  return self->ready && grantedRead(self, pthread_rwlock_tryrdlock(&self->lock)) == 0;
}
