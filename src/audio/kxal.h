// kxal_: the discipline of every OpenAL call the audio module makes. Stale errors are cleared
// before the call and the call's own error is kept in __al_error_code afterwards, so that an
// application can look at the outcome of the module's most recent OpenAL call.
#pragma once

#include <AL/al.h>

#include <type_traits>

#include "kxMathTypes.h"

// The result of alGetError after the module's most recent OpenAL call; 0 (AL_NO_ERROR) when it
// succeeded.
extern kxInt32 __al_error_code;

// Clears the errors OpenAL has pending. Bounded: without a current context alGetError reports
// AL_INVALID_OPERATION at every call.
void kxal_clearErrors();

// Calls the OpenAL function fn with args after clearing stale errors, records the call's error in
// __al_error_code and returns fn's result.
template <class F, class... A>
auto kxal_call(F fn, A... args) {
  kxal_clearErrors();
  if constexpr (std::is_void_v<decltype(fn(args...))>) {
    fn(args...);
    __al_error_code = alGetError();
  } else {
    auto result = fn(args...);
    __al_error_code = alGetError();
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
