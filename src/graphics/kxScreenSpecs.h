// kxScreenSpecs: the class that carries the pixel-scale class function (slot 10 of its table).
#pragma once

#include "kxBaseClass.h"

#define kxScreenSpecs_METHODS(X, C)                                                                  \
  /* The display pixel scale through the class function (the class is set up on first use); >= 1. */ \
  X(C, CLASS_FN, double, getPixelScale)

struct kxScreenSpecs : kxBaseClass {
  KX_MEMBERS(kxScreenSpecs, kxBaseClass)
};

KX_CLASS(kxScreenSpecs)
