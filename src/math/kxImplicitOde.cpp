/*
 * One backward Euler step per solve: the Jacobians are cleared and filled by the constraint
 * callback along with z and y, the state and forces are read, b and A are built, and A dv = b is
 * solved by the MPCG solver starting from z. Only after a successful solve are v, then x with the
 * new v, advanced and written back.
 */
#include "kxImplicitOde.h"

KX_DEFINE_CLASS(kxImplicitOde)

namespace {

// b = h (f + h dfdx v + dfdx y).
void rightHandSide(kxImplicitOde* self, double h) {
  kxSparseMatrix3_vecMul(self->dfdx, self->v, self->t);
  kxSparseVector3_addScaled(self->b, self->f, self->t, h);
  kxSparseMatrix3_vecMul(self->dfdx, self->y, self->t);
  kxSparseVector3_add(self->b, self->b, self->t);
  kxSparseVector3_scale(self->b, self->b, h);
}

// A = M - h dfdv - h^2 dfdx (the Jacobians are scaled in place).
void systemMatrix(kxImplicitOde* self, double h) {
  // Scaling in place alters the Jacobians, so this must run after rightHandSide, which reads dfdx
  // unscaled.
  kxSparseMatrix3_scale(self->dfdv, -h);
  kxSparseMatrix3_scale(self->dfdx, h * h);
  kxSparseMatrix3_sub(self->T, self->dfdv, self->dfdx);
  kxSparseMatrix3_add(self->A, self->M, self->T);
}

}  // namespace

const char* kxImplicitOde::getName(kxImplicitOde*) { return "Backward Euler (Implicit)"; }

kxInt32 kxImplicitOde::init(kxImplicitOde* self, kxInt32 n, kxOdeMassCb mass) { return kxOde_initWith(self, n, mass); }

kxInt32 kxImplicitOde::solve(kxImplicitOde* self, kxOdeConstraintCb constraint, kxOdeForceCb force,
                             kxOdeStateCb readState, kxOdeStateCb writeState, double h) {
  const kxOdeCallbacks cb = {constraint, force, readState, writeState};
  if (kxOde_prepare(self, cb, h) == 0) return 0;
  kxSparseMatrix3_zero(self->dfdx);
  kxSparseMatrix3_zero(self->dfdv);
  constraint(self->dfdx, self->dfdv, kxSparseVector3_elements(self->z), kxSparseVector3_elements(self->y), self->S, h);
  readState(kxSparseVector3_elements(self->x), kxSparseVector3_elements(self->v));
  force(kxSparseVector3_elements(self->f));
  rightHandSide(self, h);
  systemMatrix(self, h);
  // f is passed as the residual output, so afterwards it holds A dv - b rather than the forces.
  kxMPCG_solve(self->solver, self->A, self->b, self->dv, self->z, self->f, self->tolerance, self->S,
               self->iterationFactor, &self->iterations, &self->residual);
  // A negative count is the solver's refusal; returning here leaves x, v and the written state
  // untouched.
  if (self->iterations < 0) return self->iterations;
  kxSparseVector3_add(self->v, self->v, self->dv);
  kxSparseVector3_addScaled(self->x, self->x, self->v, h);
  writeState(kxSparseVector3_elements(self->x), kxSparseVector3_elements(self->v));
  return self->iterations;
}

bool kxImplicitOde::allowAdaptive(kxImplicitOde*) { return false; }
