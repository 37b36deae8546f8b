#include "kxShortcutEvent.h"

#include "kxString.h"

KX_DEFINE_CLASS(kxShortcutEvent)

bool kxShortcutEvent::create(kxShortcutEvent* self) {
  if (!kxSuper<kxShortcutEvent>()->create(self)) return false;
  self->keySequence = kxString_ctor(nullptr, true);
  return self->keySequence != nullptr;
}

// The copy gets a string of its own so that the two events never share one.
kxBaseClass* kxShortcutEvent::clone(kxShortcutEvent* self, kxShortcutEvent* destination) {
  if (!kxSuper<kxShortcutEvent>()->clone(self, destination)) return nullptr;
  if (!self->keySequence) return destination;
  auto* copy = static_cast<kxString*>(self->keySequence->classRecord->classFunctions->newop());
  if (copy && kxBaseClass_clone(self->keySequence, copy)) {
    destination->keySequence = copy;
    return destination;
  }
  kxm_free(copy);
  destination->keySequence = nullptr;
  return nullptr;
}

void kxShortcutEvent::destroy(kxShortcutEvent* self) {
  kxOOP_release(self->keySequence);
  self->keySequence = nullptr;
  kxSuper<kxShortcutEvent>()->destroy(self);
}

void kxShortcutEvent::setKeySequence(kxShortcutEvent* self, kxString* text) {
  if (text && self->keySequence) kxBaseClass_assign(self->keySequence, text);
}

kxString* kxShortcutEvent::getKeySequence(kxShortcutEvent* self) { return self->keySequence; }
