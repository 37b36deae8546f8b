// kxApplicationInitCB: the base of the init-callback classes that applications and plug-ins
// register by name with the application; each runs once the plug-ins' pre-initialisation is
// done. A false preInit ends the process.
#pragma once

#include "kxBaseClass.h"

struct kxApplication;
struct kxApplicationInitCB;

struct kxApplicationInitCB_VT : kxBaseClass_VT {
  bool (*preInit)(kxApplicationInitCB* self);
  bool (*postInit)(kxApplicationInitCB* self);
  void (*setApplication)(kxApplicationInitCB* self, kxApplication* application);
  void (*setFirstTime)(kxApplicationInitCB* self, bool firstTime);
  bool (*getFirstTime)(kxApplicationInitCB* self);
};

struct kxApplicationInitCB : kxBaseClass {
  bool firstTime;
  // Not referenced.
  kxApplication* application;

  static bool create(kxApplicationInitCB* self);
  static bool preInit(kxApplicationInitCB* self);
  static bool postInit(kxApplicationInitCB* self);
  static void setApplication(kxApplicationInitCB* self, kxApplication* application);
  static void setFirstTime(kxApplicationInitCB* self, bool firstTime);
  static bool getFirstTime(kxApplicationInitCB* self);
};

KX_CLASS(kxApplicationInitCB, kxBaseClass, kxApplicationInitCB_VT, kxClassFunctions)

// True in the base; false ends the process with status 1.
KX_VIRTUAL(kxApplicationInitCB, preInit)
// True in the base.
KX_VIRTUAL(kxApplicationInitCB, postInit)
KX_VIRTUAL(kxApplicationInitCB, setApplication)
KX_VIRTUAL(kxApplicationInitCB, setFirstTime)
KX_VIRTUAL(kxApplicationInitCB, getFirstTime)
