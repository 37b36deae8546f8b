// kxMPCG: the modified preconditioned conjugate-gradient solver of constrained particle systems.
// It solves A x = b for a symmetric block matrix A, filtering the residual and every search
// direction with the constraint filter S, so x moves only in the directions S lets through and
// keeps the initial guess z elsewhere. The preconditioner is the inverse of A's diagonal.
#pragma once

#include "kxSparseMatrix3.h"
#include "kxSparseVector3.h"

#define kxMPCG_METHODS(X, C)                                                                                    \
  X(C, OVERRIDE, create)                                                                                        \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, C* destination)                                                        \
  X(C, OVERRIDE, destroy)                                                                                       \
  /* Sizes the work storage for n particles; false (solver unchanged) for n <= 0 or when storage                \
     cannot be made. */                                                                                         \
  X(C, NEW, bool, init, kxInt32 n)                                                                              \
  /* x receives the solution, residualOut A x - b, iterationsOut the iterations run (at most                    \
     trunc(sqrt(3n)) * factor; reaching that cap without meeting the tolerance is logged) and deltaOut          \
     the final preconditioned residual product. When the sizes do not match (a null argument, a                 \
     vector or matrix of another n than init gave) nothing is solved: iterationsOut receives -1 and             \
     x, residualOut and deltaOut are untouched. */                                                              \
  X(C, NEW, void, solve, kxSparseMatrix3* a, kxSparseVector3* b, kxSparseVector3* x, kxSparseVector3* z,        \
    kxSparseVector3* residualOut, double tolerance, kxSparseMatrix3* s, kxInt32 factor, kxInt32* iterationsOut, \
    double* deltaOut)

struct kxMPCG : kxBaseClass {
  KX_MEMBERS(kxMPCG, kxBaseClass)
  kxSparseMatrix3* P;
  kxSparseMatrix3* Pinv;
  kxSparseVector3* r;
  kxSparseVector3* d;
  kxSparseVector3* q;
  kxSparseVector3* s;
  kxSparseVector3* t1;
  kxSparseVector3* t2;
  kxInt32 n;
};

KX_CLASS(kxMPCG)
