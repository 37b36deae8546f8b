// kxOde: the base of the particle-system integrators. The application keeps the particle state;
// an integrator holds the mass matrix M, the constraint filter S and scratch vectors, and advances
// the state one step h per solve through four callbacks. Every vector handed to a callback is the
// element storage of one of the integrator's vectors: n kxVector3 values, contiguous.
#pragma once

#include "kxOwned.h"
#include "kxSparseMatrix3.h"
#include "kxSparseVector3.h"

// Fills the mass matrix; non-zero for success.
using kxOdeMassCb = kxInt32 (*)(kxSparseMatrix3* M);
// Fills the Jacobians (null for the explicit integrators), the prescribed velocity change z and
// the position correction y, and adjusts the filter S; the result is ignored.
using kxOdeConstraintCb = kxInt32 (*)(kxSparseMatrix3* dfdx, kxSparseMatrix3* dfdv, kxVector3* z, kxVector3* y,
                                      kxSparseMatrix3* S, double h);
// Writes the force on every particle; the result is ignored.
using kxOdeForceCb = kxInt32 (*)(kxVector3* f);
// Reads (x, v receive the application's state) or writes (the application adopts x, v) the
// particle state; the result is ignored.
using kxOdeStateCb = kxInt32 (*)(kxVector3* x, kxVector3* v);

// The four per-step callbacks, as handed to solve.
struct kxOdeCallbacks {
  kxOdeConstraintCb constraint;
  kxOdeForceCb force;
  kxOdeStateCb readState;
  kxOdeStateCb writeState;
};

#define kxOde_METHODS(X, C)                                                                           \
  X(C, OVERRIDE, create)                                                                              \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, C* destination)                                              \
  /* The integrator's name, a static text. */                                                         \
  X(C, NEW, const char*, getName)                                                                     \
  /* Sizes the storage for n particles (when n changed) and runs the mass callback; its result, or    \
     0 (nothing done) for n <= 0 or a null callback. */                                               \
  X(C, NEW, kxInt32, init, kxInt32 n, kxOdeMassCb mass)                                               \
  /* Advances one step; the base version only prepares it and returns 1. 0 (nothing done) when        \
     init has not sized the integrator or a callback is null. */                                      \
  X(C, NEW, kxInt32, solve, kxOdeConstraintCb constraint, kxOdeForceCb force, kxOdeStateCb readState, \
    kxOdeStateCb writeState, double h)                                                                \
  /* dx = h v and dv = h S M f for the state the application holds; nothing for vectors not sized     \
     by init or a null callback. */                                                                   \
  X(C, NEW, void, calcDeriv, kxSparseVector3* dx, kxSparseVector3* dv, kxOdeConstraintCb constraint,  \
    kxOdeForceCb force, kxOdeStateCb readState, kxOdeStateCb writeState, double h, double t)          \
  X(C, NEW, bool, allowAdaptive)

// Every integrator's work storage is FRESH: a copy starts unsized, as a new integrator does.
#define kxOde_FIELDS(X, C)        \
  X(C, FRESH, kxSparseVector3, f) \
  X(C, FRESH, kxSparseVector3, x) \
  X(C, FRESH, kxSparseVector3, v) \
  X(C, FRESH, kxSparseVector3, z) \
  X(C, FRESH, kxSparseVector3, y) \
  X(C, FRESH, kxSparseMatrix3, M) \
  X(C, FRESH, kxSparseMatrix3, S)
struct kxOde : kxBaseClass {
  KX_MEMBERS(kxOde, kxBaseClass)
  KX_FIELDS(kxOde)
  double residual;
  double tolerance;
  kxInt32 iterations;
  kxInt32 iterationFactor;
  kxInt32 n;
};

KX_CLASS(kxOde)

// The list entries of the getName, init and solve of an integrator class C.
#define KX_ODE_OPERATIONS(X, C) \
  X(C, OVERRIDE, getName)       \
  X(C, OVERRIDE, init)          \
  X(C, OVERRIDE, solve)

// The kxOde step preparation, whatever the integrator's direct parent: 0 when the step cannot run.
inline kxInt32 kxOde_prepare(kxOde* self, const kxOdeCallbacks& cb, double h) {
  return kxVTableOf<kxOde_VT>(kxOdeClass_Instance())
      ->solve(self, cb.constraint, cb.force, cb.readState, cb.writeState, h);
}

// One evaluation of the explicit integrators: the constraint callback without Jacobians (time
// t), then the force callback. f is not cleared: the force callback finds the previous forces.
void kxOde_evaluate(kxOde* self, const kxOdeCallbacks& cb, double t);

// a = M f, filtered by S: the acceleration of the explicit integrators, whose M holds 1 / mass.
void kxOde_acceleration(kxOde* self, kxSparseVector3* a);

// The init of an integrator with work storage of its own: its parent's init, then its own
// members sized to the stored n. 0 when either fails.
template <class C>
kxInt32 kxOde_initWith(C* self, kxInt32 n, kxOdeMassCb mass) {
  if (kxSuper<C>()->init(self, n, mass) == 0) return 0;
  return kxOwned_init(self, self->n) ? 1 : 0;
}
