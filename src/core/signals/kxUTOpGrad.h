// kxUTOpGrad: the degree operator of the angle unit type, whose base unit is the radian. It turns
// degrees into radians (and back), then applies the scale as kxUnitTypeOp does; never fails.
#pragma once

#include "kxUnitTypeOp.h"

struct kxUTOpGrad : kxUnitTypeOp {
  static double convertToBase(kxUTOpGrad* self, double value, double scale);
  static double convertFromBase(kxUTOpGrad* self, double value, double scale);
};

KX_CLASS_INHERIT(kxUTOpGrad, kxUnitTypeOp)
