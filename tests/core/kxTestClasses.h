// Small classes that exercise the class-definition layer in the engine tests.
#pragma once

#include "kxBaseClass.h"

#define kxTestShape_METHODS(X, C)            \
  X(C, OVERRIDE, create)                     \
  X(C, OVERRIDE, destroy)                    \
  X(C, OVERRIDE_AS, bool, isEqual, C* other) \
  X(C, OVERRIDE, read)                       \
  X(C, OVERRIDE, write)                      \
  X(C, NEW, kxInt32, area)

struct kxTestShape : kxBaseClass {
  KX_MEMBERS(kxTestShape, kxBaseClass)
  kxInt32 side;
};
KX_CLASS(kxTestShape)

// Overrides area only; serializes nothing of its own.
#define kxTestSquare_METHODS(X, C) X(C, OVERRIDE, area)
struct kxTestSquare : kxTestShape {
  KX_MEMBERS(kxTestSquare, kxTestShape)
};
KX_CLASS(kxTestSquare)

// Has class functions and the two class hooks.
#define kxTestCircle_METHODS(X, C)          \
  X(C, FILL, classInstanceDestroy)          \
  X(C, CLASS_FN, kxInt32, instances)        \
  X(C, CLASS_HOOK, classInit)               \
  X(C, CLASS_HOOK, classDestroy)
struct kxTestCircle : kxTestShape {
  KX_MEMBERS(kxTestCircle, kxTestShape)
};
KX_CLASS(kxTestCircle)

// Counters the test classes bump, so tests can see what ran.
struct kxTestCounters {
  int destroyed = 0;
  int classInits = 0;
  int classDestroys = 0;
  int instanceDestroys = 0;
};
extern kxTestCounters kxTestCount;
