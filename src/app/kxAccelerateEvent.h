// kxAccelerateEvent: an acceleration reading (x, y, z). Fields are read directly.
#pragma once

#include "kxEvent.h"

struct kxAccelerateEvent;

struct kxAccelerateEvent_VT : kxEvent_VT {
  void (*accelerateEvent)(kxAccelerateEvent* self, kxBaseClass* source, double x, double y, double z);
};

struct kxAccelerateEvent : kxEvent {
  double x;
  double y;
  double z;

  static bool create(kxAccelerateEvent* self);
  static void accelerateEvent(kxAccelerateEvent* self, kxBaseClass* source, double x, double y, double z);
};

KX_CLASS(kxAccelerateEvent, kxEvent, kxAccelerateEvent_VT, kxClassFunctions)

// Sets the source through setSource and stores the three values; the type stays as create set it.
KX_VIRTUAL(kxAccelerateEvent, accelerateEvent)
