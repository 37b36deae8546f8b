// Builders shared by the numerics tests: owned objects released at scope end, block helpers.
#pragma once

#include <initializer_list>

#include "kxSparseMatrix3.h"
#include "kxSparseVector3.h"

// Holds a created object of class C and releases it at scope end.
template <class C>
struct kxTestOwned {
  C* p = kxClassEngine<C>::construct(nullptr, true);
  ~kxTestOwned() { kxOOP_release(p); }
  C* operator->() const { return p; }
  operator C*() const { return p; }
};

inline kxMatrix3 kxTestDiag(double a, double b, double c) { return {{a, 0, 0, 0, b, 0, 0, 0, c}}; }

inline kxMatrix3 kxTestScaled(double s) { return kxTestDiag(s, s, s); }

inline void kxTestFill(kxSparseVector3* v, std::initializer_list<kxVector3> values) {
  kxSparseVector3_init(v, static_cast<kxInt32>(values.size()));
  kxInt32 i = 0;
  for (const kxVector3& e : values) kxSparseVector3_setElement(v, i++, &e);
}

inline kxVector3 kxTestAt(kxSparseVector3* v, kxInt32 i) {
  kxVector3 out = {};
  kxSparseVector3_getElement(v, i, &out);
  return out;
}
