#include "kxBaseEventLoop.h"

KX_DEFINE_CLASS(kxBaseEventLoop)

void kxClassDef<kxBaseEventLoop>::ownTable(kxClassRecord* R) {
  KX_OVERRIDE_METHOD(R, create);
  KX_OVERRIDE_METHOD(R, destroy);
  KX_OVERRIDE_METHOD(R, start);
  KX_OVERRIDE_METHOD(R, stop);
  KX_OVERRIDE_METHOD(R, isRunning);
  KX_ABSTRACT_METHOD(R, processEvents);
  KX_ABSTRACT_METHOD(R, loop);
}

bool kxBaseEventLoop::create(kxBaseEventLoop* self) {
  if (!kxSuper<kxBaseEventLoop>()->create(self)) return false;
  self->running = false;
  return true;
}

void kxBaseEventLoop::destroy(kxBaseEventLoop* self) {
  kxBaseEventLoop_stop(self);
  kxSuper<kxBaseEventLoop>()->destroy(self);
}

bool kxBaseEventLoop::start(kxBaseEventLoop* self) {
  self->running = true;
  return kxBaseEventLoop_loop(self);
}

void kxBaseEventLoop::stop(kxBaseEventLoop* self) { self->running = false; }

bool kxBaseEventLoop::isRunning(kxBaseEventLoop* self) { return self->running; }
