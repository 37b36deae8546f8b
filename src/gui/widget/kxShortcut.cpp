#include "kxShortcut.h"

#include "kxGuiStrings.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxShortcut)

bool kxShortcut::create(kxShortcut* self) {
  if (!kxSuper<kxShortcut>()->create(self)) return false;
  self->keySequence = kxString_ctor(nullptr, true);
  return self->keySequence != nullptr;
}

kxBaseClass* kxShortcut::clone(kxShortcut* self, kxShortcut* destination) {
  if (!kxSuper<kxShortcut>()->clone(self, destination)) return nullptr;
  destination->keySequence = kxGuiStrings_copy(self->keySequence);
  return destination;
}

void kxShortcut::destroy(kxShortcut* self) {
  kxOOP_release(self->keySequence);
  self->keySequence = nullptr;
  kxSuper<kxShortcut>()->destroy(self);
}

void kxShortcut::setKeySequence(kxShortcut* self, kxString* text) {
  if (text && self->keySequence) kxBaseClass_assign(self->keySequence, text);
}

kxString* kxShortcut::getKeySequence(kxShortcut* self) { return self->keySequence; }
