/*
 * Keeps an event loop's running flag. start sets the flag and returns the result of the subclass's
 * loop, while stop and destroy clear it.
 */
#include "kxBaseEventLoop.h"

KX_DEFINE_CLASS(kxBaseEventLoop)

bool kxBaseEventLoop::create(kxBaseEventLoop* self) {
  if (!kxSuper<kxBaseEventLoop>()->create(self)) return false;
  self->running = false;
  return true;
}

void kxBaseEventLoop::destroy(kxBaseEventLoop* self) {
  // Stopping first leaves the flag clear before the parent tears down.
  kxBaseEventLoop_stop(self);
  kxSuper<kxBaseEventLoop>()->destroy(self);
}

bool kxBaseEventLoop::start(kxBaseEventLoop* self) {
  self->running = true;
  return kxBaseEventLoop_loop(self);
}

void kxBaseEventLoop::stop(kxBaseEventLoop* self) { self->running = false; }

bool kxBaseEventLoop::isRunning(kxBaseEventLoop* self) { return self->running; }
