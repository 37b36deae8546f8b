// kxProfiler: a stopwatch with microsecond resolution.
#pragma once

#include "kxBaseClass.h"

struct kxProfiler;

struct kxProfiler_VT : kxBaseClass_VT {
  void (*start)(kxProfiler* self);
  void (*end)(kxProfiler* self);
  double (*getElapsedTime)(kxProfiler* self);
};

struct kxProfiler : kxBaseClass {
  kxUInt64 startTime;
  kxUInt64 endTime;
  double elapsed;

  static bool create(kxProfiler* self);
  static void start(kxProfiler* self);
  static void end(kxProfiler* self);
  static double getElapsedTime(kxProfiler* self);
};

KX_CLASS(kxProfiler, kxBaseClass, kxProfiler_VT, kxClassFunctions)

// Starts measuring now; the elapsed time becomes 0.
KX_VIRTUAL(kxProfiler, start)
// Stops measuring; without start it measures from the clock's origin.
KX_VIRTUAL(kxProfiler, end)
// Seconds between the last start and end; 0 after start.
KX_VIRTUAL(kxProfiler, getElapsedTime)
