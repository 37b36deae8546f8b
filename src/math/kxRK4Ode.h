// kxRK4Ode: classical fourth-order Runge-Kutta: four derivative evaluations per step, weighted
// 1/6, 1/3, 1/3, 1/6.
#pragma once

#include "kxRK2Ode.h"

#define kxRK4Ode_METHODS(X, C) KX_ODE_OPERATIONS(X, C)

#define kxRK4Ode_FIELDS(X, C)       \
  X(C, FRESH, kxSparseVector3, k3x) \
  X(C, FRESH, kxSparseVector3, k4x) \
  X(C, FRESH, kxSparseVector3, k3v) \
  X(C, FRESH, kxSparseVector3, k4v)
struct kxRK4Ode : kxRK2Ode {
  KX_MEMBERS(kxRK4Ode, kxRK2Ode)
  KX_FIELDS(kxRK4Ode)
};

KX_CLASS(kxRK4Ode)
