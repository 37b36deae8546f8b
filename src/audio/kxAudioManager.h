// kxAudioManager: opens and closes the audio device, keeps the set of active sources for the
// global pause and resume, and hands the current listener's values to OpenAL when asked. Used
// only through its class functions. Without an audio device the manager stays off: loading
// sounds then fails and nothing plays, and the program goes on.
#pragma once

#include "kxBaseClass.h"

struct kxPtrSet;

#define kxAudioManager_METHODS(X, C)                                                              \
  /* Opens the default device and makes a context on it current; once that has succeeded, does   \
     nothing. False (a line logged, audio off) when no device or context can be had or OpenAL    \
     cannot be loaded, or after cleanup. A failed init can be tried again. */                    \
  X(C, CLASS_FN, bool, init)                                                                     \
  /* Closes what init opened and forgets the set of sources; the manager stays off for good. */  \
  X(C, CLASS_FN, void, cleanup)                                                                  \
  /* Pauses every active source. */                                                              \
  X(C, CLASS_FN, void, pause)                                                                    \
  /* Makes the manager's context current again and resumes every paused active source. */       \
  X(C, CLASS_FN, void, resume)                                                                   \
  /* Hands the current listener's gain, orientation, velocity and position to OpenAL; nothing    \
     without a listener. */                                                                      \
  X(C, CLASS_FN, void, update)                                                                   \
  /* The set of active sources, owned by the manager (raw pointers, not referenced); null before  \
     init and after cleanup. */                                                                  \
  X(C, CLASS_FN, kxPtrSet*, getSources)

struct kxAudioManager : kxBaseClass {
  KX_MEMBERS(kxAudioManager, kxBaseClass)
};
KX_CLASS(kxAudioManager)
