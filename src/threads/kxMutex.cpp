/*
 * Wraps a system mutex set to error-checking mode; ready records whether pthread_mutex_init
 * succeeded, and until it is set every call returns EINVAL or false without touching the mutex.
 */
#include "kxMutex.h"

#include <cerrno>

KX_DEFINE_CLASS(kxMutex)

bool kxMutex::create(kxMutex* self) {
  if (!kxSuper<kxMutex>()->create(self)) return false;
  pthread_mutexattr_t attributes;
  if (pthread_mutexattr_init(&attributes) != 0) return false;
  pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_ERRORCHECK);
  self->ready = pthread_mutex_init(&self->mutex, &attributes) == 0;
  // The attributes are needed only during init, so they are released whether init succeeded or
  // not.
  pthread_mutexattr_destroy(&attributes);
  return self->ready;
}

void kxMutex::destroy(kxMutex* self) {
  if (self->ready) {
    // Releases a hold of the destroying thread; anyone else's unlock is refused by the system.
    kxMutex_unlock(self);
    pthread_mutex_destroy(&self->mutex);
    // Cleared so that a second destroy neither unlocks nor destroys the mutex again.
    self->ready = 0;
  }
  kxSuper<kxMutex>()->destroy(self);
}

int kxMutex::lock(kxMutex* self) { return self->ready ? pthread_mutex_lock(&self->mutex) : EINVAL; }

int kxMutex::unlock(kxMutex* self) { return self->ready ? pthread_mutex_unlock(&self->mutex) : EINVAL; }

bool kxMutex::tryLock(kxMutex* self) { return self->ready && pthread_mutex_trylock(&self->mutex) == 0; }
