// kxImplicitOde: backward Euler for stiff forces given with their Jacobians: one linear solve
// per step, (M - h dfdv - h^2 dfdx) dv = h (f + h dfdx v + dfdx y), with the modified
// conjugate-gradient solver. M is used as the mass callback leaves it.
#pragma once

#include "kxMPCG.h"
#include "kxOde.h"

#define kxImplicitOde_METHODS(X, C)                                                                \
  /* solve returns the solver's iteration count for the step; -1 (state untouched, nothing written \
     back) when the solver refused a system whose sizes a callback changed. */                     \
  KX_ODE_OPERATIONS(X, C)                                                                          \
  X(C, OVERRIDE, allowAdaptive)

#define kxImplicitOde_FIELDS(X, C)   \
  X(C, FRESH, kxSparseVector3, b)    \
  X(C, FRESH, kxSparseVector3, dv)   \
  X(C, FRESH, kxSparseVector3, t)    \
  X(C, FRESH, kxSparseMatrix3, dfdx) \
  X(C, FRESH, kxSparseMatrix3, dfdv) \
  X(C, FRESH, kxSparseMatrix3, A)    \
  X(C, FRESH, kxSparseMatrix3, T)    \
  X(C, FRESH, kxMPCG, solver)
struct kxImplicitOde : kxOde {
  KX_MEMBERS(kxImplicitOde, kxOde)
  KX_FIELDS(kxImplicitOde)
};

KX_CLASS(kxImplicitOde)
