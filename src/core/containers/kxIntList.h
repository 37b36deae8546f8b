// kxIntList: a list of copied signed 32-bit integers, handed in by address.
#pragma once

#include "kxList.h"

KX_TYPED_LIST(kxIntList)

// Orders the signed 32-bit values the two arguments point to: -1, 0 or +1; a null argument
// ranks first.
int kxIntList_compare_func(const void* a, const void* b);
// Orders the two arguments themselves taken as signed 32-bit values: -1, 0 or +1; never fails.
int kxIntList_compare_func_ptr(const void* a, const void* b);
