// kxScreenSpecs: the class that carries the pixel-scale class function (slot 10 of its table).
#pragma once

#include "kxBaseClass.h"

struct kxScreenSpecs_CT : kxClassFunctions {
  double (*getPixelScale)(kxClassRecord* record);
};

struct kxScreenSpecs : kxBaseClass {
  static double getPixelScale(kxClassRecord* record);
};

KX_CLASS(kxScreenSpecs, kxBaseClass, kxBaseClass_VT, kxScreenSpecs_CT)

// The display pixel scale through the class function (the class is set up on first use); >= 1.
double kxScreenSpecs_getPixelScale();
