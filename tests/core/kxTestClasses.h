// Small classes that exercise the class-definition layer in the engine tests.
#pragma once

#include "kxBaseClass.h"

struct kxTestShape;
struct kxTestShape_VT : kxBaseClass_VT {
  kxInt32 (*area)(kxTestShape* self);
};
struct kxTestShape : kxBaseClass {
  kxInt32 side;
  static bool create(kxTestShape* self);
  static void destroy(kxTestShape* self);
  static bool isEqual(kxTestShape* self, kxTestShape* other);
  static bool write(kxTestShape* self, kxDataStream* stream);
  static bool read(kxTestShape* self, kxDataStream* stream, kxUInt32 version);
  static kxInt32 area(kxTestShape* self);
};
KX_CLASS(kxTestShape, kxBaseClass, kxTestShape_VT, kxClassFunctions)
KX_VIRTUAL(kxTestShape, area)

// Overrides area only; serializes nothing of its own.
struct kxTestSquare : kxTestShape {
  static kxInt32 area(kxTestSquare* self);
};
KX_CLASS_INHERIT(kxTestSquare, kxTestShape)

struct kxTestCircle_CT : kxClassFunctions {
  kxInt32 (*instances)(kxClassRecord* record);
};
// Has class functions and the two class hooks.
struct kxTestCircle : kxTestShape {
  static kxInt32 instances(kxClassRecord* record);
  static void classInit(kxClassRecord* record);
  static void classDestroy(kxClassRecord* record);
  static void classInstanceDestroy(kxClassRecord* record);
};
KX_CLASS(kxTestCircle, kxTestShape, kxTestShape_VT, kxTestCircle_CT)

// Counters the test classes bump, so tests can see what ran.
struct kxTestCounters {
  int destroyed = 0;
  int classInits = 0;
  int classDestroys = 0;
  int instanceDestroys = 0;
};
extern kxTestCounters kxTestCount;
