/*
 * Wraps one OpenAL source name and a referenced buffer. Each setter sends its value through
 * kxal_call and then stores it. load and loadf go through makeSource, which generates the OpenAL
 * source, builds the object and calls kxAudioSource_attach to push every stored field to OpenAL.
 * play adds the object to the manager's set, and stop and destroy take it out, so the manager's
 * pause and resume reach only sources that have played and not been stopped.
 */
#include "kxAudioSource.h"

#include "kxAudioBuffer.h"
#include "kxAudioManager.h"
#include "kxPtrSet.h"
#include "kxal.h"

KX_DEFINE_CLASS(kxAudioSource)

namespace {

// OpenAL takes floats, so the double components are converted before the call.
void sendVector(kxAudioSource* self, ALenum parameter, const kxVector3& v) {
  ALfloat values[3];
  kxal_toFloats(&v, values);
  kxal_call(&kxalFunctions::alSourcefv, self->alSource, parameter, values);
}

void sendFloat(kxAudioSource* self, ALenum parameter, double value) {
  kxal_call(&kxalFunctions::alSourcef, self->alSource, parameter, static_cast<ALfloat>(value));
}

// Before init or after cleanup the manager has no set, and nothing is removed.
void leaveActiveSet(kxAudioSource* self) {
  if (kxPtrSet* sources = kxAudioManager_getSources()) kxSet_pop(sources, self);
}

// A new source around a buffer the caller has a reference to, which the source takes over; null
// (the reference given back) when OpenAL gives no source.
kxAudioSource* makeSource(kxAudioBuffer* buffer) {
  // A null buffer means loading failed; there is then no reference to give back.
  if (!buffer) return nullptr;
  ALuint name = 0;
  kxal_call(&kxalFunctions::alGenSources, 1, &name);
  kxAudioSource* source = nullptr;
  // Reads the error left by alGenSources; on failure the name is not used and null is returned.
  if (kxal_succeeded()) {
    source = kxAudioSource_ctor(nullptr, true);
    if (source) {
      kxAudioSource_attach(source, buffer, name);
    } else {
      // Without an object to own it, the generated OpenAL source is deleted so that it does not
      // leak.
      kxal_call(&kxalFunctions::alDeleteSources, 1, &name);
    }
  }
  // attach took its own reference, so the caller's reference is dropped on every path past the
  // null check. On success the source then holds the buffer's only reference.
  kxOOP_release(buffer);
  return source;
}

}  // namespace

bool kxAudioSource::create(kxAudioSource* self) {
  if (!kxSuper<kxAudioSource>()->create(self)) return false;
  self->looped = false;
  self->alSource = 0;
  self->buffer = nullptr;
  self->gain = 1.0;
  self->pitch = 1.0;
  self->position = {0, 0, 0};
  self->velocity = {0, 0, 0};
  return true;
}

void kxAudioSource::destroy(kxAudioSource* self) {
  // The OpenAL source is deleted before the buffer reference is dropped, since OpenAL will not
  // delete a buffer that a source still uses.
  if (self->alSource != 0) {
    ALuint name = self->alSource;
    kxal_call(&kxalFunctions::alDeleteSources, 1, &name);
    self->alSource = 0;
  }
  // The manager's set holds raw pointers, so leaving it here keeps a freed source out of the
  // global pause and resume.
  leaveActiveSet(self);
  kxAudioBuffer* buffer = self->buffer;
  self->buffer = nullptr;
  kxOOP_release(buffer);
  kxSuper<kxAudioSource>()->destroy(self);
}

void kxAudioSource::play(kxAudioSource* self) {
  kxal_call(&kxalFunctions::alSourcePlay, self->alSource);
  kxPtrSet* sources = kxAudioManager_getSources();
  // The find check keeps each source in the set once, even when play is called again while it is
  // playing.
  if (sources && !kxSet_find(sources, self)) kxSet_push(sources, self);
}

void kxAudioSource::stop(kxAudioSource* self) {
  kxal_call(&kxalFunctions::alSourceStop, self->alSource);
  leaveActiveSet(self);
}

