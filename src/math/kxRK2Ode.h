// kxRK2Ode: second-order Runge-Kutta (midpoint): two derivative evaluations per step, the
// application moved to the trial midpoint state in between.
#pragma once

#include "kxEulerOde.h"

#define kxRK2Ode_METHODS(X, C) KX_ODE_OPERATIONS(X, C)

#define kxRK2Ode_FIELDS(X, C)       \
  X(C, FRESH, kxSparseVector3, k1x) \
  X(C, FRESH, kxSparseVector3, k2x) \
  X(C, FRESH, kxSparseVector3, k1v) \
  X(C, FRESH, kxSparseVector3, k2v) \
  X(C, FRESH, kxSparseVector3, tx)  \
  X(C, FRESH, kxSparseVector3, tv)
struct kxRK2Ode : kxEulerOde {
  KX_MEMBERS(kxRK2Ode, kxEulerOde)
  KX_FIELDS(kxRK2Ode)
};

KX_CLASS(kxRK2Ode)

// The trial state tx = x + kx * factor, tv = v + kv * factor, handed to the write-state callback.
void kxRK2Ode_trial(kxRK2Ode* self, kxSparseVector3* kx, kxSparseVector3* kv, double factor, kxOdeStateCb writeState);

// The stages both Runge-Kutta integrators begin a step with: the state read, k1 at the start, the
// trial midpoint written, k2 there (time h / 2). False, nothing evaluated, when the step is refused.
bool kxRK2Ode_firstStages(kxRK2Ode* self, const kxOdeCallbacks& cb, double h);
