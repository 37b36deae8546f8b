#include "kxMPCG.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "kxLc.h"
#include "kxM3.h"
#include "kxOwned.h"

KX_DEFINE_CLASS(kxMPCG)

namespace {

bool holds(const kxSparseVector3* v, kxInt32 n) { return v && v->count == n; }

bool sized(const kxSparseMatrix3* m, kxInt32 n) { return m && m->n == n && m->rows && m->rows->count == n; }

// Jacobi's preconditioner: P = diag(A), Pinv its inverse, or a zero block where a diagonal value
// of A is exactly zero.
void buildPreconditioner(kxMPCG* self, kxSparseMatrix3* a) {
  for (kxInt32 j = 0; j < self->n; ++j) {
    kxMatrix3 scratch;
    kxM3_zero(&scratch);
    const kxMatrix3* block = kxSparseMatrix3_findBlock(a, j, j);
    const double e0 = block ? block->m[0] : 0.0;
    const double e4 = block ? block->m[4] : 0.0;
    const double e8 = block ? block->m[8] : 0.0;
    if (e0 != 0.0 && e4 != 0.0 && e8 != 0.0) {
      scratch.m[0] = 1.0 / e0;
      scratch.m[4] = 1.0 / e4;
      scratch.m[8] = 1.0 / e8;
    }
    kxSparseMatrix3_setRowCol(self->Pinv, &scratch, j, j);
    scratch.m[0] = e0;
    scratch.m[4] = e4;
    scratch.m[8] = e8;
    kxSparseMatrix3_setRowCol(self->P, &scratch, j, j);
  }
}

// trunc(sqrt(3n)) * factor, kept within 32 bits.
kxInt32 iterationCap(kxInt32 n, kxInt32 factor) {
  const kxInt64 cap = static_cast<kxInt64>(std::sqrt(3.0 * n)) * factor;
  return static_cast<kxInt32>(std::clamp<kxInt64>(cap, INT32_MIN, INT32_MAX));
}

double dot3(const kxVector3& a, const kxVector3& b) { return (a.x * b.x + a.y * b.y) + a.z * b.z; }

// True when every diagonal block of S leaves finite values as they are (identity or not stored),
// so the iterations may pass over the filter.
bool filterIsIdentity(const kxSparseMatrix3* s, kxInt32 n) {
  for (kxInt32 j = 0; j < n; ++j) {
    const kxMatrix3* block = kxSparseMatrix3_findBlock(s, j, j);
    if (block && std::memcmp(block, &m3_identy, sizeof m3_identy) != 0) return false;
  }
  return true;
}

// Steps 3 to 6: x = z, r = S (b - A x), d = S Pinv r; the diagonal of Pinv goes to t2 for the
// iterations. Returns delta = r . d and stores delta0 = (S b) . P (S b).
double start(kxMPCG* self, kxSparseMatrix3* a, kxSparseVector3* b, kxSparseVector3* x, kxSparseVector3* z,
             kxSparseMatrix3* s, double* delta0) {
  kxSparseVector3 *r = self->r, *d = self->d, *t1 = self->t1, *t2 = self->t2;
  kxSparseVector3_copy(x, z);
  kxSparseVector3_filter(b, s, t1);
  kxSparseMatrix3_vecMul(self->P, t1, t2);
  *delta0 = kxSparseVector3_dot(t1, t2);
  kxSparseMatrix3_vecMul(a, x, t1);
  kxSparseVector3_sub(t2, b, t1);
  kxSparseVector3_filter(t2, s, r);
  kxSparseMatrix3_vecMul(self->Pinv, r, t1);
  kxSparseVector3_filter(t1, s, d);
  kxVector3* diagonal = kxSparseVector3_elements(t2);
  for (kxInt32 j = 0; j < self->n; ++j) {
    const kxMatrix3* block = kxSparseMatrix3_findBlock(self->Pinv, j, j);
    diagonal[j] = block ? kxVector3{block->m[0], block->m[4], block->m[8]} : kxVector3{0.0, 0.0, 0.0};
  }
  return kxSparseVector3_dot(r, d);
}

// What one iteration reads and writes; s is null when the filter is the identity.
struct Loop {
  const kxSparseMatrix3* a;
  const kxSparseMatrix3* s;
  kxInt32 n;
  kxVector3 *x, *r, *d, *q, *sv, *pinv;
};

kxVector3 filtered(const Loop& l, kxInt32 j, const kxVector3& v) {
  const kxMatrix3* block = l.s ? kxSparseMatrix3_findBlock(l.s, j, j) : nullptr;
  if (!block) return v;
  kxVector3 out;
  kxM3_mulCol(&out, block, &v);
  return out;
}

// One iteration, each vector step fused with the ones reading the same elements; the sums run in
// index order as separate passes would. Returns the new delta = r . Pinv r.
double iterate(const Loop& l, double delta) {
  double dq = 0.0;
  for (kxInt32 j = 0; j < l.n; ++j) {
    kxSparseMatrix3_prefetch(l.a, j);
    l.q[j] = filtered(l, j, kxSparseMatrix3_rowProduct(l.a, j, l.d));
    dq += dot3(l.d[j], l.q[j]);
  }
  const double alpha = delta / dq;
  double next = 0.0;
  for (kxInt32 j = 0; j < l.n; ++j) {
    const kxVector3 d = l.d[j], q = l.q[j], p = l.pinv[j];
    l.x[j] = {l.x[j].x + d.x * alpha, l.x[j].y + d.y * alpha, l.x[j].z + d.z * alpha};
    const kxVector3 r = {l.r[j].x - q.x * alpha, l.r[j].y - q.y * alpha, l.r[j].z - q.z * alpha};
    l.r[j] = r;
    l.sv[j] = {p.x * r.x, p.y * r.y, p.z * r.z};
    next += dot3(r, l.sv[j]);
  }
  const double beta = next / delta;
  for (kxInt32 j = 0; j < l.n; ++j) {
    const kxVector3 s = l.sv[j], d = l.d[j];
    l.d[j] = filtered(l, j, {s.x + d.x * beta, s.y + d.y * beta, s.z + d.z * beta});
  }
  return next;
}

}  // namespace

