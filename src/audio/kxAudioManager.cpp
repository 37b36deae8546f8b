#include "kxAudioManager.h"

#include <vector>

#include "kxAudioListener.h"
#include "kxAudioSource.h"
#include "kxLc.h"
#include "kxPtrSet.h"
#include "kxSetIterator.h"
#include "kxal.h"

KX_DEFINE_CLASS(kxAudioManager)

namespace {

bool _inited = false;
kxPtrSet* _sources = nullptr;
ALCdevice* _alcdevice = nullptr;
ALCcontext* _alccontext = nullptr;

// Opens the default device and makes a context current; false, nothing kept open, otherwise.
bool openDevice() {
  const kxalFunctions* al = kxal_functions();
  if (!al) return false;  // the library has said why
  _alcdevice = al->alcOpenDevice(nullptr);
  if (!_alcdevice) {
    kxLc_log("kxAudioManager -> no audio device: sound is off\n");
    return false;
  }
  _alccontext = al->alcCreateContext(_alcdevice, nullptr);
  if (al->alcGetError(_alcdevice) != ALC_NO_ERROR || !_alccontext) {
    kxLc_log("kxAudioManager -> no audio context: sound is off\n");
    if (_alccontext) al->alcDestroyContext(_alccontext);
    al->alcCloseDevice(_alcdevice);
    _alcdevice = nullptr;
    _alccontext = nullptr;
    return false;
  }
  al->alcMakeContextCurrent(_alccontext);
  al->alcGetError(_alcdevice);
  return true;
}

// The active sources as they are now: a pass over a copy is not disturbed by sources that join or
// leave the set while it runs.
std::vector<kxAudioSource*> activeSources() {
  std::vector<kxAudioSource*> sources;
  if (_sources) {
    kxIterator_forEachElement<kxSetIterator>(_sources,
                                             [&](void* key) { sources.push_back(static_cast<kxAudioSource*>(key)); });
  }
  return sources;
}

void sendListenerVector(ALenum parameter, const kxVector3* v) {
  ALfloat values[3];
  kxal_toFloats(v, values);
  kxal_call(&kxalFunctions::alListenerfv, parameter, values);
}

}  // namespace

bool kxAudioManager::init(kxClassRecord*) {
  if (_inited) return _alccontext != nullptr;
  if (!_sources) _sources = kxPtrSet_ctor(nullptr, true);
  _inited = openDevice();
  return _inited;
}

void kxAudioManager::cleanup(kxClassRecord*) {
  // A device is held, with its context, only once the library is loaded: a program that never
  // opened one does not load it here.
  if (_alcdevice) {
    const kxalFunctions* al = kxal_functions();
    al->alcMakeContextCurrent(nullptr);
    al->alcDestroyContext(_alccontext);
    al->alcCloseDevice(_alcdevice);
  }
  _alccontext = nullptr;
  _alcdevice = nullptr;
  kxOOP_releaseField(_sources);
}

void kxAudioManager::pause(kxClassRecord*) {
  for (kxAudioSource* source : activeSources()) kxAudioSource_pause(source);
}

void kxAudioManager::resume(kxClassRecord*) {
  if (_alccontext) kxal_functions()->alcMakeContextCurrent(_alccontext);
  for (kxAudioSource* source : activeSources()) kxAudioSource_resume(source);
}

void kxAudioManager::update(kxClassRecord*) {
  kxAudioListener* listener = kxAudioListener_getInstance();
  if (!listener) return;
  kxal_call(&kxalFunctions::alListenerf, AL_GAIN, static_cast<ALfloat>(kxAudioListener_getGain(listener)));
  ALfloat orientation[6];
  kxal_toFloats(kxAudioListener_getOrientationForward(listener), orientation);
  kxal_toFloats(kxAudioListener_getOrientationUp(listener), orientation + 3);
  kxal_call(&kxalFunctions::alListenerfv, AL_ORIENTATION, orientation);
  sendListenerVector(AL_VELOCITY, kxAudioListener_getVelocity(listener));
  sendListenerVector(AL_POSITION, kxAudioListener_getPosition(listener));
}

kxPtrSet* kxAudioManager::getSources(kxClassRecord*) { return _sources; }
