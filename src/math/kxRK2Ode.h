// kxRK2Ode: second-order Runge-Kutta (midpoint): two derivative evaluations per step, the
// application moved to the trial midpoint state in between.
#pragma once

#include "kxEulerOde.h"

struct kxRK2Ode : kxEulerOde {
  kxSparseVector3* k1x;
  kxSparseVector3* k2x;
  kxSparseVector3* k1v;
  kxSparseVector3* k2v;
  kxSparseVector3* tx;
  kxSparseVector3* tv;

  KX_OWNED_OPERATIONS(kxRK2Ode)
  KX_ODE_OPERATIONS(kxRK2Ode)
};

KX_CLASS_INHERIT(kxRK2Ode, kxEulerOde)

// The trial state tx = x + kx * factor, tv = v + kv * factor, handed to the write-state callback.
void kxRK2Ode_trial(kxRK2Ode* self, kxSparseVector3* kx, kxSparseVector3* kv, double factor, kxOdeStateCb writeState);
