/*
 * Registers the key event, which starts with no key code and no character and gets type, key,
 * character and modifiers in one filling call.
 */
#include "kxKeyEvent.h"

#include "kxKeys.h"

KX_DEFINE_CLASS(kxKeyEvent)

bool kxKeyEvent::create(kxKeyEvent* self) {
  if (!kxSuper<kxKeyEvent>()->create(self)) return false;
  // Both fields hold a no-value marker until keyEvent fills them.
  self->key = kxKey_Unknow;
  self->character = kxKey_None;
  return true;
}

void kxKeyEvent::keyEvent(kxKeyEvent* self, kxInt32 type, kxUInt32 modifiers, kxInt32 key, kxInt32 character) {
  kxEvent_setType(self, type);
  self->key = key;
  self->character = character;
  self->modifiers = modifiers;
}

kxInt32 kxKeyEvent::getCharacter(kxKeyEvent* self) { return self->character; }

kxInt32 kxKeyEvent::getKey(kxKeyEvent* self) { return self->key; }
