#include "kxOde.h"

KX_DEFINE_CLASS(kxOde)

namespace {

kxSparseVector3* kxOde::*const odeVectors[] = {&kxOde::f, &kxOde::x, &kxOde::v, &kxOde::z, &kxOde::y};
kxSparseMatrix3* kxOde::*const odeMatrices[] = {&kxOde::M, &kxOde::S};

bool hasCount(const kxSparseVector3* v, kxInt32 n) { return v && v->count == n; }

}  // namespace

bool kxOde::create(kxOde* self) {
  self->residual = 0.0;
  self->tolerance = 1e-4;
  self->iterations = 0;
  self->iterationFactor = 10;
  self->n = -1;
  return kxOwned_createWith(self, odeVectors, odeMatrices);
}

kxBaseClass* kxOde::clone(kxOde* self, kxOde* destination) {
  if (!kxOwned_cloneWith(self, destination, odeVectors, odeMatrices)) return nullptr;
  destination->n = -1;
  return destination;
}

void kxOde::destroy(kxOde* self) { kxOwned_destroyWith(self, odeVectors, odeMatrices); }

const char* kxOde::getName(kxOde*) { return "Unknow kxOde"; }

kxInt32 kxOde::init(kxOde* self, kxInt32 n, kxOdeMassCb mass) {
  if (n <= 0 || !mass) return 0;
  if (n != self->n) {
    if (!kxOwned_init(self, odeVectors, n) || !kxOwned_init(self, odeMatrices, n)) return 0;
    self->n = n;
  }
  return mass(self->M);
}

kxInt32 kxOde::solve(kxOde* self, kxOdeConstraintCb constraint, kxOdeForceCb force, kxOdeStateCb readState,
                     kxOdeStateCb writeState, double) {
  if (self->n <= 0 || !constraint || !force || !readState || !writeState) return 0;
  for (kxSparseVector3* kxOde::*member : odeVectors) kxSparseVector3_zero(self->*member);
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
