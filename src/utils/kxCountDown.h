// kxCountDown: whole seconds counted down from a set duration while its owner polls update;
// emits "sigTimeOut" (no arguments) once, when the count reaches zero, and formats the remaining
// time as text.
#pragma once

#include "kxObject.h"

struct kxCountDown;

// Field flags of getTimeString.
enum kxCountDownFields : kxUInt32 {
  kxCountDown_Days = 0x1,
  kxCountDown_Hours = 0x2,
  kxCountDown_Minutes = 0x4,
  kxCountDown_Seconds = 0x8,
};

struct kxCountDown_VT : kxObject_VT {
  void (*reset)(kxCountDown* self);
  void (*setTime)(kxCountDown* self, kxInt32 seconds);
  void (*start)(kxCountDown* self);
  void (*update)(kxCountDown* self);
  kxInt32 (*getTime)(kxCountDown* self);
  bool (*getTimeString)(kxCountDown* self, kxUInt32 fields, kxString* out);
};

struct kxCountDown : kxObject {
  kxUInt64 startTime;
  kxUInt64 lastUpdate;
  kxInt32 remaining;
  kxInt32 duration;

  static bool create(kxCountDown* self);
  static void reset(kxCountDown* self);
  static void setTime(kxCountDown* self, kxInt32 seconds);
  static void start(kxCountDown* self);
  static void update(kxCountDown* self);
  static kxInt32 getTime(kxCountDown* self);
  static bool getTimeString(kxCountDown* self, kxUInt32 fields, kxString* out);
};

KX_CLASS(kxCountDown, kxObject, kxCountDown_VT, kxObject_CT)

// Stops the countdown; the duration stays.
KX_VIRTUAL(kxCountDown, reset)
// Sets the duration; a running countdown counts against it from its next update.
KX_VIRTUAL(kxCountDown, setTime)
// Starts counting down the duration now.
KX_VIRTUAL(kxCountDown, start)
// Recomputes the remaining seconds; at zero or below the count stops at 0 and "sigTimeOut" is
// emitted once. Nothing while stopped.
KX_VIRTUAL(kxCountDown, update)
// Remaining seconds; 0 when stopped or expired.
KX_VIRTUAL(kxCountDown, getTime)
// Writes the flagged fields of the remaining time ("01:02:03:04") into out; false only for a
// null out.
KX_VIRTUAL(kxCountDown, getTimeString)
