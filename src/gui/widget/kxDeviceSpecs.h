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

// The desktop's answers: a keyboard and a mouse, no touch screen; or the answers installed.
bool kxds_hasKeyboard();
bool kxds_hasMouse();
bool kxds_hasTouch();

// What the three functions answer in place of the desktop, as a test standing for another device
// installs them.
struct kxDeviceAnswers {
  bool keyboard;
  bool mouse;
  bool touch;
};
// Installs the answers (null: the desktop's again) and returns the previous ones (null for the
// desktop's). They stay the caller's and must outlive their installation.
const kxDeviceAnswers* kxds_setAnswers(const kxDeviceAnswers* answers);
