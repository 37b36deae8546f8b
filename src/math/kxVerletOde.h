// kxVerletOde: velocity Verlet, two force evaluations per step; everything else is kxEulerOde's.
#pragma once

#include "kxEulerOde.h"

struct kxVerletOde : kxEulerOde {
  static const char* getName(kxVerletOde* self);
  static kxInt32 solve(kxVerletOde* self, kxOdeConstraintCb constraint, kxOdeForceCb force, kxOdeStateCb readState,
                       kxOdeStateCb writeState, double h);
};

KX_CLASS_INHERIT(kxVerletOde, kxEulerOde)
