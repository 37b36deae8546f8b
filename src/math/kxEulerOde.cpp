/*
 * One forward Euler step: begin prepares it and computes a from the forces, then solve advances v
 * by h a and x by h times the updated v before writing both back.
 */
#include "kxEulerOde.h"

KX_DEFINE_CLASS(kxEulerOde)

const char* kxEulerOde::getName(kxEulerOde*) { return "Forward Euler (Explicit)"; }

kxInt32 kxEulerOde::init(kxEulerOde* self, kxInt32 n, kxOdeMassCb mass) {
  if (kxOde_initWith(self, n, mass) == 0) return 0;
  // Inverted once here, so every step reuses the result; a failed kxOde_initWith returns 0 first.
  kxSparseMatrix3_reciprocal(self->M);
  return 1;
}

kxInt32 kxEulerOde::solve(kxEulerOde* self, kxOdeConstraintCb constraint, kxOdeForceCb force, kxOdeStateCb readState,
                          kxOdeStateCb writeState, double h) {
  if (kxEulerOde_begin(self, {constraint, force, readState, writeState}, h) == 0) return 0;
  kxSparseVector3_addScaled(self->v, self->v, self->a, h);
  // Example: h = 0.1, v = 0, a = 10 gives v = 1, then x grows by 0.1.
  kxSparseVector3_addScaled(self->x, self->x, self->v, h);
  writeState(kxSparseVector3_elements(self->x), kxSparseVector3_elements(self->v));
  return 1;
}

kxInt32 kxEulerOde_begin(kxEulerOde* self, const kxOdeCallbacks& cb, double h) {
  if (kxOde_prepare(self, cb, h) == 0) return 0;
  kxOde_evaluate(self, cb, h);
  cb.readState(kxSparseVector3_elements(self->x), kxSparseVector3_elements(self->v));
  kxOde_acceleration(self, self->a);
  return 1;
}
