/*
 * The base integrator: init sizes the work vectors and matrices for a particle count and fills M
 * through the mass callback, and solve clears them for a step. calcDeriv and the two free helpers
 * run the callbacks and form h v and h S M f.
 */
#include "kxOde.h"

KX_DEFINE_CLASS(kxOde)

namespace {

bool hasCount(const kxSparseVector3* v, kxInt32 n) { return v && v->count == n; }

}  // namespace

bool kxOde::create(kxOde* self) {
  self->residual = 0.0;
  self->tolerance = 1e-4;
  self->iterations = 0;
  self->iterationFactor = 10;
  // -1 matches no valid n, so the first init always sizes the storage.
  self->n = -1;
  return kxFields_create(self);
}

kxBaseClass* kxOde::clone(kxOde* self, kxOde* destination) {
  if (!kxFields_clone(self, destination)) return nullptr;
  // The copy's FRESH storage is unsized, so n is reset, which makes its next init size it.
  destination->n = -1;
  return destination;
}

const char* kxOde::getName(kxOde*) { return "Unknow kxOde"; }

kxInt32 kxOde::init(kxOde* self, kxInt32 n, kxOdeMassCb mass) {
  if (n <= 0 || !mass) return 0;
  if (n != self->n) {
    if (!kxOwned_init(self, n)) return 0;
    self->n = n;
  }
  return mass(self->M);
}

kxInt32 kxOde::solve(kxOde* self, kxOdeConstraintCb constraint, kxOdeForceCb force, kxOdeStateCb readState,
                     kxOdeStateCb writeState, double) {
  if (self->n <= 0 || !constraint || !force || !readState || !writeState) return 0;
  for (kxSparseVector3* vector : {self->f, self->x, self->v, self->z, self->y}) kxSparseVector3_zero(vector);
  // S receives identity blocks on its diagonal, so a particle with no other constraint passes the
  // filter unchanged.
  kxSparseMatrix3_identity(self->S);
  self->iterations = 0;
  self->residual = 0.0;
  return 1;
}

void kxOde::calcDeriv(kxOde* self, kxSparseVector3* dx, kxSparseVector3* dv, kxOdeConstraintCb constraint,
                      kxOdeForceCb force, kxOdeStateCb readState, kxOdeStateCb, double h, double t) {
  if (self->n <= 0 || !hasCount(dx, self->n) || !hasCount(dv, self->n) || !constraint || !force || !readState) return;
  constraint(nullptr, nullptr, kxSparseVector3_elements(self->z), kxSparseVector3_elements(self->y), self->S, t);
  force(kxSparseVector3_elements(self->f));
  // dx and dv first receive x and v from the application; dx is then replaced by h v, and dv is
  // replaced by M f below.
  readState(kxSparseVector3_elements(dx), kxSparseVector3_elements(dv));
  kxSparseVector3_scale(dx, dv, h);
  kxSparseMatrix3_vecMul(self->M, self->f, dv);
  kxSparseVector3_filter(dv, self->S, dv);
  kxSparseVector3_scale(dv, dv, h);
}

bool kxOde::allowAdaptive(kxOde*) { return true; }

void kxOde_evaluate(kxOde* self, const kxOdeCallbacks& cb, double t) {
  cb.constraint(nullptr, nullptr, kxSparseVector3_elements(self->z), kxSparseVector3_elements(self->y), self->S, t);
  cb.force(kxSparseVector3_elements(self->f));
}

void kxOde_acceleration(kxOde* self, kxSparseVector3* a) {
  kxSparseMatrix3_vecMul(self->M, self->f, a);
  kxSparseVector3_filter(a, self->S, a);
}
