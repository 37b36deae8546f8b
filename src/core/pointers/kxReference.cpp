/*
 * Implements the strong pointer: setPtr, clone, assign and destroy keep one reference per holder
 * on its target, so the target stays alive while a holder points at it.
 */
#include "kxReference.h"

KX_DEFINE_CLASS(kxReference)

bool kxReference::create(kxReference* self) {
  if (!kxSuper<kxReference>()->create(self)) return false;
  self->target = nullptr;
  return true;
}

void kxReference::destroy(kxReference* self) {
  // The field is cleared before the reference is dropped, so the holder never points at a target
  // that unRef may have released.
  kxBaseClass* target = self->target;
  self->target = nullptr;
  if (target) kxBaseClass_unRef(target);
  kxSuper<kxReference>()->destroy(self);
}

kxBaseClass* kxReference::clone(kxReference* self, kxReference* destination) {
  if (!kxSuper<kxReference>()->clone(self, destination)) return nullptr;
  // The base clone leaves the source's target in the copy, which takes its own reference because
  // its destroy will drop one.
  if (destination->target) kxBaseClass_ref(destination->target);
  return destination;
}

bool kxReference::assign(kxReference* self, kxReference* source) {
  if (!kxSuper<kxReference>()->assign(self, source)) return false;
  // Going through setPtr references the new target and lets the old one go.
  kxReference_setPtr(self, source->target);
  return true;
}

// The new target is referenced before the old one is let go, so re-setting the current target
// never drops it.
void kxReference::setPtr(kxReference* self, kxBaseClass* target) {
  if (target) kxBaseClass_ref(target);
  kxBaseClass* previous = self->target;
  self->target = target;
  if (previous) kxBaseClass_unRef(previous);
}

kxBaseClass* kxReference::getPtr(kxReference* self) { return self->target; }
