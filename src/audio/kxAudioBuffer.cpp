/*
 * Turns a WAV file into an OpenAL buffer. load opens the path and hands the file to loadf, which
 * generates a name and fills it. Only after that does loadf construct the object and list it in
 * the class cache. destroy unlists the buffer and deletes its name before the base class is torn
 * down.
 */
#include "kxAudioBuffer.h"

#include "kxFile.h"
#include "kxTypedArrays.h"
#include "kxWav.h"
#include "kxal.h"

KX_DEFINE_CLASS(kxAudioBuffer)

namespace {

// Every live buffer made by loadf; the buffers are not referenced.
kxPtrArray* _bufferscache = nullptr;

// Eight bits per sample picks the 8-bit formats and any other depth the 16-bit ones; one channel
// means mono and any other count stereo.
ALenum formatOf(const kxWavSound& sound) {
  if (sound.bitsPerSample == 8) return sound.channels == 1 ? AL_FORMAT_MONO8 : AL_FORMAT_STEREO8;
  return sound.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

// Reads the file into the OpenAL buffer name; false when the file is refused or OpenAL refuses
// the samples.
bool fill(ALuint name, kxFile* file) {
  kxWavSound sound{};
  if (!kxWav_read(file, &sound)) return false;
  kxal_call(&kxalFunctions::alBufferData, name, formatOf(sound), static_cast<const ALvoid*>(sound.samples),
            static_cast<ALsizei>(sound.size), static_cast<ALsizei>(sound.sampleRate));
  // The samples can be freed once handed over, because alBufferData copies them; success is
  // checked afterwards.
  kxWav_free(&sound);
  return kxal_succeeded();
}

}  // namespace

bool kxAudioBuffer::create(kxAudioBuffer* self) {
  if (!kxSuper<kxAudioBuffer>()->create(self)) return false;
  self->alBuffer = 0;
  return true;
}

void kxAudioBuffer::destroy(kxAudioBuffer* self) {
  if (_bufferscache) kxArray_removeAt(_bufferscache, kxArray_findIndex(_bufferscache, self));
  if (self->alBuffer != 0) {
    // Copied into a local ALuint, the type that alDeleteBuffers takes by pointer.
    ALuint name = self->alBuffer;
    kxal_call(&kxalFunctions::alDeleteBuffers, 1, &name);
    self->alBuffer = 0;
  }
  kxSuper<kxAudioBuffer>()->destroy(self);
}

void kxAudioBuffer::classInit(kxClassRecord*) {
  if (!_bufferscache) _bufferscache = kxPtrArray_ctor(nullptr, true);
}

void kxAudioBuffer::classDestroy(kxClassRecord*) { kxOOP_releaseField(_bufferscache); }

kxAudioBuffer* kxAudioBuffer::load(kxClassRecord*, const char* path) {
  kxFile* file = kxFile_ctor(nullptr, true);
  if (!file) return nullptr;
  kxAudioBuffer* buffer = path && kxFile_openFile(file, path, "rb") ? kxAudioBuffer_loadf(file) : nullptr;
  kxOOP_release(file);
  return buffer;
}

kxAudioBuffer* kxAudioBuffer::loadf(kxClassRecord*, kxFile* file) {
  if (!file) return nullptr;
  ALuint name = 0;
  kxal_call(&kxalFunctions::alGenBuffers, 1, &name);
  if (!kxal_succeeded()) return nullptr;
  kxAudioBuffer* buffer = fill(name, file) ? kxAudioBuffer_ctor(nullptr, true) : nullptr;
  if (!buffer) {
    // Deletes the generated name when filling or construction failed, so no OpenAL name outlives a
    // failed load.
    kxal_call(&kxalFunctions::alDeleteBuffers, 1, &name);
    return nullptr;
  }
  buffer->alBuffer = name;
  if (_bufferscache) kxArray_pushBack(_bufferscache, buffer);
  kxBaseClass_ref(buffer);
  return buffer;
}
