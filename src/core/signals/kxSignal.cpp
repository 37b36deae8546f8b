/*
 * Handles the lifecycle of a signal handle: creation gives the shared empty name and no owner, and
 * a clone drops owner and id.
 */
#include "kxSignal.h"

#include "kxSignalNames.h"

KX_DEFINE_CLASS(kxSignal)

bool kxSignal::create(kxSignal* self) {
  if (!kxFields_create(self)) return false;
  self->name = kxSignalNames_unnamed();
  self->blocked = 0;
  self->owner = nullptr;
  self->id = nullptr;
  return true;
}

kxBaseClass* kxSignal::clone(kxSignal* self, kxSignal* destination) {
  if (!kxFields_clone(self, destination)) return nullptr;
  // The copy belongs to no object, so it connects nothing.
  destination->owner = nullptr;
  destination->id = nullptr;
  return destination;
}

bool kxSignal::assign(kxSignal* self, kxSignal* source) { return kxSuper<kxSignal>()->assign(self, source); }

void kxSignal::destroy(kxSignal* self) { kxFields_destroy(self); }
