// kxAudioBuffer: one sound held by OpenAL, made from a WAV file. Every live buffer made by loadf
// is listed in a class-wide list (not referenced: a buffer leaves it when it is destroyed).
// Loading needs the current OpenAL context that kxAudioManager_init makes.
#pragma once

#include "kxBaseClass.h"

struct kxFile;

#define kxAudioBuffer_METHODS(X, C)                                                               \
  X(C, OVERRIDE, create)                                                                          \
  X(C, OVERRIDE, destroy)                                                                         \
  X(C, CLASS_HOOK, classInit)                                                                     \
  X(C, CLASS_HOOK, classDestroy)                                                                  \
  /* A new buffer (reference count 1, the caller's) holding the sound of the WAV file at path;     \
     null when the file cannot be opened or loadf fails. */                                       \
  X(C, CLASS_FN, kxAudioBuffer*, load, const char* path)                                          \
  /* The same from an open file at its position; the file stays the caller's. Null for a file     \
     kxWav_read refuses, when OpenAL has no context or refuses the sound; no OpenAL name is kept   \
     then. */                                                                                     \
  X(C, CLASS_FN, kxAudioBuffer*, loadf, kxFile* file)

struct kxAudioBuffer : kxBaseClass {
  KX_MEMBERS(kxAudioBuffer, kxBaseClass)
  // The OpenAL buffer name; 0 for none.
  kxUInt32 alBuffer;
};
KX_CLASS(kxAudioBuffer)
