/*
 * Holds one listener's gain, position, velocity and orientation in plain fields and never calls
 * OpenAL itself. create sets the defaults and makes the new object the current listener, so the
 * most recently created one wins. destroy clears the current pointer only when it still points at
 * this object.
 */
#include "kxAudioListener.h"

KX_DEFINE_CLASS(kxAudioListener)

namespace {

// The current listener, not referenced: it forgets itself when destroyed.
kxAudioListener* __alinst__ = nullptr;

// Copies the value into the field; a null value leaves the field as it was.
void store(kxVector3* field, const kxVector3* value) {
  if (value) *field = *value;
}

}  // namespace

bool kxAudioListener::create(kxAudioListener* self) {
  if (!kxSuper<kxAudioListener>()->create(self)) return false;
  self->gain = 1.0;
  self->position = {0, 0, 0};
  self->velocity = {0, 0, 0};
  self->forward = {1, 0, 0};
  self->up = {0, 1, 0};
  // The newest listener replaces any earlier one as current; the earlier one stays alive but
  // getInstance no longer answers it.
  __alinst__ = self;
  return true;
}

void kxAudioListener::destroy(kxAudioListener* self) {
  // Destroying an older listener leaves the newest one current. Once the current one is destroyed,
  // getInstance answers null even while an older listener is still alive.
  if (__alinst__ == self) __alinst__ = nullptr;
  kxSuper<kxAudioListener>()->destroy(self);
}

kxVector3* kxAudioListener::getPosition(kxAudioListener* self) { return &self->position; }
void kxAudioListener::setPosition(kxAudioListener* self, const kxVector3* position) { store(&self->position, position); }
double kxAudioListener::getGain(kxAudioListener* self) { return self->gain; }
void kxAudioListener::setGain(kxAudioListener* self, double gain) { self->gain = gain; }
kxVector3* kxAudioListener::getVelocity(kxAudioListener* self) { return &self->velocity; }
void kxAudioListener::setVelocity(kxAudioListener* self, const kxVector3* velocity) { store(&self->velocity, velocity); }
kxVector3* kxAudioListener::getOrientationForward(kxAudioListener* self) { return &self->forward; }
void kxAudioListener::setOrientationForward(kxAudioListener* self, const kxVector3* forward) {
  store(&self->forward, forward);
}
kxVector3* kxAudioListener::getOrientationUp(kxAudioListener* self) { return &self->up; }
void kxAudioListener::setOrientationUp(kxAudioListener* self, const kxVector3* up) { store(&self->up, up); }

kxAudioListener* kxAudioListener::getInstance(kxClassRecord*) { return __alinst__; }
