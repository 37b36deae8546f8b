// Dispatch through the class tables against a C++ virtual call, creation plus release against
// new/delete of a struct of the same size, and the making, copying and release of named objects
// and tree nodes (the engine objects documents and text are built of).
#include <benchmark/benchmark.h>

#include "kxBaseClass.h"
#include "kxTree.h"
#include "kxcore.h"

// The method list used by the class macros: create overrides the base class's, and area is a new
// method returning kxInt32.
#define kxBenchShape_METHODS(X, C) \
  X(C, OVERRIDE, create)           \
  X(C, NEW, kxInt32, area)

struct kxBenchShape : kxBaseClass {
  KX_MEMBERS(kxBenchShape, kxBaseClass)
  kxInt32 side;
};
KX_CLASS(kxBenchShape)

KX_DEFINE_CLASS(kxBenchShape)
bool kxBenchShape::create(kxBenchShape* self) {
  // The base class's create runs first, and a failure there returns false before side is set.
  if (!kxSuper<kxBenchShape>()->create(self)) return false;
  self->side = 3;
  return true;
}
// Kept out of line so the class-table benchmark times a real call through the table, matching the
// out-of-line virtual below.
__attribute__((noinline)) kxInt32 kxBenchShape::area(kxBenchShape* self) { return self->side * self->side; }

struct NativeShape {
  virtual ~NativeShape() = default;
  virtual kxInt32 area() const;
  kxUInt32 refCount = 0;
  kxUid uid = 0;
  void* observerSet = nullptr;
  kxInt32 side = 3;
};
__attribute__((noinline)) kxInt32 NativeShape::area() const { return side * side; }
// The build fails unless both shapes have the same size, so the creation benchmarks allocate equal
// amounts.
static_assert(sizeof(NativeShape) == sizeof(kxBenchShape));

static void BM_DispatchClassTable(benchmark::State& state) {
  kxBenchShape* shape = kxBenchShape_ctor(nullptr, true);
  for (auto _ : state) {
    // Passing the pointer through DoNotOptimize each iteration stops the compiler from treating it
    // as known, so the call cannot be hoisted or resolved ahead of time.
    benchmark::DoNotOptimize(shape);
    benchmark::DoNotOptimize(kxBenchShape_area(shape));
  }
  kxOOP_release(shape);
}
BENCHMARK(BM_DispatchClassTable);

static void BM_DispatchNativeVirtual(benchmark::State& state) {
  NativeShape* shape = new NativeShape;
  for (auto _ : state) {
    benchmark::DoNotOptimize(shape);
    benchmark::DoNotOptimize(shape->area());
  }
  delete shape;
}
BENCHMARK(BM_DispatchNativeVirtual);

static void BM_CreateReleaseClassTable(benchmark::State& state) {
  for (auto _ : state) {
    kxBenchShape* shape = kxBenchShape_ctor(nullptr, true);
    benchmark::DoNotOptimize(shape);
    kxOOP_release(shape);
  }
}
BENCHMARK(BM_CreateReleaseClassTable);

static void BM_CreateReleaseNewDelete(benchmark::State& state) {
  for (auto _ : state) {
    NativeShape* shape = new NativeShape;
    benchmark::DoNotOptimize(shape);
    delete shape;
  }
}
BENCHMARK(BM_CreateReleaseNewDelete);

static void BM_AllocFree(benchmark::State& state) {
  for (auto _ : state) {
    // Allocation alone at the class's size: the floor under BM_CreateReleaseClassTable, whose
    // excess over this is construction and release.
    void* p = kxm_alloc(sizeof(kxBenchShape));
    benchmark::DoNotOptimize(p);
    kxm_free(p);
  }
}
BENCHMARK(BM_AllocFree);

template <class C>
void createRelease(benchmark::State& state) {
  // Class registration happens once per benchmark run, outside the timed loop.
  kxcoreClassInit();
  for (auto _ : state) {
    C* object = kxClassEngine<C>::construct(nullptr, true);
    benchmark::DoNotOptimize(object);
    kxOOP_release(object);
  }
}

static void BM_CreateReleaseSigSlot(benchmark::State& state) { createRelease<kxSigSlot>(state); }
BENCHMARK(BM_CreateReleaseSigSlot);

static void BM_CreateReleaseObject(benchmark::State& state) { createRelease<kxObject>(state); }
BENCHMARK(BM_CreateReleaseObject);

static void BM_CreateReleaseTree(benchmark::State& state) { createRelease<kxTree>(state); }
BENCHMARK(BM_CreateReleaseTree);

// A copy as the engine makes one: raw memory, then the class chain's clone.
static void BM_CloneReleaseObject(benchmark::State& state) {
  kxcoreClassInit();
  kxObject* source = kxObject_ctor(nullptr, true);
  for (auto _ : state) {
    // The copy starts as uninitialised memory from newop, and clone then fills it from source
    // through the class chain.
    kxObject* copy = kxObject_newop();
    kxBaseClass_clone(source, copy);
    benchmark::DoNotOptimize(copy);
    kxOOP_release(copy);
  }
  kxOOP_release(source);
}
BENCHMARK(BM_CloneReleaseObject);

BENCHMARK_MAIN();
