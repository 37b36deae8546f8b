#include "kxSignal.h"

#include "kxSignalNames.h"

KX_DEFINE_CLASS(kxSignal)

bool kxSignal::create(kxSignal* self) {
  self->calls = nullptr;
  if (!kxFields_create(self)) return false;
  self->name = kxSignalNames_unnamed();
  self->blocked = 0;
  self->changes = 0;
  self->callCount = 0;
  self->callsValid = 0;
  return true;
}

kxBaseClass* kxSignal::clone(kxSignal* self, kxSignal* destination) {
  if (!kxFields_clone(self, destination)) return nullptr;
  destination->calls = nullptr;
  destination->callCount = 0;
  destination->callsValid = 0;
  return destination;
}

bool kxSignal::assign(kxSignal* self, kxSignal* source) { return kxSuper<kxSignal>()->assign(self, source); }

void kxSignal::destroy(kxSignal* self) {
  kxm_free(self->calls);
  self->calls = nullptr;
  kxFields_destroy(self);
}
