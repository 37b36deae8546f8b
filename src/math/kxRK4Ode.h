// kxRK4Ode: classical fourth-order Runge-Kutta: four derivative evaluations per step, weighted
// 1/6, 1/3, 1/3, 1/6.
#pragma once

#include "kxRK2Ode.h"

#define kxRK4Ode_METHODS(X, C) \
  KX_OWNED_OPERATIONS(X, C)    \
  KX_ODE_OPERATIONS(X, C)

struct kxRK4Ode : kxRK2Ode {
  KX_MEMBERS(kxRK4Ode, kxRK2Ode)
  kxSparseVector3* k3x;
  kxSparseVector3* k4x;
  kxSparseVector3* k3v;
  kxSparseVector3* k4v;
};

KX_CLASS(kxRK4Ode)
