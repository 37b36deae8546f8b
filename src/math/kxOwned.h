// kxOwned_init: sizes the work storage a numerics class lists in its field list (each member an
// object with an init(n) operation, as sparse vectors, sparse matrices and solvers are).
#pragma once

#include "kxBaseClass.h"

// Calls init(n) on every member of C's own field list, in list order; false at the first that
// refuses or is missing.
template <class C>
bool kxOwned_init(C* self, kxInt32 n) {
  bool sized = true;
  kxFields_forEach(self, [&](auto* member) { sized = sized && member && kxVT(member)->init(member, n); });
  return sized;
}
