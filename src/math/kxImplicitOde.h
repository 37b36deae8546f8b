// kxImplicitOde: backward Euler for stiff forces given with their Jacobians: one linear solve
// per step, (M - h dfdv - h^2 dfdx) dv = h (f + h dfdx v + dfdx y), with the modified
// conjugate-gradient solver. M is used as the mass callback leaves it.
#pragma once

#include "kxMPCG.h"
#include "kxOde.h"

#define kxImplicitOde_METHODS(X, C)                                                                \
  KX_OWNED_OPERATIONS(X, C)                                                                        \
  /* solve returns the solver's iteration count for the step; -1 (state untouched, nothing written \
     back) when the solver refused a system whose sizes a callback changed. */                     \
  KX_ODE_OPERATIONS(X, C)                                                                          \
  X(C, OVERRIDE, allowAdaptive)

struct kxImplicitOde : kxOde {
  KX_MEMBERS(kxImplicitOde, kxOde)
  kxSparseVector3* b;
  kxSparseVector3* dv;
  kxSparseVector3* t;
  kxSparseMatrix3* dfdx;
  kxSparseMatrix3* dfdv;
  kxSparseMatrix3* A;
  kxSparseMatrix3* T;
  kxMPCG* solver;
};

KX_CLASS(kxImplicitOde)
