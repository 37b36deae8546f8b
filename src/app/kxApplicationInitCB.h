// kxApplicationInitCB: the base of the init-callback classes that applications and plug-ins
// register by name with the application; each runs once the plug-ins' pre-initialisation is
// done. A false preInit ends the process.
#pragma once

#include "kxBaseClass.h"

struct kxApplication;

#define kxApplicationInitCB_METHODS(X, C)                       \
  X(C, OVERRIDE, create)                                        \
  /* True in the base; false ends the process with status 1. */ \
  X(C, NEW, bool, preInit)                                      \
  /* True in the base. */                                       \
  X(C, NEW, bool, postInit)                                     \
  X(C, NEW, void, setApplication, kxApplication* application)   \
  X(C, NEW, void, setFirstTime, bool firstTime)                 \
  X(C, NEW, bool, getFirstTime)

struct kxApplicationInitCB : kxBaseClass {
  KX_MEMBERS(kxApplicationInitCB, kxBaseClass)
  bool firstTime;
  // Not referenced.
  kxApplication* application;
};

KX_CLASS(kxApplicationInitCB)
