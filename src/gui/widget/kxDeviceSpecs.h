// kxDeviceSpecs: what input hardware the device has and how large its pixels are. The answers
// come from the plain kxds_ functions, so that a port to another device changes only those.
#pragma once

#include "kxBaseClass.h"

#define kxDeviceSpecs_METHODS(X, C)                                                                \
  /* True when a hardware keyboard exists (no on-screen keyboard is needed). */                    \
  X(C, CLASS_FN, bool, hasKeyboard)                                                                \
  X(C, CLASS_FN, bool, hasMouse)                                                                   \
  X(C, CLASS_FN, bool, hasTouch)                                                                   \
  /* The display's pixel scale, read once by the screen specs; >= 1. */                            \
  X(C, CLASS_FN, double, getPixelScale)

struct kxDeviceSpecs : kxBaseClass {
  KX_MEMBERS(kxDeviceSpecs, kxBaseClass)
};
KX_CLASS(kxDeviceSpecs)

// The desktop's answers: a keyboard and a mouse, no touch screen.
bool kxds_hasKeyboard();
bool kxds_hasMouse();
bool kxds_hasTouch();
