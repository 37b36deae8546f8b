// kxFloatSet: a set of doubles, copied in; keys are handed by their addresses. NaN is refused: it
// compares equal to nothing, so it could never be found and would misdirect later searches.
#pragma once

#include "kxSet.h"

#define kxFloatSet_METHODS(X, C) \
  X(C, OVERRIDE, create)         \
  X(C, OVERRIDE, push)
struct kxFloatSet : kxSet {
  KX_MEMBERS(kxFloatSet, kxSet)
};

KX_CLASS(kxFloatSet)

// Orders the doubles at two addresses (stored, key): 1 when stored is greater, 0 when equal,
// otherwise -1; a null address orders first.
int kxFloatSet_key_compare_func(const void* stored, const void* key);
// The same order for doubles carried in the bits of the two pointers themselves.
int kxFloatSet_key_compare_func_ptr(const void* stored, const void* key);
