/*
 * Keeps the key-sequence text in its own string, overwritten by assignment.
 */
#include "kxShortcut.h"

#include "kxString.h"

KX_DEFINE_CLASS(kxShortcut)

void kxShortcut::setKeySequence(kxShortcut* self, kxString* text) {
  if (text && self->keySequence) kxBaseClass_assign(self->keySequence, text);
}

kxString* kxShortcut::getKeySequence(kxShortcut* self) { return self->keySequence; }
