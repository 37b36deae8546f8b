// Block-sparse linear algebra against Eigen on a 3D grid Laplacian of 50 x 50 x 40 = 100,000
// block rows: every coupling is the Laplacian's weight times one dense, symmetric positive
// definite 3 x 3 block, so the system is symmetric positive definite with about 690,000 stored
// blocks. Eigen holds the same values as a row-major scalar matrix (all nine values of each
// block). Measures the matrix x vector product and a preconditioned conjugate-gradient solve
// (Jacobi on both sides, the constraint filter the identity), per iteration, best of a few
// rounds, and prints the ratios kx / Eigen.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#if __has_include(<Eigen/Sparse>)
#include <Eigen/Sparse>
#else
#include <eigen3/Eigen/Sparse>
#endif

#include "kxMPCG.h"

namespace {

constexpr int kNx = 50, kNy = 50, kNz = 40;
constexpr int kN = kNx * kNy * kNz;
constexpr int kRounds = 5;
constexpr int kProducts = 20;
constexpr double kTolerance = 1e-6;
const kxMatrix3 kCoupling = {{2.0, 0.5, 0.25, 0.5, 2.0, 0.5, 0.25, 0.5, 2.0}};

using Clock = std::chrono::steady_clock;
using EigenMatrix = Eigen::SparseMatrix<double, Eigen::RowMajor>;

int nodeOf(int i, int j, int k) { return (k * kNy + j) * kNx + i; }

// Calls f(row, column, weight) for every stored position of the grid Laplacian, row by row.
void forEachCoupling(const std::function<void(int, int, double)>& f) {
  for (int k = 0; k < kNz; ++k) {
    for (int j = 0; j < kNy; ++j) {
      for (int i = 0; i < kNx; ++i) {
        const int row = nodeOf(i, j, k);
        f(row, row, 6.0);
        if (i > 0) f(row, nodeOf(i - 1, j, k), -1.0);
        if (i + 1 < kNx) f(row, nodeOf(i + 1, j, k), -1.0);
        if (j > 0) f(row, nodeOf(i, j - 1, k), -1.0);
        if (j + 1 < kNy) f(row, nodeOf(i, j + 1, k), -1.0);
        if (k > 0) f(row, nodeOf(i, j, k - 1), -1.0);
        if (k + 1 < kNz) f(row, nodeOf(i, j, k + 1), -1.0);
      }
    }
  }
}

double rhsValue(int index) { return std::sin(0.001 * index) + 0.5; }

double seconds(const std::function<void()>& run) {
  auto start = Clock::now();
  run();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The best time of each over kRounds rounds that alternate between the two, so that both see the
// same load of the machine.
std::pair<double, double> bestOfBoth(const std::function<void()>& kx, const std::function<void()>& eigen) {
  std::pair<double, double> t = {1e9, 1e9};
  for (int round = 0; round < kRounds; ++round) {
    t.first = std::min(t.first, seconds(kx));
    t.second = std::min(t.second, seconds(eigen));
  }
  return t;
}

struct KxSystem {
  kxSparseMatrix3* A = kxSparseMatrix3_ctor(nullptr, true);
  kxSparseMatrix3* S = kxSparseMatrix3_ctor(nullptr, true);
  kxSparseVector3 *b = kxSparseVector3_ctor(nullptr, true), *x = kxSparseVector3_ctor(nullptr, true),
                  *z = kxSparseVector3_ctor(nullptr, true), *residual = kxSparseVector3_ctor(nullptr, true);
  kxMPCG* solver = kxMPCG_ctor(nullptr, true);

  KxSystem() {
    kxSparseMatrix3_init(A, kN);
    kxSparseMatrix3_init(S, kN);
    kxSparseMatrix3_identity(S);
    forEachCoupling([this](int r, int c, double w) {
      kxMatrix3 block = kCoupling;
      for (double& e : block.m) e *= w;
      kxSparseMatrix3_setRowCol(A, &block, r, c);
    });
    for (kxSparseVector3* v : {b, x, z, residual}) kxSparseVector3_init(v, kN);
    for (int i = 0; i < kN; ++i) {
      const kxVector3 e = {rhsValue(3 * i), rhsValue(3 * i + 1), rhsValue(3 * i + 2)};
      kxSparseVector3_setElement(b, i, &e);
    }
    kxMPCG_init(solver, kN);
  }
  ~KxSystem() {
    for (kxBaseClass* o : std::initializer_list<kxBaseClass*>{A, S, b, x, z, residual, solver}) kxOOP_release(o);
  }
  KxSystem(const KxSystem&) = delete;
  KxSystem& operator=(const KxSystem&) = delete;
};

EigenMatrix eigenMatrix() {
  std::vector<Eigen::Triplet<double>> triplets;
  forEachCoupling([&](int r, int c, double w) {
    for (int k = 0; k < 9; ++k) triplets.emplace_back(3 * r + k / 3, 3 * c + k % 3, w * kCoupling.m[k]);
  });
  EigenMatrix m(3 * kN, 3 * kN);
  m.setFromTriplets(triplets.begin(), triplets.end());
  m.makeCompressed();
  return m;
}

}  // namespace

int main() {
  KxSystem kx;
  const EigenMatrix A = eigenMatrix();
  Eigen::VectorXd b(3 * kN), y(3 * kN);
  for (int i = 0; i < 3 * kN; ++i) b[i] = rhsValue(i);
  std::printf("system: %d block rows, %d stored blocks, %ld scalar non-zeros in Eigen\n", kN, kx.A->count,
              static_cast<long>(A.nonZeros()));

  auto [kxProduct, eigenProduct] = bestOfBoth(
      [&] {
        for (int i = 0; i < kProducts; ++i) kxSparseMatrix3_vecMul(kx.A, kx.b, kx.x);
      },
      [&] {
        for (int i = 0; i < kProducts; ++i) y.noalias() = A * b;
      });
  kxProduct /= kProducts;
  eigenProduct /= kProducts;

  kxInt32 iterations = 0;
  double delta = 0.0;
  kxMPCG_solve(kx.solver, kx.A, kx.b, kx.x, kx.z, kx.residual, kTolerance, kx.S, 10, &iterations, &delta);
  Eigen::ConjugateGradient<EigenMatrix, Eigen::Lower | Eigen::Upper, Eigen::DiagonalPreconditioner<double>> cg;
  cg.setMaxIterations(iterations);
  cg.setTolerance(0.0);
  long eigenIterations = 0;
  auto [kxSolve, eigenSolve] = bestOfBoth(
      [&] { kxMPCG_solve(kx.solver, kx.A, kx.b, kx.x, kx.z, kx.residual, kTolerance, kx.S, 10, &iterations, &delta); },
      [&] {
        cg.compute(A);
        y = cg.solve(b);
        eigenIterations = static_cast<long>(cg.iterations());
      });
  double gap = 0.0;
  for (int i = 0; i < kN; ++i) {
    kxVector3 e;
    kxSparseVector3_getElement(kx.x, i, &e);
    gap = std::max({gap, std::fabs(e.x - y[3 * i]), std::fabs(e.y - y[3 * i + 1]), std::fabs(e.z - y[3 * i + 2])});
  }

  const double kxPerIteration = kxSolve / iterations;
  const double eigenPerIteration = eigenSolve / static_cast<double>(eigenIterations);
  std::printf("matrix x vector:  kx %8.3f ms   Eigen %8.3f ms   ratio %.2f\n", kxProduct * 1e3, eigenProduct * 1e3,
              kxProduct / eigenProduct);
  std::printf("CG per iteration: kx %8.3f ms   Eigen %8.3f ms   ratio %.2f  (%d / %ld iterations, max gap %.2e)\n",
              kxPerIteration * 1e3, eigenPerIteration * 1e3, kxPerIteration / eigenPerIteration, iterations,
              eigenIterations, gap);
  return 0;
}
