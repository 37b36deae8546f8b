// kxPtrList: a list of raw pointers, stored as given and never freed by the list.
#pragma once

#include "kxList.h"

KX_TYPED_LIST(kxPtrList)

// Orders the two pointers themselves as unsigned 64-bit values: -1, 0 or +1; never fails.
int kxPtrList_compare_func_ptr(const void* a, const void* b);
// Orders the unsigned 64-bit values the two arguments point to: -1, 0 or +1; a null argument
// ranks first.
int kxPtrList_compare_func(const void* a, const void* b);
