// kxVerletOde: velocity Verlet, two force evaluations per step; everything else is kxEulerOde's.
#pragma once

#include "kxEulerOde.h"

#define kxVerletOde_METHODS(X, C) \
  X(C, OVERRIDE, getName)         \
  X(C, OVERRIDE, solve)

struct kxVerletOde : kxEulerOde {
  KX_MEMBERS(kxVerletOde, kxEulerOde)
};

KX_CLASS(kxVerletOde)
