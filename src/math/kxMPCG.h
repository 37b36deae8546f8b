// kxMPCG: the modified preconditioned conjugate-gradient solver of constrained particle systems.
// It solves A x = b for a symmetric block matrix A, filtering the residual and every search
// direction with the constraint filter S, so x moves only in the directions S lets through and
// keeps the initial guess z elsewhere. The preconditioner is the inverse of A's diagonal.
#pragma once

#include "kxSparseMatrix3.h"
#include "kxSparseVector3.h"

#define kxMPCG_METHODS(X, C)                                                                                    \
  X(C, OVERRIDE, create)                                                                                        \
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

// Work storage: a copy starts with its own, empty.
#define kxMPCG_FIELDS(X, C)          \
  X(C, FRESH, kxSparseMatrix3, P)    \
  X(C, FRESH, kxSparseMatrix3, Pinv) \
  X(C, FRESH, kxSparseVector3, r)    \
  X(C, FRESH, kxSparseVector3, d)    \
  X(C, FRESH, kxSparseVector3, q)    \
  X(C, FRESH, kxSparseVector3, s)    \
  X(C, FRESH, kxSparseVector3, t1)   \
  X(C, FRESH, kxSparseVector3, t2)
struct kxMPCG : kxBaseClass {
  KX_MEMBERS(kxMPCG, kxBaseClass)
  KX_FIELDS(kxMPCG)
  kxInt32 n;
};

KX_CLASS(kxMPCG)
