// kxal_: the discipline of every OpenAL call the audio module makes. Stale errors are cleared
// before the call and the call's own error is kept in __al_error_code afterwards, so that an
// application can look at the outcome of the module's most recent OpenAL call.
// The module does not link OpenAL: the library is loaded when sound is first used, so that the
// programs that never play a sound do not pay for loading it and the sound system's libraries.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <type_traits>

#include "kxMathTypes.h"

// Every OpenAL function the module calls.
#define KXAL_FUNCTIONS(X)                                                                          \
  X(alGetError)                                                                                    \
  X(alGenBuffers) X(alDeleteBuffers) X(alBufferData)                                               \
  X(alGenSources) X(alDeleteSources) X(alSourcePlay) X(alSourceStop) X(alSourcePause)              \
  X(alSourceRewind) X(alGetSourcei) X(alSourcei) X(alSourcef) X(alSourcefv)                        \
  X(alListenerf) X(alListenerfv)                                                                   \
  X(alcOpenDevice) X(alcCloseDevice) X(alcCreateContext) X(alcDestroyContext)                      \
  X(alcMakeContextCurrent) X(alcGetError)

// The library's functions the module calls, by their own names.
struct kxalFunctions {
#define KXAL_FUNCTION_FIELD(name) decltype(&::name) name;
  KXAL_FUNCTIONS(KXAL_FUNCTION_FIELD)
#undef KXAL_FUNCTION_FIELD
};

// The result of alGetError after the module's most recent OpenAL call; 0 (AL_NO_ERROR) when it
// succeeded.
extern kxInt32 __al_error_code;

// OpenAL's functions, the library loaded at the first call. Null, with one line logged, when the
// library cannot be loaded or lacks one of them: sound is then off, as without an audio device.
const kxalFunctions* kxal_functions();

// Clears the errors OpenAL has pending. Bounded: without a current context alGetError reports
// AL_INVALID_OPERATION at every call.
void kxal_clearErrors(const kxalFunctions* al);

// Calls the OpenAL function fn (&kxalFunctions::alSourcePlay, ...) with args after clearing stale
// errors, records the call's error in __al_error_code and returns fn's result. Without the library
// nothing is called and the error is AL_INVALID_OPERATION, as OpenAL reports without a context.
template <class F, class... A>
auto kxal_call(F kxalFunctions::*fn, A... args) {
  using R = std::invoke_result_t<F, A...>;
  const kxalFunctions* al = kxal_functions();
  if (!al) {
    __al_error_code = AL_INVALID_OPERATION;
    return R();
  }
  kxal_clearErrors(al);
  if constexpr (std::is_void_v<R>) {
    (al->*fn)(args...);
    __al_error_code = al->alGetError();
  } else {
    R result = (al->*fn)(args...);
    __al_error_code = al->alGetError();
    return result;
  }
}

// True when the module's most recent OpenAL call succeeded.
inline bool kxal_succeeded() { return __al_error_code == AL_NO_ERROR; }

// Writes the vector as the three floats OpenAL takes into out (at least 3 elements).
inline void kxal_toFloats(const kxVector3* v, ALfloat* out) {
  out[0] = static_cast<ALfloat>(v->x);
  out[1] = static_cast<ALfloat>(v->y);
  out[2] = static_cast<ALfloat>(v->z);
}
