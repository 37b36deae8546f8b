/*
 * Tests the ODE integrators (forward Euler, Verlet, RK2, RK4 and backward Euler) against a small
 * particle world that they reach only through callbacks. The global World holds positions,
 * velocities, mass, spring stiffness, a constant force and an optional pinned particle, and the
 * free callbacks read, write and count calls against it. start resets the world and sizes an
 * integrator with kxOde_init and massCb, and step runs one kxOde_solve with the four callbacks.
 * The kinds table lists, per integrator, the expected name, adaptivity, callback counts and the
 * fractions of h passed to the constraint callback.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "kxEulerOde.h"
#include "kxImplicitOde.h"
#include "kxRK4Ode.h"
#include "kxVerletOde.h"

namespace {

// The application side of the tests: the particles, a spring to the origin, the recorded calls.
struct World {
  std::vector<kxVector3> x, v;
  double mass = 1.0;
  double stiffness = 0.0;
  kxVector3 constantForce = {0, 0, 0};
  kxInt32 pinned = -1;          // particle whose filter block is zeroed
  kxVector3 pinnedChange = {};  // its prescribed velocity change
  int constraints = 0, forces = 0, reads = 0, writes = 0, masses = 0;
  std::vector<double> times;

  // Kinetic plus spring energy over all particles; for x=(1,0,0), v=0, mass 1 and stiffness 1 it
  // is 0.5.
  double energy() const {
    double e = 0;
    for (size_t i = 0; i < x.size(); ++i) {
      e += 0.5 * mass * (v[i].x * v[i].x + v[i].y * v[i].y + v[i].z * v[i].z);
      e += 0.5 * stiffness * (x[i].x * x[i].x + x[i].y * x[i].y + x[i].z * x[i].z);
    }
    return e;
  }
};

// The callbacks are plain function pointers with no user argument, so they share this one global;
// each test must reset it through start or World{} before counting.
World world;

kxInt32 massCb(kxSparseMatrix3* M) {
  ++world.masses;
  const kxMatrix3 m = {{world.mass, 0, 0, 0, world.mass, 0, 0, 0, world.mass}};
  for (kxInt32 i = 0; i < M->n; ++i) kxSparseMatrix3_setRowCol(M, &m, i, i);
  return 1;
}

// Returns 0 so init reports failure.
kxInt32 failingMassCb(kxSparseMatrix3*) { return 0; }

// Records the h it is handed, so tests can see at which sub-step it ran. When dfdx is given, fills
// its diagonal with -stiffness*I, the Jacobian of the spring force -k*x. A pinned particle gets a
// zero filter block in S and the prescribed velocity change in z.
kxInt32 constraintCb(kxSparseMatrix3* dfdx, kxSparseMatrix3*, kxVector3* z, kxVector3*, kxSparseMatrix3* S, double h) {
  ++world.constraints;
  world.times.push_back(h);
  if (dfdx) {
    const double k = -world.stiffness;
    const kxMatrix3 j = {{k, 0, 0, 0, k, 0, 0, 0, k}};
    for (kxInt32 i = 0; i < dfdx->n; ++i) kxSparseMatrix3_setRowCol(dfdx, &j, i, i);
  }
  if (world.pinned >= 0) {
    const kxMatrix3 zero = {};
    kxSparseMatrix3_setRowCol(S, &zero, world.pinned, world.pinned);
    z[world.pinned] = world.pinnedChange;
  }
  return 0;
}

// Computes f_i = constantForce - k*x_i from world.x, not from the integrator's buffers, so a stage
// sees its own positions only after writeCb has copied them into the world.
kxInt32 forceCb(kxVector3* f) {
  ++world.forces;
  for (size_t i = 0; i < world.x.size(); ++i) {
    const kxVector3& p = world.x[i];
    const double k = world.stiffness;
    f[i] = {world.constantForce.x - k * p.x, world.constantForce.y - k * p.y, world.constantForce.z - k * p.z};
  }
  return 0;
}

// Copies the world state into the integrator's buffers; loops over world.x, so the world must hold
// as many particles as init was given.
kxInt32 readCb(kxVector3* x, kxVector3* v) {
  ++world.reads;
  for (size_t i = 0; i < world.x.size(); ++i) {
    x[i] = world.x[i];
    v[i] = world.v[i];
  }
  return 0;
}

kxInt32 writeCb(kxVector3* x, kxVector3* v) {
  ++world.writes;
  for (size_t i = 0; i < world.x.size(); ++i) {
    world.x[i] = x[i];
    world.v[i] = v[i];
  }
  return 0;
}

// evaluations is the expected number of constraint and force calls per step; times lists, in call
// order, the step sizes given to constraintCb as fractions of h, e.g. RK4 expects {1, 0.5, 0.5,
// 1}.
struct Kind {
  const char* name;
  kxOde* (*make)();
  const char* title;
  bool adaptive;
  int evaluations, reads, writes;
  std::vector<double> times;  // in units of h
};

template <class C>
kxOde* make() {
  return kxClassEngine<C>::construct(nullptr, true);
}

const Kind kinds[] = {
    {"euler", make<kxEulerOde>, "Forward Euler (Explicit)", true, 1, 1, 1, {1}},
    {"verlet", make<kxVerletOde>, "Velocity Verlet (Explicit)", true, 2, 1, 2, {1, 1}},
    {"rk2", make<kxRK2Ode>, "RK2 Euler (Explicit)", true, 2, 3, 2, {1, 0.5}},
    {"rk4", make<kxRK4Ode>, "RK4 Euler (Explicit)", true, 4, 5, 4, {1, 0.5, 0.5, 1}},
    {"implicit", make<kxImplicitOde>, "Backward Euler (Implicit)", false, 1, 1, 1, {1}},
};

// Lets OdePtr free the integrator through kxOOP_release when it leaves scope.
struct OdeDeleter {
  void operator()(kxOde* o) const { kxOOP_release(o); }
};
using OdePtr = std::unique_ptr<kxOde, OdeDeleter>;

// Resets the world first so all counters start at zero, then sizes the integrator to the particle
// count.
OdePtr start(const Kind& kind, std::vector<kxVector3> x, std::vector<kxVector3> v) {
  world = World{};
  world.x = std::move(x);
  world.v = std::move(v);
  OdePtr ode(kind.make());
  EXPECT_EQ(kxOde_init(ode.get(), static_cast<kxInt32>(world.x.size()), massCb), 1);
  return ode;
}

kxInt32 step(kxOde* ode, double h) { return kxOde_solve(ode, constraintCb, forceCb, readCb, writeCb, h); }

}  // namespace

TEST(Ode, NamesAndAdaptivity) {
  for (const Kind& k : kinds) {
    OdePtr ode(k.make());
    EXPECT_STREQ(kxOde_getName(ode.get()), k.title);
    EXPECT_EQ(kxOde_allowAdaptive(ode.get()), k.adaptive) << k.name;
  }
  OdePtr base(make<kxOde>());
  EXPECT_STREQ(kxOde_getName(base.get()), "Unknow kxOde");
}

// With h = 0.1, RK2 must call constraintCb with 0.1 and then 0.05.
TEST(Ode, CallbacksPerStepAndTheirTimes) {
  const double h = 0.1;
  for (const Kind& k : kinds) {
    OdePtr ode = start(k, {{1, 0, 0}}, {{0, 1, 0}});
    // Set after start, because start replaces the whole world.
    world.stiffness = 1;
    step(ode.get(), h);
    SCOPED_TRACE(k.name);
    EXPECT_EQ(world.constraints, k.evaluations);
    EXPECT_EQ(world.forces, k.evaluations);
    EXPECT_EQ(world.reads, k.reads);
    EXPECT_EQ(world.writes, k.writes);
    ASSERT_EQ(world.times.size(), k.times.size());
    for (size_t i = 0; i < k.times.size(); ++i) EXPECT_DOUBLE_EQ(world.times[i], k.times[i] * h);
  }
}

// Mass 2 and force 2 give acceleration 1: v = 1 + 0.1*1 = 1.1, then x = 0 + 0.1*1.1 = 0.11, so the
// position update uses the new velocity.
TEST(Ode, ForwardEulerUpdatesVelocityFirst) {
  OdePtr ode = start(kinds[0], {{0, 0, 0}}, {{1, 0, 0}});
  world.mass = 2;
  // Init again because massCb read mass 1 during start.
  ASSERT_EQ(kxOde_init(ode.get(), 1, massCb), 1);
  world.constantForce = {2, 0, 0};
  EXPECT_EQ(step(ode.get(), 0.1), 1);
  EXPECT_DOUBLE_EQ(world.v[0].x, 1.1);
  EXPECT_NEAR(world.x[0].x, 0.11, 1e-15);
}

// No force: 8 steps of 0.25 cover t = 2, so x = x0 + 2*v = (3, 2, -5.5) and velocities stay
// exactly as they were.
TEST(Ode, FreeParticleMovesExactly) {
  for (const Kind& k : kinds) {
    OdePtr ode = start(k, {{1, -2, 0.5}}, {{1, 2, -3}});
    for (int i = 0; i < 8; ++i) step(ode.get(), 0.25);
    SCOPED_TRACE(k.name);
    EXPECT_NEAR(world.x[0].x, 3, 1e-14);
    EXPECT_NEAR(world.x[0].y, 2, 1e-14);
    EXPECT_NEAR(world.x[0].z, -5.5, 1e-14);
    EXPECT_EQ(world.v[0].x, 1);
    EXPECT_EQ(world.v[0].y, 2);
    EXPECT_EQ(world.v[0].z, -3);
  }
}

// One particle on a unit spring over 2000 steps of 0.05 (about 16 periods): the energy ratio
// after the run shows each method's character.
TEST(Ode, SpringEnergyFollowsEachMethod) {
  struct Expectation {
    const Kind& kind;
    double low, high;
  };
  const Expectation table[] = {
      {kinds[0], 0.97, 1.03},                              // velocity-first Euler is symplectic: bounded, not drifting
      {kinds[1], 0.999, 1.001}, {kinds[2], 1.0005, 10.0},  // midpoint gains energy on an oscillator
      {kinds[3], 0.999, 1.0},                              // RK4 loses a trace
      {kinds[4], 0.0, 0.2},                                // backward Euler damps
  };
  for (const Expectation& e : table) {
    OdePtr ode = start(e.kind, {{1, 0, 0}}, {{0, 0, 0}});
    world.stiffness = 1;
    const double initial = world.energy();
    // Track the lowest and highest energy seen; only the Verlet row checks this swing.
    double low = initial, high = initial;
    for (int i = 0; i < 2000; ++i) {
      step(ode.get(), 0.05);
      low = std::min(low, world.energy());
      high = std::max(high, world.energy());
    }
    SCOPED_TRACE(e.kind.name);
    const double ratio = world.energy() / initial;
    EXPECT_GE(ratio, e.low);
    EXPECT_LE(ratio, e.high);
    // Compares pointers; they match because each Expectation holds a reference into kinds.
    if (e.kind.name == kinds[1].name) {
      EXPECT_LT((high - low) / initial, 0.002);
    }
  }
}

// With no force, v stays 2 and x = 0 + 0.5*2 = 1; solve returns 0 here although the new state was
// written.
TEST(Ode, ImplicitStepWithoutForcesRunsNoIteration) {
  OdePtr ode = start(kinds[4], {{0, 0, 0}}, {{2, 0, 0}});
  EXPECT_EQ(step(ode.get(), 0.5), 0);
  EXPECT_EQ(world.v[0].x, 2);
  EXPECT_EQ(world.x[0].x, 1);
}

// Particle 0 gets a zero filter block and a change of (0.5, 0, 0). Backward Euler applies the
// change, giving v0 = (0.5, 1, 0); the explicit methods leave v0 unchanged. Particle 1 at (0, 1,
// 0) feels -3 in y, so its y velocity leaves 0.
TEST(Ode, ZeroFilterBlockHoldsTheParticle) {
  for (const Kind& k : kinds) {
    OdePtr ode = start(k, {{1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}});
    world.stiffness = 3;
    world.pinned = 0;
    world.pinnedChange = {0.5, 0, 0};
    step(ode.get(), 0.1);
    SCOPED_TRACE(k.name);
    if (k.name == kinds[4].name) {
      EXPECT_NEAR(world.v[0].x, 0.5, 1e-12);
      EXPECT_NEAR(world.v[0].y, 1, 1e-12);
    } else {
      EXPECT_EQ(world.v[0].x, 0);
      EXPECT_EQ(world.v[0].y, 1);
    }
    EXPECT_NE(world.v[1].y, 0);
  }
}

// Counts 0 and -1 and a null mass callback are refused before massCb is called, and solve on an
// unsized integrator returns 0.
TEST(Ode, InitRulesAndRefusedSteps) {
  OdePtr ode(make<kxRK4Ode>());
  world = World{};
  EXPECT_EQ(kxOde_init(ode.get(), 0, massCb), 0);
  EXPECT_EQ(kxOde_init(ode.get(), -1, massCb), 0);
  EXPECT_EQ(kxOde_init(ode.get(), 2, nullptr), 0);
  EXPECT_EQ(world.masses, 0);
  EXPECT_EQ(step(ode.get(), 0.1), 0);
  EXPECT_EQ(kxOde_init(ode.get(), 2, failingMassCb), 0);
  // Callbacks loop over world.x, so it must hold the two particles being initialised.
  world.x = {{0, 0, 0}, {0, 0, 0}};
  world.v = world.x;
  ASSERT_EQ(kxOde_init(ode.get(), 2, massCb), 1);
  void* storage = ode->x->data;
  // Re-init with the same count keeps the buffer (checked below); masses ends at 2, one per
  // successful init.
  ASSERT_EQ(kxOde_init(ode.get(), 2, massCb), 1);
  EXPECT_EQ(world.masses, 2);
  EXPECT_EQ(ode->x->data, storage);
  // A null constraint or write callback makes solve return 0, and no write happens.
  EXPECT_EQ(kxOde_solve(ode.get(), nullptr, forceCb, readCb, writeCb, 0.1), 0);
  EXPECT_EQ(kxOde_solve(ode.get(), constraintCb, forceCb, readCb, nullptr, 0.1), 0);
  EXPECT_EQ(world.writes, 0);
  EXPECT_EQ(step(ode.get(), 0.1), 1);
}

// newop makes an empty object of the same class; the clone is left unsized (n = -1) with its own
// x, so stepping is refused until init. After init, backward Euler returns 0 as in the test above
// and the others return 1.
TEST(Ode, CloneStartsUnsized) {
  for (const Kind& k : kinds) {
    OdePtr ode = start(k, {{0, 0, 0}}, {{1, 0, 0}});
    auto* copy = static_cast<kxOde*>(ode->classRecord->classFunctions->newop());
    ASSERT_EQ(kxBaseClass_clone(ode.get(), copy), copy);
    EXPECT_EQ(copy->n, -1);
    EXPECT_NE(copy->x, ode->x);
    EXPECT_EQ(step(copy, 0.1), 0);
    EXPECT_EQ(kxOde_init(copy, 1, massCb), 1);
    EXPECT_EQ(step(copy, 0.1), k.name == kinds[4].name ? 0 : 1);
    kxOOP_release(copy);
  }
}
