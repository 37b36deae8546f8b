// kxIntSet: a set of signed 32-bit integers, copied in; keys are handed by their addresses.
#pragma once

#include "kxSet.h"

KX_TYPED_SET(kxIntSet)

// Orders the signed 32-bit values at two addresses (stored, key): -1, 0 or 1; a null address
// orders first.
int kxIntSet_key_compare_func(const void* stored, const void* key);
// The same order for signed 32-bit values carried in the two pointers themselves.
int kxIntSet_key_compare_func_ptr(const void* stored, const void* key);
