/*
 * Implements the test shape classes and the global counters their hooks bump. A GoogleTest
 * listener, installed during static initialization, resets the counters at the start of each test.
 */
#include "kxTestClasses.h"

#include <gtest/gtest.h>

kxTestCounters kxTestCount;

KX_DEFINE_CLASS(kxTestShape)

bool kxTestShape::create(kxTestShape* self) {
  // The superclass is created first, and a failure there is passed on before side is set.
  if (!kxSuper<kxTestShape>()->create(self)) return false;
  // Every new shape starts with side 3, so a fresh kxTestSquare has area 9.
  self->side = 3;
  return true;
}
void kxTestShape::destroy(kxTestShape* self) {
  // Counted before the superclass destroy runs.
  ++kxTestCount.destroyed;
  kxSuper<kxTestShape>()->destroy(self);
}
// Equality looks at side alone.
bool kxTestShape::isEqual(kxTestShape* self, kxTestShape* other) { return self->side == other->side; }
// Both stream methods report failure for every call.
bool kxTestShape::write(kxTestShape*, kxDataStream*) { return false; }
bool kxTestShape::read(kxTestShape*, kxDataStream*, kxUInt32) { return false; }
kxInt32 kxTestShape::area(kxTestShape*) { return 0; }

KX_DEFINE_CLASS(kxTestSquare)
kxInt32 kxTestSquare::area(kxTestSquare* self) { return self->side * self->side; }

// Declared with class version 2.
KX_DEFINE_CLASS_VERSION(kxTestCircle, 2)
kxInt32 kxTestCircle::instances(kxClassRecord*) { return 42; }
void kxTestCircle::classInit(kxClassRecord*) { ++kxTestCount.classInits; }
void kxTestCircle::classDestroy(kxClassRecord*) { ++kxTestCount.classDestroys; }
void kxTestCircle::classInstanceDestroy(kxClassRecord*) { ++kxTestCount.instanceDestroys; }

namespace {
// Every test starts with the counters at zero, also when several run in one process.
class ResetCounters : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { kxTestCount = {}; }
};
// The initializer runs during static initialization, so the listener is in place before any test
// starts. GoogleTest owns the appended listener.
const bool installed = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new ResetCounters);
  return true;
}();
}  // namespace
