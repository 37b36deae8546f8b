// kxFPSCounter: a frame rate estimated from the time between successive frames, refreshed about
// once per interval with the rate of the frame that completed it.
#pragma once

#include "kxBaseClass.h"

#define kxFPSCounter_METHODS(X, C)                          \
  X(C, OVERRIDE, create)                                    \
  /* Starts counting now with an interval of one second. */ \
  X(C, NEW, void, init)                                     \
  /* Counts one frame; call once per frame after init. */   \
  X(C, NEW, void, update)                                   \
  /* The last refreshed rate; 0 until the first refresh. */ \
  X(C, NEW, kxInt32, getFps)

struct kxFPSCounter : kxBaseClass {
  KX_MEMBERS(kxFPSCounter, kxBaseClass)
  kxInt32 frames;
  kxUInt64 previousTime;
  kxUInt64 currentTime;
  kxInt32 fps;
  double frameTime;
  double interval;
};

KX_CLASS(kxFPSCounter)
