// kxProfiler: a stopwatch with microsecond resolution.
#pragma once

#include "kxBaseClass.h"

#define kxProfiler_METHODS(X, C)                                            \
  X(C, OVERRIDE, create)                                                    \
  /* Starts measuring now; the elapsed time becomes 0. */                   \
  X(C, NEW, void, start)                                                    \
  /* Stops measuring; without start it measures from the clock's origin. */ \
  X(C, NEW, void, end)                                                      \
  /* Seconds between the last start and end; 0 after start. */              \
  X(C, NEW, double, getElapsedTime)

struct kxProfiler : kxBaseClass {
  KX_MEMBERS(kxProfiler, kxBaseClass)
  kxUInt64 startTime;
  kxUInt64 endTime;
  double elapsed;
};

KX_CLASS(kxProfiler)
