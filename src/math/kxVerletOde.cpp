/*
 * Advances the state one step by velocity Verlet on the sparse x, v and a vectors inherited from
 * kxEulerOde, writing the state back after each half of the step.
 */
#include "kxVerletOde.h"

KX_DEFINE_CLASS(kxVerletOde)

const char* kxVerletOde::getName(kxVerletOde*) { return "Velocity Verlet (Explicit)"; }

kxInt32 kxVerletOde::solve(kxVerletOde* self, kxOdeConstraintCb constraint, kxOdeForceCb force, kxOdeStateCb readState,
                           kxOdeStateCb writeState, double h) {
  const kxOdeCallbacks cb = {constraint, force, readState, writeState};
  // A zero from begin ends the step with 0 and nothing moved.
  if (kxEulerOde_begin(self, cb, h) == 0) return 0;
  // x += h*v + (h*h/2)*a, then a half kick v += (h/2)*a. The state is written back before
  // evaluate, so forces see the new positions.
  kxSparseVector3_addScaled(self->x, self->x, self->v, h);
  kxSparseVector3_addScaled(self->x, self->x, self->a, (h * h) * 0.5);
  kxSparseVector3_addScaled(self->v, self->v, self->a, 0.5 * h);
  writeState(kxSparseVector3_elements(self->x), kxSparseVector3_elements(self->v));
  kxOde_evaluate(self, cb, h);
  // The fresh acceleration gives the second half kick.
  kxOde_acceleration(self, self->a);
  kxSparseVector3_addScaled(self->v, self->v, self->a, 0.5 * h);
  writeState(kxSparseVector3_elements(self->x), kxSparseVector3_elements(self->v));
  return 1;
}