void kxAudioSource::pause(kxAudioSource* self) { kxal_call(&kxalFunctions::alSourcePause, self->alSource); }

void kxAudioSource::resume(kxAudioSource* self) {
  // Only a Paused source plays again. A source that ended on its own reports Stopped, so the
  // manager's resume does not restart it.
  if (kxAudioSource_getState(self) == kxAudioSource_Paused) kxAudioSource_play(self);
}

void kxAudioSource::goToStart(kxAudioSource* self) { kxal_call(&kxalFunctions::alSourceRewind, self->alSource); }

kxInt32 kxAudioSource::getState(kxAudioSource* self) {
  // AL_INITIAL is preset so that a query that writes nothing, such as one made without the
  // library, maps to kxAudioSource_Initial.
  ALint state = AL_INITIAL;
  kxal_call(&kxalFunctions::alGetSourcei, self->alSource, AL_SOURCE_STATE, &state);
  switch (state) {
    case AL_PLAYING:
      return kxAudioSource_Playing;
    case AL_PAUSED:
      return kxAudioSource_Paused;
    case AL_STOPPED:
      return kxAudioSource_Stopped;
    default:
      return kxAudioSource_Initial;
  }
}

bool kxAudioSource::isLooped(kxAudioSource* self) { return self->looped; }

void kxAudioSource::setLooped(kxAudioSource* self, bool looped) {
  kxal_call(&kxalFunctions::alSourcei, self->alSource, AL_LOOPING, looped ? AL_TRUE : AL_FALSE);
  self->looped = looped;
}

double kxAudioSource::getGain(kxAudioSource* self) { return self->gain; }

void kxAudioSource::setGain(kxAudioSource* self, double gain) {
  sendFloat(self, AL_GAIN, gain);
  self->gain = gain;
}

double kxAudioSource::getPitch(kxAudioSource* self) { return self->pitch; }

void kxAudioSource::setPitch(kxAudioSource* self, double pitch) {
  sendFloat(self, AL_PITCH, pitch);
  self->pitch = pitch;
}

kxVector3* kxAudioSource::getVelocity(kxAudioSource* self) { return &self->velocity; }

void kxAudioSource::setVelocity(kxAudioSource* self, const kxVector3* velocity) {
  // Null leaves both the field and OpenAL's value unchanged.
  if (!velocity) return;
  self->velocity = *velocity;
  sendVector(self, AL_VELOCITY, self->velocity);
}

kxVector3* kxAudioSource::getPosition(kxAudioSource* self) { return &self->position; }

void kxAudioSource::setPosition(kxAudioSource* self, const kxVector3* position) {
  if (!position) return;
  self->position = *position;
  sendVector(self, AL_POSITION, self->position);
}

// kxAudioBuffer_load's reference, or its null, is handed to makeSource, which takes it over.
kxAudioSource* kxAudioSource::load(kxClassRecord*, const char* path) { return makeSource(kxAudioBuffer_load(path)); }

kxAudioSource* kxAudioSource::loadf(kxClassRecord*, kxFile* file) { return makeSource(kxAudioBuffer_loadf(file)); }

void kxAudioSource_attach(kxAudioSource* source, kxAudioBuffer* buffer, kxUInt32 alSource) {
  if (!source) return;
  source->alSource = alSource;
  if (buffer) kxBaseClass_ref(buffer);
  source->buffer = buffer;
  // A null buffer sets AL_BUFFER to 0, which leaves the source with no buffer attached.
  kxal_call(&kxalFunctions::alSourcei, source->alSource, AL_BUFFER, static_cast<ALint>(buffer ? buffer->alBuffer : 0));
  // Sending every stored field makes the OpenAL source match the object from the start, for
  // example the gain of 1.0 and pitch of 1.0 set by create.
  kxal_call(&kxalFunctions::alSourcei, source->alSource, AL_LOOPING, source->looped ? AL_TRUE : AL_FALSE);
  sendFloat(source, AL_PITCH, source->pitch);
  sendFloat(source, AL_GAIN, source->gain);
  sendVector(source, AL_POSITION, source->position);
  sendVector(source, AL_VELOCITY, source->velocity);
}
