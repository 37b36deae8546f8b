// kxAudioSource: plays one kxAudioBuffer through an OpenAL source, with its own gain, pitch,
// looping, position and velocity. A source that plays joins the manager's set of active sources
// (for the global pause and resume) and leaves it when stopped or destroyed. Every OpenAL call
// records its error in __al_error_code; the values are stored whether or not OpenAL took them.
#pragma once

#include "kxBaseClass.h"
#include "kxMathTypes.h"

struct kxAudioBuffer;
struct kxFile;

// getState's answers.
inline constexpr kxInt32 kxAudioSource_Initial = 0;
inline constexpr kxInt32 kxAudioSource_Playing = 1;
inline constexpr kxInt32 kxAudioSource_Paused = 2;
inline constexpr kxInt32 kxAudioSource_Stopped = 3;

#define kxAudioSource_METHODS(X, C)                                                              \
  X(C, OVERRIDE, create)                                                                         \
  X(C, OVERRIDE, destroy)                                                                        \
  /* Starts (or restarts) playing and joins the manager's set once. */                           \
  X(C, NEW, void, play)                                                                          \
  /* Stops and leaves the manager's set. */                                                      \
  X(C, NEW, void, stop)                                                                          \
  /* Pauses; the source stays in the manager's set. */                                           \
  X(C, NEW, void, pause)                                                                         \
  /* Plays again when paused; nothing otherwise. */                                              \
  X(C, NEW, void, resume)                                                                        \
  /* Rewinds to the start (OpenAL's initial state). */                                           \
  X(C, NEW, void, goToStart)                                                                     \
  /* kxAudioSource_Initial for a source that never played, has no OpenAL source or whose state  \
     OpenAL does not tell; otherwise Playing, Paused or Stopped. */                              \
  X(C, NEW, kxInt32, getState)                                                                   \
  X(C, NEW, bool, isLooped)                                                                      \
  X(C, NEW, void, setLooped, bool looped)                                                        \
  X(C, NEW, double, getGain)                                                                     \
  X(C, NEW, void, setGain, double gain)                                                          \
  X(C, NEW, double, getPitch)                                                                    \
  X(C, NEW, void, setPitch, double pitch)                                                        \
  /* The source's own vector: changing it in place reaches OpenAL only through the setter. */    \
  X(C, NEW, kxVector3*, getVelocity)                                                             \
  /* Stores the vector and hands it to OpenAL; null is ignored. */                               \
  X(C, NEW, void, setVelocity, const kxVector3* velocity)                                        \
  X(C, NEW, kxVector3*, getPosition)                                                             \
  X(C, NEW, void, setPosition, const kxVector3* position)                                        \
  /* A new source (reference count 0, the caller's) that plays the WAV file at path and holds     \
     the buffer's only reference; null when the buffer cannot be loaded or OpenAL gives no       \
     source. */                                                                                  \
  X(C, CLASS_FN, kxAudioSource*, load, const char* path)                                         \
  /* The same from an open file at its position; the file stays the caller's. */                 \
  X(C, CLASS_FN, kxAudioSource*, loadf, kxFile* file)

struct kxAudioSource : kxBaseClass {
  KX_MEMBERS(kxAudioSource, kxBaseClass)
  bool looped;
  // The OpenAL source name; 0 for none.
  kxUInt32 alSource;
  // Referenced by the source.
  kxAudioBuffer* buffer;
  double gain;
  double pitch;
  kxVector3 position;
  kxVector3 velocity;
};
KX_CLASS(kxAudioSource)

// Joins a new source to its buffer: stores the OpenAL source name, references the buffer and
// hands OpenAL the buffer, looping, pitch, gain, position and velocity. Nothing for a null source.
void kxAudioSource_attach(kxAudioSource* source, kxAudioBuffer* buffer, kxUInt32 alSource);
