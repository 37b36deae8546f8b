// kxRK2Ode: second-order Runge-Kutta (midpoint): two derivative evaluations per step, the
// application moved to the trial midpoint state in between.
#pragma once

#include "kxEulerOde.h"

#define kxRK2Ode_METHODS(X, C) \
  KX_OWNED_OPERATIONS(X, C)    \
  KX_ODE_OPERATIONS(X, C)

struct kxRK2Ode : kxEulerOde {
  KX_MEMBERS(kxRK2Ode, kxEulerOde)
  kxSparseVector3* k1x;
  kxSparseVector3* k2x;
  kxSparseVector3* k1v;
  kxSparseVector3* k2v;
  kxSparseVector3* tx;
  kxSparseVector3* tv;
};

KX_CLASS(kxRK2Ode)

// The trial state tx = x + kx * factor, tv = v + kv * factor, handed to the write-state callback.
void kxRK2Ode_trial(kxRK2Ode* self, kxSparseVector3* kx, kxSparseVector3* kv, double factor, kxOdeStateCb writeState);
