// kxPtrSet: a set of raw pointers ordered by address, stored as they are and never freed. Every
// object's set of weak observers is one.
#pragma once

#include "kxSet.h"

KX_TYPED_SET(kxPtrSet)

// Orders two pointers (stored, key) by their values as unsigned 64-bit integers: -1, 0 or 1.
int kxPtrSet_key_compare_func_ptr(const void* stored, const void* key);
// Orders the unsigned 64-bit values at two addresses: -1, 0 or 1; a null address orders first.
int kxPtrSet_key_compare_func(const void* stored, const void* key);
