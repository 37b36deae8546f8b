/*
 * The midpoint integrator: firstStages evaluates k1 at the start state and k2 at the midpoint it
 * writes to the application. solve then adds k2 to the saved start state and writes the result
 * back.
 */
#include "kxRK2Ode.h"

KX_DEFINE_CLASS(kxRK2Ode)

const char* kxRK2Ode::getName(kxRK2Ode*) { return "RK2 Euler (Explicit)"; }

kxInt32 kxRK2Ode::init(kxRK2Ode* self, kxInt32 n, kxOdeMassCb mass) { return kxOde_initWith(self, n, mass); }

kxInt32 kxRK2Ode::solve(kxRK2Ode* self, kxOdeConstraintCb constraint, kxOdeForceCb force, kxOdeStateCb readState,
                        kxOdeStateCb writeState, double h) {
  if (!kxRK2Ode_firstStages(self, {constraint, force, readState, writeState}, h)) return 0;
  kxSparseVector3_add(self->v, self->v, self->k2v);
  kxSparseVector3_add(self->x, self->x, self->k2x);
  writeState(kxSparseVector3_elements(self->x), kxSparseVector3_elements(self->v));
  return 1;
}

bool kxRK2Ode_firstStages(kxRK2Ode* self, const kxOdeCallbacks& cb, double h) {
  if (kxOde_prepare(self, cb, h) == 0) return false;
  // x and v hold the start state through the whole step. The trial states are built in tx and tv,
  // so the final x += k2x still adds to the start.
  cb.readState(kxSparseVector3_elements(self->x), kxSparseVector3_elements(self->v));
  kxOde_calcDeriv(self, self->k1x, self->k1v, cb.constraint, cb.force, cb.readState, cb.writeState, h, h);
  // calcDeriv reads its state from the application, so the midpoint must be written before k2 is
  // evaluated.
  kxRK2Ode_trial(self, self->k1x, self->k1v, 0.5, cb.writeState);
  kxOde_calcDeriv(self, self->k2x, self->k2v, cb.constraint, cb.force, cb.readState, cb.writeState, h, h * 0.5);
  return true;
}

void kxRK2Ode_trial(kxRK2Ode* self, kxSparseVector3* kx, kxSparseVector3* kv, double factor, kxOdeStateCb writeState) {
  kxSparseVector3_scale(self->tx, kx, factor);
  kxSparseVector3_scale(self->tv, kv, factor);
  kxSparseVector3_add(self->tx, self->x, self->tx);
  kxSparseVector3_add(self->tv, self->v, self->tv);
  writeState(kxSparseVector3_elements(self->tx), kxSparseVector3_elements(self->tv));
}
