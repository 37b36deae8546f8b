/*
 * Tests the kxMPCG solver for block systems A x = b over n particles of 3-vectors. It starts from
 * the guess z, takes a block matrix S, a tolerance and an iteration factor, and writes the
 * iteration count, delta, x and the residual. System bundles a solver with a matrix and vector set
 * that all share one n, and each test fills A, b and z before calling solve. kxMPCG_init has to
 * size the solver before any solve; a solver that was never inited is refused in the same way as
 * mismatched sizes or a null S, with iterations set to -1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "kxMPCG.h"
#include "kxMathTestUtil.h"

namespace {

using Matrix = kxTestOwned<kxSparseMatrix3>;
using Vector = kxTestOwned<kxSparseVector3>;

// The defaults are the values a test sees if the solver never writes its outputs; -2 differs from
// the -1 that a refused solve writes.
struct Outcome {
  kxInt32 iterations = -2;
  double delta = -1;
};

// The solver's system of n particles: every work object sized and S the identity.
struct System {
  kxTestOwned<kxMPCG> solver;
  Matrix A, S;
  Vector b, x, z, residual;
  // Everything gets the same n because the solve is refused on any size mismatch. S starts as the
  // identity so no particle is held back unless a test zeroes its block.
  explicit System(kxInt32 n) {
    kxMPCG_init(solver, n);
    kxSparseMatrix3_init(A, n);
    kxSparseMatrix3_init(S, n);
    kxSparseMatrix3_identity(S);
    for (kxSparseVector3* v : {b.p, x.p, z.p, residual.p}) kxSparseVector3_init(v, n);
  }
  Outcome solve(double tolerance, kxInt32 factor) {
    Outcome o;
    kxMPCG_solve(solver, A, b, x, z, residual, tolerance, S, factor, &o.iterations, &o.delta);
    return o;
  }
};

void expectVec(const kxVector3& v, double x, double y, double z, double eps = 0.0) {
  EXPECT_NEAR(v.x, x, eps);
  EXPECT_NEAR(v.y, y, eps);
  EXPECT_NEAR(v.z, z, eps);
}

// Gaussian elimination with partial pivoting on a dense copy.
std::vector<double> denseSolve(std::vector<double> a, std::vector<double> rhs) {
  const size_t n = rhs.size();
  for (size_t c = 0; c < n; ++c) {
    size_t p = c;
    for (size_t r = c + 1; r < n; ++r) {
      // Partial pivoting moves the row with the largest magnitude in column c onto the diagonal,
      // which keeps the factor f below at most 1 in size.
      if (std::fabs(a[r * n + c]) > std::fabs(a[p * n + c])) p = r;
    }
    for (size_t k = 0; k < n; ++k) std::swap(a[c * n + k], a[p * n + k]);
    std::swap(rhs[c], rhs[p]);
    for (size_t r = c + 1; r < n; ++r) {
      double f = a[r * n + c] / a[c * n + c];
      for (size_t k = c; k < n; ++k) a[r * n + k] -= f * a[c * n + k];
      rhs[r] -= f * rhs[c];
    }
  }
  std::vector<double> x(n);
  // The loop counts i down from n-1 to 0 without the unsigned index wrapping below zero.
  for (size_t i = n; i-- > 0;) {
    double s = rhs[i];
    for (size_t k = i + 1; k < n; ++k) s -= a[i * n + k] * x[k];
    x[i] = s / a[i * n + i];
  }
  return x;
}

}  // namespace

TEST(MPCG, InitSizesTheWorkStorage) {
  kxTestOwned<kxMPCG> solver;
  // Zero and negative particle counts are refused.
  EXPECT_FALSE(kxMPCG_init(solver, 0));
  EXPECT_FALSE(kxMPCG_init(solver, -3));
  ASSERT_TRUE(kxMPCG_init(solver, 5));
  EXPECT_EQ(solver->n, 5);
  for (kxSparseVector3* v : {solver->r, solver->d, solver->q, solver->s, solver->t1, solver->t2}) {
    ASSERT_EQ(v->count, 5);
    // Freshly sized work vectors read as zero, even at the last index.
    expectVec(kxTestAt(v, 4), 0, 0, 0);
  }
}

// One particle, A = 2 I, S = I, tolerance 1e-4.
TEST(MPCG, DiagonalSystemsTable) {
  struct Case {
    const char* name;
    kxVector3 b, z;
    kxInt32 factor, iterations;
    kxVector3 x, residual;
    double delta;
  };
  const Case cases[] = {
      {"zero right-hand side", {0, 0, 0}, {0, 0, 0}, 10, 0, {0, 0, 0}, {0, 0, 0}, 0},
      {"one iteration", {2, 4, 6}, {0, 0, 0}, 10, 1, {1, 2, 3}, {0, 0, 0}, 0},
      {"factor zero keeps the guess", {2, 4, 6}, {1, 1, 1}, 0, 0, {1, 1, 1}, {0, -2, -4}, (0 + 4 + 16) / 2.0},
  };
  for (const Case& c : cases) {
    System s(1);
    const kxMatrix3 two = kxTestScaled(2);
    kxSparseMatrix3_setRowCol(s.A, &two, 0, 0);
    kxTestFill(s.b, {c.b});
    kxTestFill(s.z, {c.z});
    Outcome o = s.solve(1e-4, c.factor);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(o.iterations, c.iterations);
    EXPECT_DOUBLE_EQ(o.delta, c.delta);
    expectVec(kxTestAt(s.x, 0), c.x.x, c.x.y, c.x.z);
    expectVec(kxTestAt(s.residual, 0), c.residual.x, c.residual.y, c.residual.z);
  }
}

TEST(MPCG, ConstrainedAndDegenerateParticlesKeepTheGuess) {
  System s(3);
  const kxMatrix3 diag = kxTestScaled(4);
  const kxMatrix3 couple = kxTestScaled(-1);
  // The zero y entry makes this particle's diagonal block singular.
  const kxMatrix3 holed = kxTestDiag(4, 0, 4);
  for (kxInt32 i = 0; i < 3; ++i) kxSparseMatrix3_setRowCol(s.A, i == 2 ? &holed : &diag, i, i);
  kxSparseMatrix3_setRowCol(s.A, &couple, 0, 1);
  kxSparseMatrix3_setRowCol(s.A, &couple, 1, 0);
  const kxMatrix3 zero = {};
  // A zero S block on particle 1 marks it as constrained. The test expects particles 1 and 2 to
  // keep their z values while particle 0 is still solved.
  kxSparseMatrix3_setRowCol(s.S, &zero, 1, 1);
  kxTestFill(s.b, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  kxTestFill(s.z, {{0, 0, 0}, {0.5, -0.5, 2}, {3, 3, 3}});
  Outcome o = s.solve(1e-10, 10);
  EXPECT_GT(o.iterations, 0);
  expectVec(kxTestAt(s.x, 1), 0.5, -0.5, 2);
  expectVec(kxTestAt(s.x, 2), 3, 3, 3);
}

TEST(MPCG, SmallSpdBlockSystemMatchesDenseSolve) {
  const kxInt32 n = 4;
  const size_t N = 3 * n;
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<double> B(N * N), dense(N * N), rhs(N);
  for (double& e : B) e = u(rng);
  for (size_t i = 0; i < N; ++i) {
    for (size_t j = 0; j < N; ++j) {
      double s = i == j ? N : 0.0;
      // dense = BᵀB + N·I, which is symmetric and positive definite, so conjugate gradients
      // converges on it.
      for (size_t k = 0; k < N; ++k) s += B[k * N + i] * B[k * N + j];
      dense[i * N + j] = s;
    }
  }
  for (double& e : rhs) e = u(rng);
  System sys(n);
  for (kxInt32 bi = 0; bi < n; ++bi) {
    for (kxInt32 bj = 0; bj < n; ++bj) {
      kxMatrix3 block;
      // Block (bi,bj) takes the 3x3 submatrix at rows 3bi.. and columns 3bj..; k/3 gives the row
      // inside the block and k%3 the column.
      for (int k = 0; k < 9; ++k) block.m[k] = dense[(3 * bi + k / 3) * N + 3 * bj + k % 3];
      kxSparseMatrix3_setRowCol(sys.A, &block, bi, bj);
    }
    const kxVector3 e = {rhs[3 * bi], rhs[3 * bi + 1], rhs[3 * bi + 2]};
    kxSparseVector3_setElement(sys.b, bi, &e);
  }
  Outcome o = sys.solve(1e-10, 10);
  EXPECT_GT(o.iterations, 0);
  // The bound is the iteration cap, trunc(sqrt(3n))·factor = trunc(sqrt(12))·10 = 30.
  EXPECT_LT(o.iterations, static_cast<kxInt32>(std::sqrt(3.0 * n)) * 10);
  std::vector<double> expected = denseSolve(dense, rhs);
  for (kxInt32 i = 0; i < n; ++i) {
    kxVector3 x = kxTestAt(sys.x, i);
    expectVec(x, expected[3 * i], expected[3 * i + 1], expected[3 * i + 2], 1e-8);
    kxVector3 r = kxTestAt(sys.residual, i);
    expectVec(r, 0, 0, 0, 1e-8);
  }
}

TEST(MPCG, StopsAtTheIterationCap) {
  System s(4);
  for (kxInt32 i = 0; i < 4; ++i) {
    const kxMatrix3 d = kxTestDiag(1 + i, 10 + i, 100 + 10 * i);
    kxSparseMatrix3_setRowCol(s.A, &d, i, i);
    const kxMatrix3 off = kxTestScaled(0.3);
    if (i > 0) kxSparseMatrix3_setRowCol(s.A, &off, i, i - 1);
    if (i > 0) kxSparseMatrix3_setRowCol(s.A, &off, i - 1, i);
  }
  kxTestFill(s.b, {{1, 2, 3}, {1, -1, 1}, {2, 0, 5}, {9, 1, 1}});
  // The tolerance of 1e-14 cannot be reached within the cap, so the count stops at the cap
  // instead.
  Outcome o = s.solve(1e-14, 1);
  EXPECT_EQ(o.iterations, 3);  // trunc(sqrt(12)) * 1
  EXPECT_GT(o.delta, 0);
}

TEST(MPCG, IndefiniteSystemEndsWithoutCrashing) {
  System s(2);
  const kxMatrix3 d = kxTestDiag(1, -1, 1);
  // The −1 diagonal entries and the off-diagonal 3s make A indefinite.
  const kxMatrix3 off = kxTestScaled(3);
  kxSparseMatrix3_setRowCol(s.A, &d, 0, 0);
  kxSparseMatrix3_setRowCol(s.A, &d, 1, 1);
  kxSparseMatrix3_setRowCol(s.A, &off, 0, 1);
  kxSparseMatrix3_setRowCol(s.A, &off, 1, 0);
  kxTestFill(s.b, {{1, 1, 1}, {1, 1, 1}});
  Outcome o = s.solve(1e-12, 10);
  EXPECT_GE(o.iterations, 0);
  EXPECT_LE(o.iterations, 20);
  // With a near-zero tolerance and the largest possible factor, the test only asks that the solve
  // returns a non-negative count.
  o = s.solve(1e-300, INT32_MAX);
  EXPECT_GE(o.iterations, 0);
}

TEST(MPCG, MismatchedSizesAreRefused) {
  System s(2);
  kxTestFill(s.z, {{1, 1, 1}, {2, 2, 2}});
  kxTestFill(s.x, {{7, 7, 7}, {7, 7, 7}});
  Vector shortB;
  kxTestFill(shortB, {{1, 1, 1}});
  Outcome o;
  kxMPCG_solve(s.solver, s.A, shortB, s.x, s.z, s.residual, 1e-4, s.S, 10, &o.iterations, &o.delta);
  EXPECT_EQ(o.iterations, -1);
  EXPECT_EQ(o.delta, -1);
  // A refused solve leaves x untouched.
  expectVec(kxTestAt(s.x, 0), 7, 7, 7);
  Matrix bigA;
  kxSparseMatrix3_init(bigA, 3);
  kxMPCG_solve(s.solver, bigA, s.b, s.x, s.z, s.residual, 1e-4, s.S, 10, &o.iterations, &o.delta);
  EXPECT_EQ(o.iterations, -1);
  kxMPCG_solve(s.solver, s.A, s.b, s.x, s.z, s.residual, 1e-4, nullptr, 10, &o.iterations, &o.delta);
  EXPECT_EQ(o.iterations, -1);
  // Null output pointers are allowed; the test only checks that the call returns.
  kxMPCG_solve(s.solver, s.A, s.b, s.x, s.z, s.residual, 1e-4, s.S, 10, nullptr, nullptr);
  kxTestOwned<kxMPCG> fresh;
  kxMPCG_solve(fresh, s.A, s.b, s.x, s.z, s.residual, 1e-4, s.S, 10, &o.iterations, &o.delta);
  EXPECT_EQ(o.iterations, -1);
}

TEST(MPCG, CloneNeedsItsOwnInit) {
  System s(1);
  kxMPCG* copy = kxMPCG_newop();
  ASSERT_EQ(kxBaseClass_clone(s.solver, copy), copy);
  EXPECT_NE(copy->r, s.solver->r);
  // The clone gets its own work vectors, but they are empty until kxMPCG_init sizes them.
  EXPECT_EQ(copy->r->count, 0);
  EXPECT_TRUE(kxMPCG_init(copy, 1));
  kxOOP_release(copy);
}
