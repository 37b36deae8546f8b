/*
 * The fourth-order step: after the RK2 stages it writes the k2 midpoint trial for k3 and the full
 * k3 trial for k4. It then adds the weighted sum of k1 through k4 to the start state and writes
 * the result.
 */
#include "kxRK4Ode.h"

KX_DEFINE_CLASS(kxRK4Ode)

namespace {

constexpr double oneSixth = 1.0 / 6.0;
constexpr double oneThird = 1.0 / 3.0;

// out = out + (k1 / 6 + k2 / 3 + k3 / 3 + k4 / 6), the stages weighted in place and summed in tx.
void advance(kxRK4Ode* self, kxSparseVector3* out, kxSparseVector3* const (&k)[4]) {
  const double weights[4] = {oneSixth, oneThird, oneThird, oneSixth};
  // The stages are scaled in place and cannot be reused afterwards. The weights sum to 1, so four
  // equal stages k add exactly k.
  for (int i = 0; i < 4; ++i) kxSparseVector3_scale(k[i], k[i], weights[i]);
  // tx is free here, because the last trial that used it was written before k4 was evaluated.
  kxSparseVector3_add(self->tx, k[0], k[1]);
  kxSparseVector3_add(self->tx, self->tx, k[2]);
  kxSparseVector3_add(self->tx, self->tx, k[3]);
  kxSparseVector3_add(out, out, self->tx);
}

}  // namespace

const char* kxRK4Ode::getName(kxRK4Ode*) { return "RK4 Euler (Explicit)"; }

kxInt32 kxRK4Ode::init(kxRK4Ode* self, kxInt32 n, kxOdeMassCb mass) { return kxOde_initWith(self, n, mass); }

kxInt32 kxRK4Ode::solve(kxRK4Ode* self, kxOdeConstraintCb constraint, kxOdeForceCb force, kxOdeStateCb readState,
                        kxOdeStateCb writeState, double h) {
  if (!kxRK2Ode_firstStages(self, {constraint, force, readState, writeState}, h)) return 0;
  const double hh = 0.5 * h;
  auto deriv = [&](kxSparseVector3* dx, kxSparseVector3* dv, double t) {
    kxOde_calcDeriv(self, dx, dv, constraint, force, readState, writeState, h, t);
  };
  kxRK2Ode_trial(self, self->k2x, self->k2v, 0.5, writeState);
  deriv(self->k3x, self->k3v, hh);
  // A factor of 1.0 gives the full-step state x + k3x, v + k3v.
  kxRK2Ode_trial(self, self->k3x, self->k3v, 1.0, writeState);
  deriv(self->k4x, self->k4v, h);
  advance(self, self->v, {self->k1v, self->k2v, self->k3v, self->k4v});
  advance(self, self->x, {self->k1x, self->k2x, self->k3x, self->k4x});
  writeState(kxSparseVector3_elements(self->x), kxSparseVector3_elements(self->v));
  return 1;
}
