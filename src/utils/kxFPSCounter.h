// kxFPSCounter: a frame rate estimated from the time between successive frames, refreshed about
// once per interval with the rate of the frame that completed it.
#pragma once

#include "kxBaseClass.h"

struct kxFPSCounter;

struct kxFPSCounter_VT : kxBaseClass_VT {
  void (*init)(kxFPSCounter* self);
  void (*update)(kxFPSCounter* self);
  kxInt32 (*getFps)(kxFPSCounter* self);
};

struct kxFPSCounter : kxBaseClass {
  kxInt32 frames;
  kxUInt64 previousTime;
  kxUInt64 currentTime;
  kxInt32 fps;
  double frameTime;
  double interval;

  static bool create(kxFPSCounter* self);
  static void init(kxFPSCounter* self);
  static void update(kxFPSCounter* self);
  static kxInt32 getFps(kxFPSCounter* self);
};

KX_CLASS(kxFPSCounter, kxBaseClass, kxFPSCounter_VT, kxClassFunctions)

// Starts counting now with an interval of one second.
KX_VIRTUAL(kxFPSCounter, init)
// Counts one frame; call once per frame after init.
KX_VIRTUAL(kxFPSCounter, update)
// The last refreshed rate; 0 until the first refresh.
KX_VIRTUAL(kxFPSCounter, getFps)
