// kxCountDown: whole seconds counted down from a set duration while its owner polls update;
// emits "sigTimeOut" (no arguments) once, when the count reaches zero, and formats the remaining
// time as text.
#pragma once

#include "kxObject.h"

// Field flags of getTimeString.
enum kxCountDownFields : kxUInt32 {
  kxCountDown_Days = 0x1,
  kxCountDown_Hours = 0x2,
  kxCountDown_Minutes = 0x4,
  kxCountDown_Seconds = 0x8,
};

#define kxCountDown_METHODS(X, C)                                                                \
  X(C, OVERRIDE, create)                                                                         \
  /* Stops the countdown; the duration stays. */                                                 \
  X(C, NEW, void, reset)                                                                         \
  /* Sets the duration; a running countdown counts against it from its next update. */           \
  X(C, NEW, void, setTime, kxInt32 seconds)                                                      \
  /* Starts counting down the duration now. */                                                   \
  X(C, NEW, void, start)                                                                         \
  /* Recomputes the remaining seconds; at zero or below the count stops at 0 and "sigTimeOut" is \
     emitted once. Nothing while stopped. */                                                     \
  X(C, NEW, void, update)                                                                        \
  /* Remaining seconds; 0 when stopped or expired. */                                            \
  X(C, NEW, kxInt32, getTime)                                                                    \
  /* Writes the flagged fields of the remaining time ("01:02:03:04") into out; false only for a  \
     null out. */                                                                                \
  X(C, NEW, bool, getTimeString, kxUInt32 fields, kxString* out)                                 \
  /* The remaining time reached zero. */                                                         \
  X(C, SIGNAL_AT_CREATE, "sigTimeOut")

struct kxCountDown : kxObject {
  KX_MEMBERS(kxCountDown, kxObject)
  kxUInt64 startTime;
  kxUInt64 lastUpdate;
  kxInt32 remaining;
  kxInt32 duration;
};

KX_CLASS(kxCountDown)
