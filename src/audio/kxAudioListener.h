// kxAudioListener: the listening position, velocity, orientation and master gain. The newest
// listener is the current one; its values reach OpenAL only when kxAudioManager_update runs, so
// that a frame's changes go out together.
#pragma once

#include "kxBaseClass.h"
#include "kxMathTypes.h"

#define kxAudioListener_METHODS(X, C)                                                         \
  X(C, OVERRIDE, create)                                                                      \
  X(C, OVERRIDE, destroy)                                                                     \
  /* The getters of vectors answer the listener's own vector; the setters store the value     \
     only (null is ignored). */                                                               \
  X(C, NEW, kxVector3*, getPosition)                                                          \
  X(C, NEW, void, setPosition, const kxVector3* position)                                     \
  X(C, NEW, double, getGain)                                                                  \
  X(C, NEW, void, setGain, double gain)                                                       \
  X(C, NEW, kxVector3*, getVelocity)                                                          \
  X(C, NEW, void, setVelocity, const kxVector3* velocity)                                     \
  X(C, NEW, kxVector3*, getOrientationForward)                                                \
  X(C, NEW, void, setOrientationForward, const kxVector3* forward)                            \
  X(C, NEW, kxVector3*, getOrientationUp)                                                     \
  X(C, NEW, void, setOrientationUp, const kxVector3* up)                                      \
  /* The current listener, owned by whoever made it; null when there is none. */              \
  X(C, CLASS_FN, kxAudioListener*, getInstance)

struct kxAudioListener : kxBaseClass {
  KX_MEMBERS(kxAudioListener, kxBaseClass)
  double gain;
  kxVector3 position;
  kxVector3 velocity;
  // The facing direction (OpenAL's "at" vector).
  kxVector3 forward;
  kxVector3 up;
};
KX_CLASS(kxAudioListener)
