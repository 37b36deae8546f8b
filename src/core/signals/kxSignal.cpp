#include "kxSignal.h"

KX_DEFINE_CLASS(kxSignal)

bool kxSignal::create(kxSignal* self) {
  if (!kxSuper<kxSignal>()->create(self)) return false;
  self->name = kxString_ctor(nullptr, true);
  self->connections = nullptr;
  self->blocked = 0;
  self->changes = 0;
  self->calls = nullptr;
  self->callCount = 0;
  self->callsValid = 0;
  return self->name != nullptr;
}

kxBaseClass* kxSignal::clone(kxSignal* self, kxSignal* destination) {
  if (!kxSuper<kxSignal>()->clone(self, destination)) return nullptr;
  destination->name = kxCopyOf(self->name);
  destination->connections = kxCopyOf(self->connections);
  destination->calls = nullptr;
  destination->callCount = 0;
  destination->callsValid = 0;
  return destination;
}

bool kxSignal::assign(kxSignal* self, kxSignal* source) { return kxSuper<kxSignal>()->assign(self, source); }

void kxSignal::destroy(kxSignal* self) {
  kxOOP_release(self->name);
  kxOOP_release(self->connections);
  kxm_free(self->calls);
  self->name = nullptr;
  self->connections = nullptr;
  self->calls = nullptr;
  kxSuper<kxSignal>()->destroy(self);
}
