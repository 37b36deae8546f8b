// kxUTOpGrad: the degree operator of the angle unit type, whose base unit is the radian. It turns
// degrees into radians (and back), then applies the scale as kxUnitTypeOp does; never fails.
#pragma once

#include "kxUnitTypeOp.h"

#define kxUTOpGrad_METHODS(X, C)  \
  X(C, OVERRIDE, convertToBase)   \
  X(C, OVERRIDE, convertFromBase)
struct kxUTOpGrad : kxUnitTypeOp {
  KX_MEMBERS(kxUTOpGrad, kxUnitTypeOp)
};

KX_CLASS(kxUTOpGrad)
