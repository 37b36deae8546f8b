// kxAccelerateEvent: an acceleration reading (x, y, z). Fields are read directly.
#pragma once

#include "kxEvent.h"

#define kxAccelerateEvent_METHODS(X, C)                                                                 \
  X(C, OVERRIDE, create)                                                                                \
  /* Sets the source through setSource and stores the three values; the type stays as create set it. */ \
  X(C, NEW, void, accelerateEvent, kxBaseClass* source, double x, double y, double z)

struct kxAccelerateEvent : kxEvent {
  KX_MEMBERS(kxAccelerateEvent, kxEvent)
  double x;
  double y;
  double z;
};

KX_CLASS(kxAccelerateEvent)
