// kxEulerOde: explicit (forward) Euler that updates the velocity first and moves the position
// with the new velocity. Its init turns M into its element-wise reciprocal, M's inverse for
// diagonal mass blocks, so a step multiplies by M.
#pragma once

#include "kxOde.h"

#define kxEulerOde_METHODS(X, C) KX_ODE_OPERATIONS(X, C)

#define kxEulerOde_FIELDS(X, C) X(C, FRESH, kxSparseVector3, a)
struct kxEulerOde : kxOde {
  KX_MEMBERS(kxEulerOde, kxOde)
  KX_FIELDS(kxEulerOde)
};

KX_CLASS(kxEulerOde)

// The start of an explicit step: prepares it, evaluates constraints and forces at time h, reads
// the state into x and v and sets a = S M f. 0 (nothing done) when the step cannot run.
kxInt32 kxEulerOde_begin(kxEulerOde* self, const kxOdeCallbacks& cb, double h);
