/*
 * Registers the shortcut event and copies a given text into the string the event owns, so the
 * caller's string is never shared.
 */
#include "kxShortcutEvent.h"

#include "kxString.h"

KX_DEFINE_CLASS(kxShortcutEvent)

void kxShortcutEvent::setKeySequence(kxShortcutEvent* self, kxString* text) {
  if (text && self->keySequence) kxBaseClass_assign(self->keySequence, text);
}

kxString* kxShortcutEvent::getKeySequence(kxShortcutEvent* self) { return self->keySequence; }