bool kxMPCG::create(kxMPCG* self) {
  self->n = 0;
  return kxFields_create(self);
}

bool kxMPCG::init(kxMPCG* self, kxInt32 n) {
  if (n <= 0 || !kxOwned_init(self, n)) return false;
  self->n = n;
  return true;
}

void kxMPCG::solve(kxMPCG* self, kxSparseMatrix3* a, kxSparseVector3* b, kxSparseVector3* x, kxSparseVector3* z,
                   kxSparseVector3* residualOut, double tolerance, kxSparseMatrix3* s, kxInt32 factor,
                   kxInt32* iterationsOut, double* deltaOut) {
  const kxInt32 n = self->n;
  if (!iterationsOut || !deltaOut) return;
  *iterationsOut = -1;
  if (n <= 0 || !holds(b, n) || !holds(x, n) || !holds(z, n) || !holds(residualOut, n) || x == z || x == residualOut ||
      x == b || !sized(a, n) || !sized(s, n) || !sized(self->P, n) || !holds(self->r, n)) {
    return;
  }
  const kxInt32 maxIterations = iterationCap(n, factor);
  buildPreconditioner(self, a);
  double delta0 = 0.0;
  double delta = start(self, a, b, x, z, s, &delta0);
  kxInt32 iterations = 0;
  const double epsilon = (tolerance * tolerance) * delta0;
  const Loop loop = {a,
                     filterIsIdentity(s, n) ? nullptr : s,
                     n,
                     kxSparseVector3_elements(x),
                     kxSparseVector3_elements(self->r),
                     kxSparseVector3_elements(self->d),
                     kxSparseVector3_elements(self->q),
                     kxSparseVector3_elements(self->s),
                     kxSparseVector3_elements(self->t2)};
  while (iterations < maxIterations && delta > epsilon) {
    delta = iterate(loop, delta);
    ++iterations;
  }
  if (maxIterations > 0 && iterations == maxIterations && delta > epsilon) {
    kxLc_log("kxMPCG: no convergence after %d iterations (delta %g)\n", iterations, delta);
  }
  kxSparseMatrix3_vecMul(a, x, self->t1);
  kxSparseVector3_sub(residualOut, self->t1, b);
  *iterationsOut = iterations;
  *deltaOut = delta;
}
