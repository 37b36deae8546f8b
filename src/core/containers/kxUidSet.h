// kxUidSet: a set of 32-bit uids, copied in; keys are handed by their addresses. Uids order as
// signed 32-bit values, so those of 2^31 and above come before 0.
#pragma once

#include "kxSet.h"

KX_TYPED_SET(kxUidSet)

// Orders the uids at two addresses (stored, key) as signed 32-bit values: -1, 0 or 1; a null
// address orders first.
int kxUidSet_key_compare_func(const void* stored, const void* key);
// The same order for uids carried in the two pointers themselves.
int kxUidSet_key_compare_func_ptr(const void* stored, const void* key);
